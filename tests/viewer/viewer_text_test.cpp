// The viewer's file access: any line read straight from the index is the
// line a reading from the top gives, whatever the line ends and the size.
#include "viewer/viewer_text.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct TempFile {
  fs::path path = fs::temp_directory_path() /
                  ("texmill_viewer_text_" + std::to_string(::getpid()) + "_" + std::to_string(std::rand()));
  explicit TempFile(const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  ~TempFile() {
    std::error_code ec;
    fs::remove(path, ec);
  }
};

std::string rows(int n) {
  std::string bytes;
  for (int i = 0; i < n; ++i) bytes += "row " + std::to_string(i) + (i % 3 ? "\n" : "\r\n");
  return bytes;
}

// The background pass's hook, for one test.
struct BlockHook {
  explicit BlockHook(std::function<void(const std::atomic<bool>&)> hook) {
    viewer::ViewerText::before_background_block = std::move(hook);
  }
  ~BlockHook() { viewer::ViewerText::before_background_block = nullptr; }
};

std::vector<std::string> lines_from_the_top(viewer::ViewerText& text) {
  std::vector<std::string> lines(1);
  text.read_line(0, lines[0]);
  for (std::int64_t i = 1; i <= text.last(); ++i) {
    lines.emplace_back();
    text.read_next(lines.back());
  }
  return lines;
}

TEST(ViewerText, EveryLineReadDirectlyIsTheLineReadInTurn) {
  const std::string long_line(1200, 'L');
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> expected;  // empty: only compare the two readings
  };
  std::string many;
  for (int i = 0; i < 5000; ++i) many += std::to_string(i) + (i % 2 ? "\r\n" : "\n");
  const Case cases[] = {
      {"CR LF", "one\r\ntwo\r\n\r\nthree", {"one\n", "two\n", "\n", "three"}},
      {"Ctrl-Z", "a\nb\x1a" "after\n", {"a\n", "b"}},
      {"a long line in pieces", long_line + "\nz\n",
       {std::string(514, 'L'), std::string(514, 'L'), std::string(172, 'L') + "\n", "z\n"}},
      {"last line without newline", "x\ny", {"x\n", "y"}},
      {"empty", "", {""}},
      {"many lines", many, {}},
  };
  for (const Case& c : cases) {
    TempFile file(c.bytes);
    viewer::ViewerText text;
    ASSERT_TRUE(text.open(file.path.string())) << c.what;
    ASSERT_EQ(text.build_index([] { return false; }), viewer::ViewerText::Index::done);
    const std::vector<std::string> in_turn = lines_from_the_top(text);
    if (!c.expected.empty()) {
      EXPECT_EQ(in_turn, c.expected) << c.what;
    }
    std::string line;
    for (std::int64_t i = text.last(); i >= 0; --i) {
      text.read_line(i, line);
      ASSERT_EQ(line, in_turn[std::size_t(i)]) << c.what << " line " << i;
    }
  }
}

// The index built as far as asked: the first lines read before the rest of
// the file is, a cancelled pass goes on where it stopped, and the lines and
// their number are those of one whole pass.
TEST(ViewerText, TheIndexGrowsAsFarAsItIsNeeded) {
  TempFile file(rows(200000));
  viewer::ViewerText whole;
  ASSERT_TRUE(whole.open(file.path.string()));
  ASSERT_EQ(whole.build_index([] { return false; }), viewer::ViewerText::Index::done);
  ASSERT_EQ(whole.last(), 199999);

  viewer::ViewerText text;
  ASSERT_TRUE(text.open(file.path.string()));
  ASSERT_EQ(text.index_to(21, [] { return false; }), viewer::ViewerText::Index::done);
  EXPECT_FALSE(text.indexed());
  EXPECT_GE(text.last(), 21);
  EXPECT_LT(text.last(), 199999);
  std::string line, expected;
  for (std::int64_t i = 0; i <= 21; ++i) {
    text.read_line(i, line);
    whole.read_line(i, expected);
    ASSERT_EQ(line, expected) << i;
  }
  int blocks = 0;
  EXPECT_EQ(text.index_to(-1, [&] { return ++blocks == 2; }), viewer::ViewerText::Index::cancelled);
  EXPECT_FALSE(text.indexed());
  ASSERT_EQ(text.build_index([] { return false; }), viewer::ViewerText::Index::done);
  EXPECT_TRUE(text.indexed());
  EXPECT_EQ(text.last(), whole.last());
  for (std::int64_t i = text.last(); i >= 0; i -= 997) {
    text.read_line(i, line);
    whole.read_line(i, expected);
    ASSERT_EQ(line, expected) << i;
  }
  text.read_line(text.last(), line);
  EXPECT_EQ(line, "row 199999\n");
}

// The rest of the index on a thread of its own: the first lines read while
// it runs are right, the number of lines known only grows, and the whole
// index is that of a pass on this thread.
TEST(ViewerText, TheBackgroundPassBuildsTheSameIndex) {
  TempFile file(rows(200000));
  viewer::ViewerText whole;
  ASSERT_TRUE(whole.open(file.path.string()));
  ASSERT_EQ(whole.build_index([] { return false; }), viewer::ViewerText::Index::done);

  viewer::ViewerText text;
  ASSERT_TRUE(text.open(file.path.string()));
  ASSERT_EQ(text.index_to(21, [] { return false; }), viewer::ViewerText::Index::done);
  text.index_in_background();
  std::string line, expected;
  std::int64_t known = text.last();
  for (int round = 0; round < 20 && !text.indexed(); ++round) {
    for (std::int64_t i = 0; i <= 21; ++i) {
      text.read_line(i, line);
      whole.read_line(i, expected);
      ASSERT_EQ(line, expected) << i;
    }
    ASSERT_GE(text.last(), known);
    known = text.last();
  }
  ASSERT_EQ(text.build_index([] { return false; }), viewer::ViewerText::Index::done);
  EXPECT_TRUE(text.indexed());
  ASSERT_EQ(text.last(), whole.last());
  for (std::int64_t i = text.last(); i >= 0; i -= 991) {
    text.read_line(i, line);
    whole.read_line(i, expected);
    ASSERT_EQ(line, expected) << i;
  }
}

// A wait for the background pass that is given up leaves the pass going;
// closing the file stops a pass that is held before its next block.
TEST(ViewerText, AWaitGivenUpLeavesThePassAndCloseStopsIt) {
  TempFile file(rows(200000));
  std::atomic<bool> released{false}, saw_closing{false};
  const BlockHook hold([&](const std::atomic<bool>& closing) {
    while (!released && !closing) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (closing) saw_closing = true;
  });
  viewer::ViewerText text;
  ASSERT_TRUE(text.open(file.path.string()));
  ASSERT_EQ(text.index_to(21, [] { return false; }), viewer::ViewerText::Index::done);
  text.index_in_background();
  int asked = 0;
  EXPECT_EQ(text.build_index([&] { return ++asked == 2; }), viewer::ViewerText::Index::cancelled);
  EXPECT_FALSE(text.indexed());
  released = true;
  ASSERT_EQ(text.build_index([] { return false; }), viewer::ViewerText::Index::done);
  EXPECT_EQ(text.last(), 199999);
  EXPECT_FALSE(saw_closing);

  released = false;
  ASSERT_TRUE(text.open(file.path.string()));  // closes the first, opens anew
  ASSERT_EQ(text.index_to(21, [] { return false; }), viewer::ViewerText::Index::done);
  text.index_in_background();
  text.close();
  EXPECT_TRUE(saw_closing);
  EXPECT_FALSE(text.indexed());
}

// More lines than the table of old held (2^24): the last one is there.
TEST(ViewerText, TheLastOfSeventeenMillionLinesCanBeRead) {
  const std::int64_t n = (std::int64_t(1) << 24) + 5;
  TempFile file(std::string(std::size_t(n - 1), '\n') + "the end");
  viewer::ViewerText text;
  ASSERT_TRUE(text.open(file.path.string()));
  ASSERT_EQ(text.build_index([] { return false; }), viewer::ViewerText::Index::done);
  EXPECT_EQ(text.last(), n - 1);
  std::string line;
  text.read_line(n - 1, line);
  EXPECT_EQ(line, "the end");
  text.read_line(n - 2, line);
  EXPECT_EQ(line, "\n");
}

}  // namespace
