#pragma once

// The last things done when the process ends abnormally. Every fatal signal
// (SIGTERM, SIGHUP, SIGINT/SIGQUIT, which arrive only while the terminal is
// not in raw mode, and SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGXCPU,
// SIGPIPE) runs the emergency cleanup (platform/signals.h: it removes the
// run's temporary output by a name kept aside, so it needs none of the
// program's other state), puts the terminal back and ends the process as the
// signal would. SIGXFSZ is ignored, so a file size limit is a failed write.
// A normal exit() restores the terminal through atexit.
namespace platform {

// The terminal backend's restorers: `in_signal` must be async-signal-safe
// (termios and prepared bytes); `at_exit` is the ordinary one for atexit.
void set_terminal_restorer(void (*in_signal)(), void (*at_exit)());

// Installs the handlers (idempotent). A signal that is ignored when this
// runs (SIGHUP under nohup) stays ignored.
void install_exit_handlers();

}  // namespace platform
