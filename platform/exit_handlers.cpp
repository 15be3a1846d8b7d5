#include "platform/exit_handlers.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

#include "platform/signals.h"

namespace platform {

namespace {

std::atomic<void (*)()> restorer{nullptr};
std::atomic<void (*)()> exit_restorer{nullptr};
bool installed = false;

// Every signal that would end the process: the temporary output goes and
// the terminal comes back, whatever the cause.
constexpr int fatal_signals[] = {SIGTERM, SIGHUP,  SIGINT, SIGQUIT, SIGSEGV, SIGBUS,
                                 SIGFPE,  SIGILL,  SIGABRT, SIGXCPU, SIGPIPE};

void restore_terminal() {
  if (auto r = restorer.load()) r();
}

[[noreturn]] void die_by(int sig) {
  // Default disposition and the signal again: the parent sees how we ended.
  signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
  _exit(128 + sig);
}

// Only async-signal-safe work: the cleanup unlinks a name kept in static
// storage, the restorer writes prepared bytes.
void on_fatal(int sig) {
  run_emergency_cleanup();
  restore_terminal();
  die_by(sig);
}

// A file size limit must fail the write that passes it (an ordinary write
// error, reported), not kill the program with the terminal raw.
void ignore_file_size_signal() {
  struct sigaction old{};
  if (sigaction(SIGXFSZ, nullptr, &old) != 0 || old.sa_handler != SIG_DFL) return;
  struct sigaction ign{};
  ign.sa_handler = SIG_IGN;
  sigemptyset(&ign.sa_mask);
  sigaction(SIGXFSZ, &ign, nullptr);
}

void on_exit_restore() {
  if (auto r = exit_restorer.load()) r();
}

void handle(int sig, void (*fn)(int)) {
  struct sigaction old{};
  sigaction(sig, nullptr, &old);
  if (old.sa_handler == SIG_IGN) return;
  struct sigaction sa{};
  sa.sa_handler = fn;
  sigfillset(&sa.sa_mask);  // no second signal in the middle of the cleanup
  sigaction(sig, &sa, nullptr);
}

}  // namespace

void install_exit_handlers() {
  if (installed) return;
  installed = true;
  for (int sig : fatal_signals) handle(sig, on_fatal);
  ignore_file_size_signal();
  std::atexit(on_exit_restore);
}

void set_terminal_restorer(void (*in_signal)(), void (*at_exit)()) {
  restorer = in_signal;
  exit_restorer = at_exit;
  install_exit_handlers();
}

}  // namespace platform
