// The whole program over a folder too big for the memory left, in a child
// whose address space may grow only by a margin, from nothing to plenty:
// whatever the margin, it ends by itself, either through Alt-X (a short file
// list said so and the screen went on) or at once with the terminal given
// back (memory ran out before the screen could run) - never by a shortage
// that escapes it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <new>
#include <string>
#include <vector>

#include "platform/keycodes.h"
#include "support/memory_limit.h"
#include "support/program_fixture.h"

namespace {

using testsupport::ProgramEnd;

class MemoryShortage : public testsupport::ProgramTest {};

TEST_F(MemoryShortage, TheProgramEndsByItselfWhateverTheMargin) {
  if (!memory_limit::usable) GTEST_SKIP() << "AddressSanitizer reserves address space of its own";
  for (int i = 0; i < 5000; ++i) {
    const std::string name = work + "/a rather long name for a file " + std::to_string(i);
    ::close(::open(name.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
  }
  enum { quit = 0, ended_short = 1, escaped = 2, other = 3 };
  int quits = 0, short_ends = 0;
  // Until a few runs have gone through: the first short in the file list, later whole.
  for (long long margin = 0; margin <= (24ll << 20) && quits < 6; margin += 128 << 10) {
    const memory_limit::ChildEnd end = memory_limit::run_limited(margin, [this](std::string& said) {
      ProgramEnd e;
      {
        std::vector<char> room(1 << 20, 1);  // given back before the outcome is read
        // The file list (an error window first, where memory ran out), then Alt-X.
        term.feed({key::right, key::enter, key::enter, key::esc, key::esc, key::alt_x});
        try {
          e = run();
        } catch (const std::bad_alloc&) {
          return int(escaped);
        }
      }
      if (e.kind != ProgramEnd::exited || term.is_open()) {
        said = e.kind == ProgramEnd::exited ? "the terminal was not given back" : "it waited for a key";
        said += " with the screen\n" + screen_text();
        return int(other);
      }
      return e.exit_code == 0 ? int(quit) : e.exit_code == 1 ? int(ended_short) : int(other);
    });
    ASSERT_TRUE(end.exited) << "killed by signal " << end.status << " with " << margin << " to spare";
    if (end.status == memory_limit::harness_short) continue;
    ASSERT_NE(end.status, int(escaped)) << "a shortage escaped the program with " << margin << " to spare";
    ASSERT_NE(end.status, int(other)) << margin << ": " << end.said;
    (end.status == quit ? quits : short_ends)++;
  }
  EXPECT_GT(short_ends, 0) << "no margin ran the start-up short";
  EXPECT_GT(quits, 0) << "no margin let the program run";
}

}  // namespace
