#include "platform/command_io.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <csignal>
#include <cerrno>
#include <cstring>

#include "platform/exit_handlers.h"
#include "platform/signals.h"
#include "platform/wipe.h"

namespace platform::command_io {

namespace {

void write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

// The signals that may come while the password is typed. Each is blocked
// except inside the wait (ppoll), so none is lost between the check and the
// read; the handler only notes it. SIGTTIN and SIGTTOU keep their default:
// started in the background, the prompt stops at the terminal as before
// instead of changing the modes of the shell in the foreground.
constexpr int secret_signal_list[] = {SIGTSTP, SIGCONT, SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::size_t secret_signal_count = sizeof secret_signal_list / sizeof secret_signal_list[0];
volatile std::sig_atomic_t secret_signal = 0;
void note_secret_signal(int sig) { secret_signal = sig; }

constexpr std::size_t secret_reserve = 256;

// Installs the noting handler for the signals above and blocks them; the
// destructor puts back the handlers and the mask found. `waiting` is the mask
// to wait with: the one found, with these signals let through.
class SecretSignals {
 public:
  SecretSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : secret_signal_list) sigaddset(&set, sig);
    ::sigprocmask(SIG_BLOCK, &set, &found_);
    for (std::size_t i = 0; i < secret_signal_count; ++i) catch_signal(i);
    waiting_ = found_;
    for (int sig : secret_signal_list) sigdelset(&waiting_, sig);
  }
  ~SecretSignals() {
    for (std::size_t i = 0; i < secret_signal_count; ++i)
      ::sigaction(secret_signal_list[i], &old_[i], nullptr);
    secret_signal = 0;
    ::sigprocmask(SIG_SETMASK, &found_, nullptr);  // what came meanwhile now does what it would
  }
  SecretSignals(const SecretSignals&) = delete;
  SecretSignals& operator=(const SecretSignals&) = delete;

  const sigset_t* waiting() const { return &waiting_; }

  // Lets `sig` do what it did before the prompt (stop the process, end it,
  // or whatever handler was there), then catches it again.
  void pass_on(int sig) {
    std::size_t i = 0;
    while (i < secret_signal_count && secret_signal_list[i] != sig) ++i;
    if (i == secret_signal_count) return;
    ::sigaction(sig, &old_[i], nullptr);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, sig);
    ::kill(::getpid(), sig);  // pending while blocked; delivered on the unblock
    ::sigprocmask(SIG_UNBLOCK, &one, nullptr);
    ::sigprocmask(SIG_BLOCK, &one, nullptr);
    catch_signal(i);
  }

 private:
  void catch_signal(std::size_t i) {
    struct sigaction sa{};
    sa.sa_handler = note_secret_signal;
    sigfillset(&sa.sa_mask);
    sa.sa_flags = 0;  // no SA_RESTART: the wait must return
    ::sigaction(secret_signal_list[i], &sa, &old_[i]);
  }

  sigset_t found_{}, waiting_{};
  struct sigaction old_[secret_signal_count]{};
};

// Started in the background (`texmill scramble f &`): the modes the terminal
// has now are those of the shell's line editor, and no line end would end
// the password. Stop as a read from the terminal would, until `fg` makes
// this the foreground; where the stop cannot happen (SIGTTOU ignored, an
// orphaned job), go on.
void wait_for_foreground(int fd) {
  struct sigaction tt{};
  ::sigaction(SIGTTOU, nullptr, &tt);
  sigset_t blocked;
  ::sigprocmask(SIG_BLOCK, nullptr, &blocked);
  if (tt.sa_handler == SIG_IGN || sigismember(&blocked, SIGTTOU)) return;
  for (int tries = 0; tries < 100; ++tries) {
    const pid_t front = ::tcgetpgrp(fd);
    if (front < 0 || front == ::getpgrp()) return;
    ::kill(0, SIGTTOU);  // the whole job stops, as the terminal driver would stop it
    const timespec pause{0, 20 * 1000 * 1000};  // a stop that was discarded does not spin
    ::nanosleep(&pause, nullptr);
  }
}

enum class SecretRead { line, failed };

// One line from the terminal with echo off; the line end is not kept. A
// stop (Ctrl-Z) gives the terminal back as it was while the process is
// stopped; on a resume, whoever continued it (a shell's fg turns echo back
// on), echo goes off again and the prompt is shown anew. A signal that ends
// the process finds the terminal restored.
SecretRead read_secret_line(int fd, std::string& line, SecretSignals& signals,
                            const termios& original, const termios& quiet,
                            std::string_view prompt) {
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    const int ready = ::ppoll(&p, 1, nullptr, signals.waiting());
    if (ready < 0 && errno != EINTR) return SecretRead::failed;
    const int sig = secret_signal;
    secret_signal = 0;
    if (sig != 0) {
      if (sig != SIGCONT) {
        ::tcsetattr(fd, TCSANOW, &original);
        signals.pass_on(sig);
      }
      // Still here: continued after a stop (SIGCONT follows it, even after an
      // uncatchable SIGSTOP), or the signal does not end the process.
      ::tcsetattr(fd, TCSAFLUSH, &quiet);
      line.clear();  // the flush dropped the rest of what was typed
      if (sig == SIGCONT) {
        write_all(fd, "\n");
        write_all(fd, prompt);
      }
      continue;
    }
    if (ready <= 0) continue;
    char c = 0;
    const ssize_t n = ::read(fd, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return line.empty() ? SecretRead::failed : SecretRead::line;
    if (c == '\n') return SecretRead::line;
    if (c != '\r') line += c;
    c = 0;
  }
}

constexpr int chained_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction previous[sizeof chained_signals / sizeof chained_signals[0]];

[[noreturn]] void die_by(int sig) {
  ::signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(sig);
  ::_exit(128 + sig);
}

// The unfinished output goes first.
void on_signal(int sig) {
  platform::run_emergency_cleanup();
  for (std::size_t i = 0; i < sizeof chained_signals / sizeof chained_signals[0]; ++i) {
    if (chained_signals[i] != sig) continue;
    const auto handler = previous[i].sa_handler;
    if (handler != SIG_DFL && handler != SIG_IGN && handler != nullptr) handler(sig);
  }
  die_by(sig);
}

void on_broken_pipe(int sig) {
  platform::run_emergency_cleanup();
  die_by(sig);
}

void install(int sig, void (*fn)(int), struct sigaction* old) {
  struct sigaction sa{};
  ::sigaction(sig, nullptr, old);
  if (old->sa_handler == SIG_IGN) return;  // ignored by whoever started us: stays so
  sa.sa_handler = fn;
  sigfillset(&sa.sa_mask);
  ::sigaction(sig, &sa, nullptr);
}

}  // namespace

void handle_fatal_signals() {
  platform::install_exit_handlers();
  for (std::size_t i = 0; i < sizeof chained_signals / sizeof chained_signals[0]; ++i)
    install(chained_signals[i], on_signal, &previous[i]);
  struct sigaction old{};
  install(SIGPIPE, on_broken_pipe, &old);
}

int widen_pipe(int fd) {
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISFIFO(st.st_mode)) return 0;
  constexpr int wanted = 1 << 20;
  const int now = ::fcntl(fd, F_GETPIPE_SZ);
  // Refused beyond the system's limits (pipe-max-size, a user's share of
  // pipe memory): the pipe stays as it was.
  if (now >= 0 && now < wanted) ::fcntl(fd, F_SETPIPE_SZ, wanted);
  const int after = ::fcntl(fd, F_GETPIPE_SZ);
  return after > 0 ? after : 0;
}

void widen_standard_pipes() {
  widen_pipe(STDIN_FILENO);
  widen_pipe(STDOUT_FILENO);
}

bool standard_error_is_terminal() { return ::isatty(STDERR_FILENO) == 1; }
bool standard_output_is_terminal() { return ::isatty(STDOUT_FILENO) == 1; }

bool is_standard_input(const std::string& path) {
  struct stat in{}, named{};
  if (::fstat(STDIN_FILENO, &in) != 0 || ::stat(path.c_str(), &named) != 0) return false;
  return in.st_dev == named.st_dev && in.st_ino == named.st_ino;
}

std::optional<std::string> read_secret(std::string_view prompt) {
  const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  wait_for_foreground(fd);
  termios original{};
  if (::tcgetattr(fd, &original) != 0) {
    ::close(fd);
    return std::nullopt;
  }
  termios quiet = original;
  quiet.c_lflag &= static_cast<tcflag_t>(~(ECHO | ECHONL));
  quiet.c_lflag |= ICANON;
  SecretSignals signals;
  write_all(fd, prompt);
  std::optional<std::string> result;
  if (::tcsetattr(fd, TCSAFLUSH, &quiet) == 0) {
    std::string line;
    line.reserve(secret_reserve);  // no reallocation leaves a copy behind
    switch (read_secret_line(fd, line, signals, original, quiet, prompt)) {
      case SecretRead::line: result = line; break;
      case SecretRead::failed: break;
    }
    wipe(line);
    ::tcsetattr(fd, TCSAFLUSH, &original);
  }
  write_all(fd, "\n");  // the Enter that echo did not show
  ::close(fd);
  return result;
}

}  // namespace platform::command_io
