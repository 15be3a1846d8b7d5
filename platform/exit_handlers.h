#pragma once

// The last things done when the process ends abnormally. SIGTERM, SIGHUP,
// and SIGINT/SIGQUIT (which arrive only while the terminal is not in raw
// mode) run the emergency cleanup (platform/signals.h), put the terminal back
// and end the process as the signal would. A crash (SIGSEGV, SIGBUS, SIGFPE,
// SIGILL, SIGABRT) only puts the terminal back: the program's state can no
// longer be trusted to say what to remove. A normal exit() restores the
// terminal through atexit.
namespace platform {

// The terminal backend's restorers: `in_signal` must be async-signal-safe
// (termios and prepared bytes); `at_exit` is the ordinary one for atexit.
void set_terminal_restorer(void (*in_signal)(), void (*at_exit)());

// Installs the handlers (idempotent). A signal that is ignored when this
// runs (SIGHUP under nohup) stays ignored.
void install_exit_handlers();

}  // namespace platform
