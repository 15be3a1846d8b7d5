#include "platform/exit_handlers.h"

#include <signal.h>
#include <unistd.h>

#include <filesystem>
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

TEST_F(ExitHandlers, CrashRestoresButRemovesNothing) {
  EXPECT_EXIT(arm_and_raise(SIGSEGV), ::testing::KilledBySignal(SIGSEGV), "restored");
  EXPECT_TRUE(std::filesystem::exists(t.path("TMP1.$$$")));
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
