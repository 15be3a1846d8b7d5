// Memory running out in the middle of a command-line run: under an
// address-space limit the run ends with "texmill: NAME: out of memory" and
// status 1 (never abort), the input as it was and no output or temporary
// left. Each limit runs in a child process of its own.
#include <filesystem>
#include <string>
#include <vector>

#include "cli_fixture.h"
#include "support/memory_limit.h"

namespace cli_test {
namespace {

using MemoryShortageTest = CliTest;

// The command line with these arguments in a child whose address space may
// grow only by `margin`.
memory_limit::ChildEnd run_limited(long long margin, const std::vector<std::string>& args) {
  return memory_limit::run_limited(margin, [&args](std::string& said) {
    const Outcome o = run_cli(args);
    said = o.err;
    return o.status;
  });
}

TEST_F(MemoryShortageTest, ARunStopsWithAMessageAndLeavesTheFilesAsTheyWere) {
  if (!memory_limit::usable) GTEST_SKIP() << "AddressSanitizer reserves address space of its own";
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "line " + std::to_string(i) + " of the input\n";
  make_file("a.txt", text);
  int short_runs = 0, whole_runs = 0;
  for (long long margin = 0; margin <= (32ll << 20) && whole_runs == 0; margin += 128 << 10) {
    const memory_limit::ChildEnd end = run_limited(margin, {"toupper", "--in-place", "a.txt"});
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

// Several files in place, whose outputs wait for their syncs on threads of
// their own (threads that cannot be had under the limit are fewer): each
// file is as it was or wholly done, nothing else is left, and a shortage
// is said for the file it hit.
TEST_F(MemoryShortageTest, SeveralFilesInPlaceAreEachWholeOrAsTheyWere) {
  if (!memory_limit::usable) GTEST_SKIP() << "AddressSanitizer reserves address space of its own";
  std::string text, upper;
  for (int i = 0; i < 20000; ++i) text += "line " + std::to_string(i) + " of the input\n";
  for (char c : text) upper += char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  const std::vector<std::string> names = {"a.txt", "b.txt", "c.txt"};
  int short_runs = 0, whole_runs = 0;
  // Past the first whole run as well: from a thread's stack (8 MB of address
  // space) on, the run has its worker and tail threads, and may be short there.
  for (long long margin = 0; margin <= (40ll << 20); margin += 512 << 10) {
    for (const std::string& n : names) make_file(n, text);
    std::vector<std::string> args = {"toupper", "-i"};
    args.insert(args.end(), names.begin(), names.end());
    const memory_limit::ChildEnd end = run_limited(margin, args);
    ASSERT_TRUE(end.exited) << "killed by signal " << end.status << " with " << margin
                            << " bytes to spare";
    if (end.status == memory_limit::harness_short) continue;
    if (end.status == 0) {
      if (margin == 0) GTEST_SKIP() << "the run needs no new memory after the tests before it";
      ++whole_runs;
    } else {
      ASSERT_EQ(end.status, 1) << end.said;
    }
    if (end.status == 1 && end.said != "texmill: out of memory\n") {
      ++short_runs;
      EXPECT_NE(end.said.find(": out of memory\n"), std::string::npos) << end.said;
    }
    for (const std::string& n : names) {
      const std::string now = read_file(n);
      EXPECT_TRUE(now == text || now == upper) << n << " half done with " << margin << " to spare";
      if (end.status == 0) {
        EXPECT_EQ(now, upper) << n;
      }
    }
    for (const auto& entry : std::filesystem::directory_iterator(root)) {
      const std::string left = entry.path().filename();
      EXPECT_TRUE(left == "a.txt" || left == "b.txt" || left == "c.txt")
          << left << " left behind with " << margin << " to spare";
    }
  }
  EXPECT_GT(short_runs, 0) << "no limit made a file's run short of memory";
  EXPECT_GT(whole_runs, 0) << "no limit let the run through";
}

}  // namespace
}  // namespace cli_test
