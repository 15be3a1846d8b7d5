#include "platform/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>

extern char** environ;

namespace platform::printer {

namespace {

struct Default {
  const char* label;
  const char* value;
  bool serial;
};
const Default defaults[] = {
    {"LPT1", "|lp", false},
    {"LPT2", "/dev/lp0", false},
    {"COM1", "/dev/ttyS0", true},
    {"COM2", "/dev/ttyS1", true},
};

std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    if (i > start) out.push_back(text.substr(start, i - start));
  }
  return out;
}

// A spooler's child and the SIGPIPE disposition to put back: a spooler that
// dies must make the writes fail, not kill the program.
struct Open {
  pid_t child = -1;
};
std::map<std::FILE*, Open>& open_streams() {
  static std::map<std::FILE*, Open> streams;
  return streams;
}
struct sigaction saved_pipe_action {};
int pipes_open = 0;

void pipe_opened() {
  if (pipes_open++ > 0) return;
  struct sigaction ign {};
  ign.sa_handler = SIG_IGN;
  sigemptyset(&ign.sa_mask);
  sigaction(SIGPIPE, &ign, &saved_pipe_action);
}

void pipe_closed() {
  if (--pipes_open == 0) sigaction(SIGPIPE, &saved_pipe_action, nullptr);
}

// The child starts as a shell would start it, and its chatter ("request id
// is ...") must not land on the full-screen display.
std::FILE* spawn(const std::vector<std::string>& argv, std::string& error) {
  if (argv.empty()) {
    error = "no printer command given";
    return nullptr;
  }
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    error = std::strerror(errno);
    return nullptr;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t all, none;
  sigfillset(&all);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  std::vector<char*> args;
  for (const std::string& w : argv) args.push_back(const_cast<char*>(w.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  ::close(fds[0]);
  if (rc != 0) {
    ::close(fds[1]);
    error = argv[0] + ": " + std::strerror(rc);
    return nullptr;
  }
  std::FILE* f = fdopen(fds[1], "w");
  if (!f) {
    error = std::strerror(errno);
    ::close(fds[1]);
    waitpid(pid, nullptr, 0);
    return nullptr;
  }
  pipe_opened();
  open_streams()[f] = Open{pid};
  return f;
}

void make_serial(int fd) {
  termios t{};
  if (!isatty(fd) || tcgetattr(fd, &t) != 0) return;
  cfmakeraw(&t);
  cfsetispeed(&t, B9600);
  cfsetospeed(&t, B9600);
  t.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
  t.c_cflag |= CS8 | CLOCAL | CREAD;
  tcsetattr(fd, TCSANOW, &t);
}

// O_NONBLOCK only while opening: a FIFO without a reader or a serial line
// without carrier must fail or open at once, never hang the program.
std::FILE* open_path(const std::string& path, bool serial, std::string& error) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_NONBLOCK | O_CLOEXEC,
                  0666);
  if (fd < 0) {
    error = path + ": " + std::strerror(errno);
    return nullptr;
  }
  int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  if (serial) make_serial(fd);
  std::FILE* f = fdopen(fd, "w");
  if (!f) {
    error = path + ": " + std::strerror(errno);
    ::close(fd);
    return nullptr;
  }
  open_streams()[f] = Open{};
  return f;
}

}  // namespace

Destination destination_of(const std::string& label, const std::string* env_value) {
  Destination d;
  std::string value;
  for (const Default& def : defaults)
    if (label == def.label) value = def.value, d.serial = def.serial;
  if (env_value && !env_value->empty()) value = *env_value;
  if (!value.empty() && value[0] == '|') {
    d.command = true;
    d.argv = words(value.substr(1));
  } else {
    d.path = value;
  }
  return d;
}

std::FILE* open(const std::string& label, std::string& error) {
  const char* env = std::getenv(("TEXMILL_" + label).c_str());
  const std::string env_value = env ? env : "";
  Destination d = destination_of(label, env ? &env_value : nullptr);
  if (d.command) return spawn(d.argv, error);
  if (d.path.empty()) {
    error = "no printer destination for \"" + label + "\"";
    return nullptr;
  }
  return open_path(d.path, d.serial, error);
}

bool close(std::FILE* stream, std::string& error) {
  if (!stream) return true;
  Open info;
  auto it = open_streams().find(stream);
  if (it != open_streams().end()) {
    info = it->second;
    open_streams().erase(it);
  }
  bool ok = true;
  if (std::fflush(stream) != 0 || std::ferror(stream)) {
    ok = false;
    error = std::strerror(errno);
  }
  if (std::fclose(stream) != 0 && ok) {
    ok = false;
    error = std::strerror(errno);
  }
  if (info.child > 0) {
    int status = 0;
    pid_t w;
    while ((w = waitpid(info.child, &status, 0)) == -1 && errno == EINTR) {
    }
    pipe_closed();
    if (w != info.child) {
      if (ok) error = "the printer command was lost";
      ok = false;
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      if (ok)
        error = WIFEXITED(status) ? "the printer command ended with status " +
                                        std::to_string(WEXITSTATUS(status))
                                  : "the printer command was killed";
      ok = false;
    }
  }
  return ok;
}

}  // namespace platform::printer
