#include "platform/command_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform::command_io {

namespace {

int fd_of(Stream s) {
  switch (s) {
    case Stream::input: return STDIN_FILENO;
    case Stream::output: return STDOUT_FILENO;
    case Stream::error: return STDERR_FILENO;
  }
  return -1;
}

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

}  // namespace

bool is_terminal(Stream s) { return ::isatty(fd_of(s)) == 1; }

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
  return path;
}

void remove_scratch_dir(const std::string& dir) {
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
