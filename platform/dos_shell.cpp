#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/dos.h"

namespace platform::dos {

namespace {

// What the child gets back: the dispositions a shell expects to start with.
constexpr int reset_signals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP,  SIGTSTP, SIGTTIN,
                                 SIGTTOU, SIGPIPE, SIGCHLD, SIGWINCH, SIGSEGV, SIGABRT,
                                 SIGBUS, SIGFPE,  SIGILL,  SIGXFSZ, SIGXCPU};

[[noreturn]] void exec_child(const std::vector<std::string>& programs) {
  for (int sig : reset_signals) signal(sig, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  // Only the standard streams: whatever a library opened without
  // close-on-exec (a report file, the viewer's file) stays ours.
  close_range(3, ~0U, 0);
  for (const std::string& prog : programs) {
    char* argv[] = {const_cast<char*>(prog.c_str()), nullptr};
    execvp(argv[0], argv);
  }
  _exit(127);
}

}  // namespace

int run_command_interpreter() {
  // COMSPEC, else SHELL, else /bin/sh; one that cannot be started gives way
  // to the next, so a DOS-style COMSPEC does not leave the user without a shell.
  std::vector<std::string> programs;
  for (const char* var : {"COMSPEC", "SHELL"}) {
    auto v = get_env(var);
    if (v && !v->empty()) programs.push_back(*v);
  }
  programs.push_back("/bin/sh");

  // As system() does: Ctrl-C and Ctrl-\ in the child's terminal are the child's.
  struct sigaction ignore{}, old_int{}, old_quit{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGINT, &ignore, &old_int);
  sigaction(SIGQUIT, &ignore, &old_quit);

  int result = -1;
  pid_t pid = fork();
  if (pid == 0) exec_child(programs);
  if (pid > 0) {
    int status = 0;
    pid_t w;
    while ((w = waitpid(pid, &status, 0)) == -1 && errno == EINTR) {
    }
    if (w == pid && WIFEXITED(status)) result = WEXITSTATUS(status);
  }
  sigaction(SIGINT, &old_int, nullptr);
  sigaction(SIGQUIT, &old_quit, nullptr);
  return result;
}

}  // namespace platform::dos
