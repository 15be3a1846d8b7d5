#pragma once
#include <cstddef>
#include <cstdio>

#include "platform/mouse_report.h"

// The terminal's mouse reports switched on and off. The reports themselves
// are read by the key decoder (platform/key_decoder.h, mouse_report.h).
namespace platform {

// TEXMILL_MOUSE=0 leaves the mouse to the terminal (its own selection of text).
bool mouse_wanted();

// What this terminal's KEY_MOUSE stands for.
MousePrefix mouse_prefix();

// Asks the terminal for presses, releases and the wheel in xterm's SGR form
// (modes 1000 and 1006) / stops it; written to `out` at once.
void mouse_start(std::FILE* out);
void mouse_stop(std::FILE* out);
// The bytes of mouse_stop, for the restore that a signal handler writes (it
// may not call into ncurses). Returns their length; 0 when they do not fit.
std::size_t mouse_off_bytes(char* buf, std::size_t size);

}  // namespace platform
