#pragma once

// Process-wide state of the program's spine and the routines that end it.
namespace shell {

inline int quit_requested = 0;  // set by the exit item; ends the main loop

// Never return. shutdown: goodbye window, cursor on row 23, exit code 0.
[[noreturn]] void shutdown();
// kind 1: the message file; any other: the splash file. Exit code 1.
[[noreturn]] void fatal_resource_error(int kind);
// Memory ran out where no screen can go on (start-up, the main loop itself):
// the terminal as it was, "texmill: out of memory" on stderr, exit code 1.
[[noreturn]] void end_short_of_memory();
void keep_end_reserve();  // the room end_short_of_memory gives back first

int exit_item();   // sets quit_requested, returns -2
int dos_shell();   // Alt-Z everywhere; returns 0
void critical_error_handler(int code);

// Tests replace the process exit so journeys in-process can observe it.
using ExitFn = void (*)(int code);
void set_exit_function(ExitFn fn);

}  // namespace shell
