#include "platform/exit_handlers.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/signals.h"
#include "temp_tree.h"

namespace {

char doomed[256];
void remove_doomed() { unlink(doomed); }

std::atomic<int> restored{0};
void note_restore() {
  restored = 1;
  ssize_t ignored = write(2, "restored\n", 9);
  (void)ignored;
}
void no_exit_restore() {}

class ExitHandlers : public ::testing::Test {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "fast");  // a fork: the child sees this tree
    t.file("TMP1.$$$");
    std::snprintf(doomed, sizeof doomed, "%s", t.path("TMP1.$$$").c_str());
  }
  TempTree t;
};

// Runs in a death-test child: handlers in, then the signal.
[[noreturn]] void arm_and_raise(int sig) {
  platform::set_emergency_cleanup(remove_doomed);
  platform::set_terminal_restorer(note_restore, no_exit_restore);
  raise(sig);
  _exit(0);  // not reached: the handler ends the process by the signal
}

TEST_F(ExitHandlers, TermAndHupCleanUpRestoreAndDieByTheSignal) {
  for (int sig : {SIGTERM, SIGHUP}) {
    EXPECT_EXIT(arm_and_raise(sig), ::testing::KilledBySignal(sig), "restored") << sig;
    EXPECT_FALSE(std::filesystem::exists(t.path("TMP1.$$$"))) << sig;
    t.file("TMP1.$$$");
  }
}

// A crash mid-run must not leave a temporary output the size of the input.
TEST_F(ExitHandlers, EveryFatalSignalCleansUpRestoresAndDiesByIt) {
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGXCPU, SIGPIPE}) {
    EXPECT_EXIT(arm_and_raise(sig), ::testing::KilledBySignal(sig), "restored") << sig;
    EXPECT_FALSE(std::filesystem::exists(t.path("TMP1.$$$"))) << sig;
    t.file("TMP1.$$$");
  }
}

// In a death-test child: with a 4096-byte size limit, the write past it fails.
[[noreturn]] void write_past_a_size_limit(const std::string& path) {
  signal(SIGXFSZ, SIG_DFL);
  platform::install_exit_handlers();
  struct rlimit lim {};
  lim.rlim_cur = lim.rlim_max = 4096;
  setrlimit(RLIMIT_FSIZE, &lim);
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const std::string block(8192, 'x');
  const ssize_t put = write(fd, block.data(), block.size());   // short: 4096
  const ssize_t more = write(fd, block.data(), block.size());  // EFBIG, no signal
  _exit(put == 4096 && more == -1 && errno == EFBIG ? 3 : 4);
}

TEST_F(ExitHandlers, AFileSizeLimitIsAFailedWriteNotADeath) {
  EXPECT_EXIT(write_past_a_size_limit(t.path("big")), ::testing::ExitedWithCode(3), "");
}

TEST_F(ExitHandlers, AnIgnoredHangupStaysIgnored) {
  EXPECT_EXIT(
      {
        signal(SIGHUP, SIG_IGN);
        platform::set_emergency_cleanup(remove_doomed);
        platform::install_exit_handlers();
        raise(SIGHUP);
        _exit(7);
      },
      ::testing::ExitedWithCode(7), "");
  EXPECT_TRUE(std::filesystem::exists(t.path("TMP1.$$$")));
}

}  // namespace
