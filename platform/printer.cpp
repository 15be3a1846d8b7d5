#include "platform/printer.h"

#include <fcntl.h>
#include <poll.h>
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

// The far end of a printer stream: a non-blocking descriptor, so that a
// destination that stops reading never freezes the screen, and the spooler's
// child when it is a command.
struct Open {
  int fd = -1;
  pid_t child = -1;
  int err = 0;  // why the last write failed; ECANCELED: the wait hook gave up
};
std::map<std::FILE*, Open*>& open_streams() {
  static std::map<std::FILE*, Open*> streams;
  return streams;
}

WaitHook wait_hook = nullptr;
constexpr int wait_step_ms = 100;

bool keep_waiting() { return !wait_hook || wait_hook(); }

// All n bytes, waiting in steps for a destination that is slow to take them
// and asking the hook at every step.
ssize_t write_channel(void* cookie, const char* buf, std::size_t n) {
  Open* o = static_cast<Open*>(cookie);
  std::size_t done = 0;
  while (done < n) {
    const ssize_t put = ::write(o->fd, buf + done, n - done);
    if (put > 0) {
      done += std::size_t(put);
      continue;
    }
    if (put < 0 && errno == EINTR) continue;
    if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{o->fd, POLLOUT, 0};
      if (::poll(&p, 1, wait_step_ms) == 0 && !keep_waiting()) {
        o->err = ECANCELED;
        errno = ECANCELED;
        return -1;
      }
      continue;
    }
    o->err = put < 0 ? errno : EIO;  // EPIPE: the command has gone
    errno = o->err;
    return -1;
  }
  return ssize_t(n);
}

int close_channel(void* cookie) {
  Open* o = static_cast<Open*>(cookie);
  const int rc = ::close(o->fd);
  o->fd = -1;
  return rc == 0 || errno == EINTR ? 0 : -1;
}

// A stream over `o` (which the stream then owns with open_streams()); line
// buffered, so a failing destination shows at the line that failed.
std::FILE* stream_over(Open* o, std::string& error) {
  cookie_io_functions_t io{};
  io.write = write_channel;
  io.close = close_channel;
  std::FILE* f = fopencookie(o, "w", io);
  if (!f) {
    error = std::strerror(errno);
    return nullptr;
  }
  setvbuf(f, nullptr, _IOLBF, BUFSIZ);
  open_streams()[f] = o;
  return f;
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
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);  // only the standard streams
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t all, none;
  sigfillset(&all);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setsigmask(&attr, &none);
  // Its own process group: a shell pipeline is ended as a whole.
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setflags(&attr,
                           POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);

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
  fcntl(fds[1], F_SETFL, fcntl(fds[1], F_GETFL) | O_NONBLOCK);
  Open* o = new Open{fds[1], pid, 0};
  std::FILE* f = stream_over(o, error);
  if (!f) {
    ::close(fds[1]);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    delete o;
    return nullptr;
  }
  pipe_opened();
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

// O_NONBLOCK: a FIFO without a reader or a serial line without carrier must
// fail or open at once, and a device that stops taking text must not hang
// the program (write_channel waits for it in steps).
std::FILE* open_path(const std::string& path, bool serial, std::string& error) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_NONBLOCK | O_CLOEXEC,
                  0666);
  if (fd < 0) {
    error = path + ": " + std::strerror(errno);
    return nullptr;
  }
  if (serial) make_serial(fd);
  Open* o = new Open{fd, -1, 0};
  std::FILE* f = stream_over(o, error);
  if (!f) {
    error = path + ": " + error;
    ::close(fd);
    delete o;
  }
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
    const std::string command = value.substr(1);
    // Redirections, pipelines and quotes are what a user writes for a
    // spooler ("|a2ps -o - | lpr", "|cat > ~/printed"): those go to the
    // shell. A plain command line runs as its words, so a misspelt command
    // is reported when the run opens it.
    if (command.find_first_of("|&;<>()$`\\\"'*?[#~") != std::string::npos)
      d.argv = {"/bin/sh", "-c", command};
    else
      d.argv = words(command);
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

void set_wait_hook(WaitHook hook) { wait_hook = hook; }

namespace {

// Ends a command that is no longer wanted, with every process of its group
// (the rest of a shell pipeline): SIGTERM, a second to go, then SIGKILL.
// Always reaped.
int end_command(pid_t child) {
  kill(-child, SIGTERM);
  int status = 0;
  for (int waited = 0; waited < 1000; waited += 20) {
    if (waitpid(child, &status, WNOHANG) == child) return status;
    usleep(20 * 1000);
  }
  kill(-child, SIGKILL);
  while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
  }
  return status;
}

// The command's end after its input closed, asking the hook while it takes
// its time; false with `status` unset when the hook gave up (it was ended).
bool wait_command(pid_t child, int& status) {
  for (int waited = 0;; waited += 20) {
    const pid_t w = waitpid(child, &status, WNOHANG);
    if (w == child) return true;
    if (w == -1 && errno != EINTR) return true;  // lost; status says nothing
    if (waited >= wait_step_ms) {
      waited = 0;
      if (!keep_waiting()) {
        end_command(child);
        return false;
      }
    }
    usleep(20 * 1000);
  }
}

}  // namespace

bool close(std::FILE* stream, std::string& error) {
  if (!stream) return true;
  Open* o = nullptr;
  auto it = open_streams().find(stream);
  if (it != open_streams().end()) {
    o = it->second;
    open_streams().erase(it);
  }
  bool ok = true;
  if (std::fflush(stream) != 0 || std::ferror(stream)) {
    ok = false;
    error = std::strerror(o && o->err ? o->err : errno);
  }
  if (std::fclose(stream) != 0 && ok) {
    ok = false;
    error = std::strerror(errno);
  }
  const pid_t child = o ? o->child : -1;
  delete o;
  if (child > 0) {
    int status = 0;
    // A destination that failed is not waited for.
    const bool ended_by_itself = ok ? wait_command(child, status) : (end_command(child), false);
    pipe_closed();
    if (!ended_by_itself) {
      if (ok) error = "the printer command was ended";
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
