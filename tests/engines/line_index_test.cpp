#include "engines/line_index.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include <string>
#include <vector>

#include "engine_helpers.h"

using textproc::LineIndex;

namespace {

// Where the viewer's lines begin, read one character at a time as DOS text
// mode reads them: the rule the index must agree with.
std::vector<std::int64_t> reference_starts(const std::string& bytes) {
  std::vector<std::int64_t> starts;
  std::size_t at = 0, end = bytes.find('\x1a');
  if (end == std::string::npos) end = bytes.size();
  while (at < end) {
    starts.push_back(std::int64_t(at));
    std::size_t chars = 0;
    while (chars < LineIndex::max_piece && at < end) {
      char c = bytes[at++];
      if (c == '\r' && at < end && bytes[at] == '\n') c = bytes[at++];
      ++chars;
      if (c == '\n') break;
    }
  }
  return starts;
}

LineIndex index_of(const std::string& bytes, std::size_t chunk) {
  LineIndex index;
  for (std::size_t at = 0; at < bytes.size(); at += chunk)
    if (!index.feed(bytes.data() + at, std::min(chunk, bytes.size() - at))) break;
  index.finish();
  return index;
}

void expect_agrees(const std::string& bytes, const std::string& what) {
  const std::vector<std::int64_t> ref = reference_starts(bytes);
  for (std::size_t chunk : {std::size_t(1), std::size_t(2), std::size_t(7), std::size_t(513),
                            std::size_t(4096), bytes.size() + 1}) {
    const LineIndex index = index_of(bytes, chunk);
    ASSERT_EQ(index.lines(), ref.empty() ? 1 : std::int64_t(ref.size())) << what << " chunk " << chunk;
    for (std::int64_t i = 0; i < std::int64_t(ref.size()); ++i) {
      const LineIndex::Start s = index.start_of(i);
      ASSERT_LE(s.line, i) << what;
      ASSERT_LT(i - s.line, index.stride()) << what;
      ASSERT_EQ(s.offset, ref[std::size_t(s.line)]) << what << " line " << i << " chunk " << chunk;
    }
  }
}

}  // namespace

TEST(LineIndex, AgreesWithTheCharacterReader) {
  const std::string piece(LineIndex::max_piece, 'x');
  const std::string almost(LineIndex::max_piece - 1, 'y');
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"one line without newline", "last line"},
      {"lines, the last without newline", "a\nbb\n\nccc"},
      {"CR LF is one newline", "a\r\nb\r\n\r\nc\r\n"},
      {"a lone CR is a character", "a\rb\n\r\rc\r"},
      {"CR CR LF", "a\r\r\nb\n"},
      {"Ctrl-Z ends the file", "one\ntwo\x1athree\nfour\n"},
      {"Ctrl-Z after a CR", "one\r\x1a\n"},
      {"Ctrl-Z first", "\x1a\nabc\n"},
      {"a line of exactly one piece", almost + "\n" + "next\n"},
      {"CR LF closing a full piece", almost + "\r\n" + "next\n"},
      {"a line one longer than a piece", piece + "\n" + "next\n"},
      {"a CR filling a piece", almost + "\rz\n"},
      {"a very long line", std::string(5 * LineIndex::max_piece + 3, 'w') + "\r\nend"},
      {"long lines with CR LF", piece + almost + "\r\n" + piece + "\r\r\n"},
  };
  for (const Case& c : cases) expect_agrees(c.bytes, c.what);

  // Many short lines: the table thins out and still finds every line.
  std::string many;
  for (int i = 0; i < 300000; ++i) many += i % 3 ? "line\r\n" : "\n";
  expect_agrees(many, "many lines");
}

// Runs of short lines are passed without looking at each: lines of every
// length about the 256-byte windows, the 511 bytes two windows vouch for and
// the piece, CR LF and lone CRs among them, land where the reader puts them.
TEST(LineIndex, LinesOfEveryLengthAboutTheWindowsAgree) {
  std::string mixed;
  std::uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
  for (int i = 0; i < 4000; ++i) {
    const std::size_t len = i % 5 == 0 ? 240 + next() % 300 : next() % 70;
    std::string line(len, 'a' + char(i % 26));
    if (len > 3 && next() % 7 == 0) line[next() % len] = '\r';
    mixed += line + (next() % 3 == 0 ? "\r\n" : "\n");
  }
  expect_agrees(mixed, "mixed lengths");
  for (std::size_t len : {255u, 256u, 257u, 510u, 511u, 512u, 513u, 514u, 515u}) {
    std::string same;
    for (int i = 0; i < 40; ++i) same += std::string(len - 1, 'x') + "\n";
    expect_agrees(same, "lines of " + std::to_string(len) + " bytes");
  }
}

TEST(LineIndex, CountsFarMoreLinesThanSixteenMillionInLittleMemory) {
  const std::string block(1 << 20, '\n');
  LineIndex index;
  const int blocks = 40;
  for (int i = 0; i < blocks; ++i) ASSERT_TRUE(index.feed(block.data(), block.size()));
  index.finish();
  const std::int64_t lines = std::int64_t(blocks) << 20;
  EXPECT_EQ(index.lines(), lines);
  const LineIndex::Start last = index.start_of(lines - 1);
  EXPECT_EQ(last.offset, last.line);  // one byte a line
  EXPECT_LT(lines - 1 - last.line, index.stride());
  EXPECT_LE(lines / index.stride(), std::int64_t(LineIndex::max_checkpoints));
}

TEST(LineIndex, BuildReadsTheFileAndCanBeCancelled) {
  engine_test::TempDir dir;
  std::string text;
  for (int i = 0; i < 100000; ++i) text += "some text of a line\n";
  engine_test::write_file(dir.file("t"), text);
  LineIndex index;
  EXPECT_EQ(index.build(dir.file("t"), [] { return false; }), LineIndex::Result::done);
  EXPECT_EQ(index.lines(), 100000);
  EXPECT_EQ(index.build(dir.file("t"), [] { return true; }), LineIndex::Result::cancelled);
  EXPECT_EQ(index.build(dir.file("missing"), [] { return false; }), LineIndex::Result::read_error);
}

// Out of memory is said (the viewer shows error 12), never a silent stop:
// a child whose address space is full but for a little asks for an index.
TEST(LineIndex, TooLittleMemoryIsReportedAsSuch) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "a sanitizer's shadow memory does not fit under an address-space limit";
#endif
  engine_test::TempDir dir;
  engine_test::write_file(dir.file("t"), std::string(100000, '\n'));
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    long vm_kb = 0;
    std::ifstream status("/proc/self/status");
    for (std::string key; status >> key;)
      if (key == "VmSize:") status >> vm_kb;
    const rlim_t room = rlim_t(vm_kb + 4096) * 1024;
    struct rlimit lim {room, room};
    setrlimit(RLIMIT_AS, &lim);
    // Every byte the limit leaves is taken, but for one small piece for
    // the build's own little needs.
    static void* taken[1 << 16];
    std::size_t n = 0;
    while (n < std::size(taken) && (taken[n] = std::malloc(16 * 1024)) != nullptr) ++n;
    if (n > 0) std::free(taken[--n]);
    LineIndex index;
    const LineIndex::Result r = index.build(dir.file("t"), [] { return false; });
    _exit(r == LineIndex::Result::no_memory ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}
