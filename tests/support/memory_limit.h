#pragma once
// Runs a piece of the program in a child process whose address space may
// grow only by a given margin (RLIMIT_AS), so that memory runs out inside it.
// AddressSanitizer and ThreadSanitizer reserve address space of their own:
// tests skip under them.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

namespace memory_limit {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool usable = false;
#else
constexpr bool usable = true;
#endif

// What body returned in the child (its exit status) or the signal that
// ended it; `said` is what the body put into its text.
struct ChildEnd {
  bool exited = false;
  int status = -1;
  std::string said;
};

// The status a body's child gives when the test's own code ran out of
// memory: it says nothing of the program.
constexpr int harness_short = 99;

// Bytes of address space this process holds now.
inline long long address_space_now() {
  std::ifstream statm("/proc/self/statm");
  long long pages = 0;
  statm >> pages;
  return pages * sysconf(_SC_PAGESIZE);
}

inline ChildEnd run_limited(long long margin, const std::function<int(std::string& said)>& body) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const rlim_t limit = rlim_t(address_space_now() + margin);
    const rlimit rl{limit, limit};
    setrlimit(RLIMIT_AS, &rl);
    int status = harness_short;
    try {
      std::string said;
      said.reserve(4096);
      status = body(said);
      if (write(fds[1], said.data(), said.size()) < 0) status = harness_short;
    } catch (...) {
      status = harness_short;
    }
    _exit(status);
  }
  close(fds[1]);
  ChildEnd end;
  char buf[4096];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) end.said.append(buf, std::size_t(n));
  close(fds[0]);
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  end.exited = WIFEXITED(wstatus);
  end.status = end.exited ? WEXITSTATUS(wstatus) : WTERMSIG(wstatus);
  return end;
}

}  // namespace memory_limit
