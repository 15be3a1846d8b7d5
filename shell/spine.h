#pragma once
#include <string>

#include "platform/terminal.h"

// What start-up records to put the machine back at shutdown.
namespace shell {

struct SpineState {
  int start_video_mode = 3;
  int start_drive = 2;
  int error_drive = 2;
  std::string start_dir = "\\";
};
SpineState& spine();

// The "/m" switch (exactly one argument beginning "/m" or "/M") or a
// non-empty NO_COLOR variable.
bool monochrome_requested(int argc, char** argv);

// The whole program: start-up, main loop, shutdown. Never returns normally.
[[noreturn]] void run_program(platform::Terminal& terminal, int argc, char** argv);
// Start-up steps up to showing the menu bar; the fatal paths end the process.
void start_up(platform::Terminal& terminal, int argc, char** argv);
void main_loop();

}  // namespace shell
