#include "platform/command_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/exit_handlers.h"
#include "platform/signals.h"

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

// One line from fd; false on an error or an end before any line end.
bool read_line(int fd, std::string& line) {
  char c = 0;
  for (;;) {
    const ssize_t n = ::read(fd, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return !line.empty();
    if (c == '\n') return true;
    if (c != '\r') line += c;
  }
}

// What the signal handler removes: fixed buffers, as it may not allocate.
constexpr int scratch_slots = 4;
char scratch_dir[PATH_MAX];
char scratch_files[scratch_slots][PATH_MAX];
volatile std::sig_atomic_t scratch_files_used = 0;
volatile std::sig_atomic_t scratch_armed = 0;

void copy_path(char* to, const std::string& from) {
  const std::size_t n = from.size() < PATH_MAX - 1 ? from.size() : PATH_MAX - 1;
  std::memcpy(to, from.data(), n);
  to[n] = '\0';
}

void remove_guarded_scratch() {
  if (!scratch_armed) return;
  scratch_armed = 0;
  for (int i = 0; i < scratch_files_used; ++i) ::unlink(scratch_files[i]);
  ::rmdir(scratch_dir);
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

void on_signal(int sig) {
  remove_guarded_scratch();
  for (std::size_t i = 0; i < sizeof chained_signals / sizeof chained_signals[0]; ++i) {
    if (chained_signals[i] != sig) continue;
    const auto handler = previous[i].sa_handler;
    if (handler != SIG_DFL && handler != SIG_IGN && handler != nullptr) handler(sig);
  }
  die_by(sig);
}

void on_broken_pipe(int sig) {
  remove_guarded_scratch();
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

bool is_standard_input(const std::string& path) {
  struct stat in{}, named{};
  if (::fstat(STDIN_FILENO, &in) != 0 || ::stat(path.c_str(), &named) != 0) return false;
  return in.st_dev == named.st_dev && in.st_ino == named.st_ino;
}

std::optional<std::string> read_secret(std::string_view prompt) {
  const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  termios original{};
  if (::tcgetattr(fd, &original) != 0) {
    ::close(fd);
    return std::nullopt;
  }
  termios quiet = original;
  quiet.c_lflag &= static_cast<tcflag_t>(~(ECHO | ECHONL));
  quiet.c_lflag |= ICANON;
  write_all(fd, prompt);
  std::optional<std::string> result;
  if (::tcsetattr(fd, TCSAFLUSH, &quiet) == 0) {
    std::string line;
    if (read_line(fd, line)) result = std::move(line);
    ::tcsetattr(fd, TCSAFLUSH, &original);
  }
  write_all(fd, "\n");  // the Enter that echo did not show
  ::close(fd);
  return result;
}

std::optional<std::string> make_scratch_dir(int& err) {
  const char* tmpdir = std::getenv("TMPDIR");
  std::string base = tmpdir && tmpdir[0] == '/' ? tmpdir : "/tmp";
  if (base.back() != '/') base += '/';
  std::string path = base + "texmill.XXXXXX";
  if (::mkdtemp(path.data()) == nullptr) {
    err = errno;
    return std::nullopt;
  }
  scratch_armed = 0;
  scratch_files_used = 0;
  copy_path(scratch_dir, path);
  scratch_armed = 1;
  return path;
}

void guard_scratch_file(const std::string& path) {
  if (scratch_files_used >= scratch_slots) return;
  copy_path(scratch_files[scratch_files_used], path);
  scratch_files_used = scratch_files_used + 1;
}

void remove_scratch_dir(const std::string& dir) {
  scratch_armed = 0;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (const dirent* e = ::readdir(d)) {
      const std::string name = e->d_name;
      if (name != "." && name != "..") ::unlink((dir + "/" + name).c_str());
    }
    ::closedir(d);
  }
  ::rmdir(dir.c_str());
}

}  // namespace platform::command_io
