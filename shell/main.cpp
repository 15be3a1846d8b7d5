#include "cli/command_line.h"
#include "platform/dos.h"
#include "platform/terminal.h"
#include "shell/spine.h"

// No arguments, or "/m": the full-screen program. Anything else is the
// command line, which needs no terminal.
int main(int argc, char** argv) {
  platform::dos::init();
  if (cli::wants_command_line(argc, argv)) return cli::main(argc, argv);
  shell::run_program(platform::real_terminal(), argc, argv);
}
