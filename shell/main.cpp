#include "cli/command_line.h"
#include "platform/dos.h"
#include "platform/terminal.h"
#include "platform/translate.h"
#include "shell/spine.h"

// No arguments, or "/m": the full-screen program. Anything else is the
// command line, which needs no terminal.
int main(int argc, char** argv) {
  platform::dos::init();
  if (cli::wants_command_line(argc, argv)) return cli::main(argc, argv);
  // What the screen program says before its screen (or instead of it) comes
  // from the command line's catalogue: there is no message file yet.
  platform::start_translation(argc > 0 ? argv[0] : "texmill");
  shell::run_program(platform::real_terminal(), argc, argv);
}
