#pragma once

// The last things done when the process is killed. SIGTERM, SIGHUP, and
// SIGINT/SIGQUIT (which arrive only while the terminal is not in raw mode)
// run the emergency cleanups, put the terminal back and end the process as
// the signal would. A crash (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) only
// puts the terminal back, since the program's state can no longer be trusted.
// Normal exit() runs the terminal restorer through atexit.
namespace platform {

// A cleanup runs inside a signal handler: it may only do async-signal-safe
// work (unlink a file whose name it keeps in a static buffer, close a
// descriptor). At most 16; they run in the reverse order of registration.
void add_emergency_cleanup(void (*cleanup)());
void remove_emergency_cleanup(void (*cleanup)());

// The terminal backend's restorer (async-signal-safe: termios and a
// prepared byte string); `at_exit` is the ordinary one for atexit.
void set_terminal_restorer(void (*in_signal)(), void (*at_exit)());

// Installs the handlers (idempotent); done by the two calls above.
void install_exit_handlers();

}  // namespace platform
