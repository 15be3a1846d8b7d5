#include "platform/dos.h"
#include "platform/terminal.h"
#include "shell/spine.h"

int main(int argc, char** argv) {
  platform::dos::init();
  shell::run_program(platform::real_terminal(), argc, argv);
}
