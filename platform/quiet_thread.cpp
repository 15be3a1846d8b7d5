#include "platform/quiet_thread.h"

#include <pthread.h>
#include <signal.h>

namespace platform {

// A new thread starts with its creator's signal mask: block all, start it,
// put the creator's back.
std::thread start_quiet_thread(std::function<void()> work) {
  sigset_t all, before;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &before);
  try {
    std::thread t(std::move(work));
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return t;
  } catch (...) {
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    throw;
  }
}

}  // namespace platform
