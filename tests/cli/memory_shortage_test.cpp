// Memory running out in the middle of a command-line run: under an
// address-space limit the run ends with "texmill: NAME: out of memory" and
// status 1 (never abort), the input as it was and no output or temporary
// left. Each limit runs in a child process of its own.
#include <filesystem>
#include <string>

#include "cli_fixture.h"
#include "support/memory_limit.h"

namespace cli_test {
namespace {

using MemoryShortageTest = CliTest;

TEST_F(MemoryShortageTest, ARunStopsWithAMessageAndLeavesTheFilesAsTheyWere) {
  if (!memory_limit::usable) GTEST_SKIP() << "AddressSanitizer reserves address space of its own";
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "line " + std::to_string(i) + " of the input\n";
  make_file("a.txt", text);
  int short_runs = 0, whole_runs = 0;
  for (long long margin = 0; margin <= (32ll << 20) && whole_runs == 0; margin += 128 << 10) {
    const memory_limit::ChildEnd end = memory_limit::run_limited(margin, [](std::string& said) {
      const Outcome o = run_cli({"toupper", "--in-place", "a.txt"});
      said = o.err;
      return o.status;
    });
    ASSERT_TRUE(end.exited) << "killed by signal " << end.status << " with " << margin
                            << " bytes to spare";
    if (end.status == memory_limit::harness_short) continue;
    if (end.status == 0) {
      // The run's buffers are kept for the process: after earlier tests of
      // the same process it needs nothing new (ctest runs each test alone).
      if (margin == 0) GTEST_SKIP() << "the run needs no new memory after the tests before it";
      ++whole_runs;  // enough memory from here on
      continue;
    }
    ASSERT_EQ(end.status, 1) << end.said;
    // Short in the file's run, or before it began.
    if (end.said != "texmill: out of memory\n") {
      ASSERT_EQ(end.said, "texmill: a.txt: out of memory\n");
      ++short_runs;
    }
    EXPECT_EQ(read_file("a.txt"), text) << margin;
    for (const auto& entry : std::filesystem::directory_iterator(root))
      EXPECT_EQ(entry.path().filename(), "a.txt") << "left behind with " << margin << " to spare";
  }
  EXPECT_GT(short_runs, 0) << "no limit made the file's run short of memory";
  EXPECT_EQ(whole_runs, 1) << "no limit let the run through";
}

}  // namespace
}  // namespace cli_test
