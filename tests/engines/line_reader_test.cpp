#include "engines/line_reader.h"
#include "engines/newlines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_helpers.h"
#include "platform/fileops.h"

using namespace textproc;

namespace {

std::vector<std::string> read_lines(const std::string& bytes, std::size_t max_chars,
                                    std::int64_t* mark = nullptr) {
  engine_test::TempDir dir;
  std::string path = dir.file("in.txt");
  engine_test::write_file(path, bytes);
  int err = 0;
  platform::fileops::File f = platform::fileops::open_read(path, err);
  EXPECT_TRUE(f.is_open());
  LineReader reader(f, max_chars);
  std::vector<std::string> lines;
  std::string_view line;
  while (reader.next(line)) lines.emplace_back(line);
  EXPECT_FALSE(reader.failed());
  if (mark) *mark = reader.eof_mark_offset();
  return lines;
}

using Lines = std::vector<std::string>;

// The counters run 32 and 16 bytes at a time and sum every 255 rounds:
// newlines at the edges of each step and of each round, in stretches of
// many lengths, are each counted once.
TEST(CountNewlines, CountsEveryNewlineWhateverTheLengthAndPlace) {
  for (std::size_t len : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u, 63u, 64u, 65u, 8160u, 8161u,
                          16320u, 16353u, 100000u}) {
    std::string text(len, 'x');
    std::size_t expected = 0;
    for (std::size_t i = 0; i < len; ++i)
      if (i % 31 == 0 || i % 32 == 31 || i % 16 == 0 || i + 1 == len) text[i] = '\n';
    for (char c : text) expected += c == '\n';
    EXPECT_EQ(count_newlines(text.data(), text.size()), expected) << len;
    const std::string all(len, '\n');
    EXPECT_EQ(count_newlines(all.data(), all.size()), len) << "all newlines, " << len;
    if (len > 3) {
      EXPECT_EQ(count_newlines(all.data() + 3, len - 3), len - 3) << "unaligned " << len;
    }
  }
}

// A run of short lines ends just past a newline, holds at most the lines
// asked for, and no line in it is longer than short_line bytes; it stops
// where a window of 256 bytes has no newline.
TEST(SkipShortLines, PassesOnlyLinesItCanVouchFor) {
  auto lines_of = [](std::initializer_list<std::size_t> lengths) {
    std::string s;
    for (std::size_t len : lengths) s += std::string(len - 1, 'x') + "\n";
    return s;
  };
  std::string many;
  for (int i = 0; i < 1000; ++i) many += std::string(std::size_t(i % 40), 'y') + "\n";
  const std::size_t in_whole_windows = count_newlines(many.data(), many.size() / 256 * 256);
  struct Case {
    const char* what;
    std::string text;
    std::size_t lines;  // asked for
    std::size_t want_lines;
  } const cases[] = {
      {"less than a window", lines_of({10, 20, 30}), 100, 0},
      {"as many lines as asked", many, 17, 17},
      {"one line asked", many, 1, 1},
      {"all but the part window at the end", many, 100000, in_whole_windows},
      {"a line of 300 bytes", lines_of({10, 300, 10, 10}) + std::string(600, 'z'), 100, 4},
      {"two windows vouch for 511 bytes", lines_of({1, 511, 1}) + std::string(600, 'z'), 100, 3},
      {"but not for 512", lines_of({1, 512, 1}) + std::string(600, 'z'), 100, 1},
      {"a window without a newline", lines_of({600, 1, 1}) + std::string(600, 'z'), 100, 0},
      {"all newlines", std::string(5000, '\n'), 4321, 4321},
  };
  for (const Case& c : cases) {
    const ShortLines run = skip_short_lines(c.text.data(), c.text.size(), c.lines);
    EXPECT_EQ(run.lines, c.want_lines) << c.what;
    ASSERT_LE(run.bytes, c.text.size()) << c.what;
    EXPECT_EQ(count_newlines(c.text.data(), run.bytes), run.lines) << c.what;
    if (run.bytes > 0) {
      EXPECT_EQ(c.text[run.bytes - 1], '\n') << c.what;
    }
    std::size_t line_start = 0;
    for (std::size_t i = 0; i < run.bytes; ++i)
      if (c.text[i] == '\n') {
        EXPECT_LE(i + 1 - line_start, short_line) << c.what;
        line_start = i + 1;
      }
  }
}

TEST(LineReader, TextModeTable) {
  struct Case {
    const char* what;
    std::string bytes;
    std::size_t max;
    Lines expected;
  };
  const Case cases[] = {
      {"empty file", "", 10, {}},
      {"CR LF becomes one newline", "ab\r\ncd\r\n", 10, {"ab\n", "cd\n"}},
      {"lone CR stays", "a\rb\n", 10, {"a\rb\n"}},
      {"CR CR LF", "a\r\r\n", 10, {"a\r\n"}},
      {"last line without newline", "ab\ncd", 10, {"ab\n", "cd"}},
      {"Ctrl-Z ends the input", "ab\ncd\x1a" "ef\n", 10, {"ab\n", "cd"}},
      {"Ctrl-Z at the start", "\x1a" "ab\n", 10, {}},
      {"a line of max characters with its newline is one line", "abcd\n", 5, {"abcd\n"}},
      {"one more: pieces of max characters", "abcde\n", 5, {"abcde", "\n"}},
      {"long line in pieces", "abcdefghijkl\n", 5, {"abcde", "fghij", "kl\n"}},
      {"CR LF counts one character at the limit", "abcd\r\n", 5, {"abcd\n"}},
      {"CR LF right after a full piece", "abcde\r\nx", 5, {"abcde", "\n", "x"}},
      {"NUL bytes are ordinary", std::string("a\0b\n", 4), 10, {std::string("a\0b\n", 4)}},
  };
  for (const auto& c : cases) EXPECT_EQ(read_lines(c.bytes, c.max), c.expected) << c.what;
}

// The newline a transform adds to a piece or to an unterminated last line
// must match the file: a piece goes with its own line's end, a last line
// without one with the line before it.
TEST(LineReader, EveryPieceKnowsTheLineEndItGoesWith) {
  struct Case {
    const char* what;
    std::string bytes;
    std::size_t max;
    std::vector<bool> cr_lf;  // per line or piece handed out
  };
  const Case cases[] = {
      {"pieces of a CR LF line", "abcdefgh\r\n", 5, {true, true}},
      {"pieces of an LF line", "abcdefgh\n", 5, {false, false}},
      {"CR LF right after a full piece", "abcde\r\nx", 5, {true, true, true}},
      {"last line without an end after CR LF", "ab\r\ncd", 10, {true, true}},
      {"last line without an end after LF", "ab\ncd", 10, {false, false}},
      {"each piece follows its own line", "ab\r\ncdefgh\nijklmn\r\n", 3,
       {true, false, false, false, true, true, true}},
      {"a file without any line end", "abcdefgh", 5, {false, false}},
  };
  for (const auto& c : cases) {
    engine_test::TempDir dir;
    engine_test::write_file(dir.file("in.txt"), c.bytes);
    int err = 0;
    platform::fileops::File f = platform::fileops::open_read(dir.file("in.txt"), err);
    LineReader reader(f, c.max);
    std::vector<bool> seen;
    std::string_view line;
    while (reader.next(line)) seen.push_back(reader.ended_in_cr_lf());
    EXPECT_EQ(seen, c.cr_lf) << c.what;
  }
}

TEST(LineReader, APieceFarFromItsLineEndTakesTheStyleOfTheLineBefore) {
  // A CR LF line several blocks long: pieces whose end is not yet read go
  // with the line before, the nearer ones with the CR LF that ends them.
  const std::string bytes = "x\r\n" + std::string(3 * LineReader::block_size, 'a') + "\r\n";
  engine_test::TempDir dir;
  engine_test::write_file(dir.file("in.txt"), bytes);
  int err = 0;
  platform::fileops::File f = platform::fileops::open_read(dir.file("in.txt"), err);
  LineReader reader(f, 100);
  std::string_view line;
  ASSERT_TRUE(reader.next(line));
  EXPECT_TRUE(reader.ended_in_cr_lf());
  std::size_t pieces = 0, cr_lf = 0;
  while (reader.next(line)) {
    ++pieces;
    if (reader.ended_in_cr_lf()) ++cr_lf;
  }
  EXPECT_GT(pieces, 3 * LineReader::block_size / 100);
  EXPECT_EQ(cr_lf, pieces);
}

TEST(LineReader, LinesAcrossBlockBoundariesArriveWhole) {
  // Lines of varied length over several blocks, with CR LF pairs split
  // between two reads.
  std::string bytes, expected_joined;
  for (int i = 0; bytes.size() < 3 * LineReader::block_size; ++i) {
    std::string body(std::size_t(i % 97), char('a' + i % 26));
    bytes += body + (i % 3 ? "\r\n" : "\n");
    expected_joined += body + "\n";
  }
  Lines lines = read_lines(bytes, 513);
  std::string joined;
  for (const auto& l : lines) {
    ASSERT_EQ(l.back(), '\n');
    ASSERT_EQ(l.find('\n'), l.size() - 1);
    joined += l;
  }
  EXPECT_EQ(joined, expected_joined);
}

TEST(LineReader, ReportsWhereTheCtrlZMarkWas) {
  std::int64_t mark = 0;
  read_lines("abc\x1a" "def", 10, &mark);
  EXPECT_EQ(mark, 3);
  read_lines("abc\n", 10, &mark);
  EXPECT_EQ(mark, -1);
}

}  // namespace
