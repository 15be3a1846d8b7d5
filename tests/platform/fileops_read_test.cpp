// The one way every reader opens a file from outside: never waiting on a
// FIFO, and taking only a regular file (or a pipe where one is asked for).
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/fileops.h"
#include "support/special_files.h"
#include "temp_tree.h"

namespace {

namespace fo = platform::fileops;

TEST(OpenRead, TakesARegularFileAndRefusesTheRestAtOnce) {
  TempTree t;
  t.file("plain.txt", "text");
  int err = -1;
  std::FILE* stream = fo::open_read_stream(t.path("plain.txt"), err);
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(err, 0);
  char buf[8] = {};
  EXPECT_EQ(std::fread(buf, 1, sizeof buf, stream), 4u);
  std::fclose(stream);

  special_files::SpecialFiles special;
  ASSERT_TRUE(special.made());
  for (const std::string& path : special.all()) {
    EXPECT_EQ(fo::open_read_stream(path, err), nullptr) << path;
    EXPECT_NE(err, 0) << path;
    EXPECT_FALSE(fo::open_read(path, err).is_open()) << path;
  }
  fo::open_read(special.path("directory"), err);
  EXPECT_EQ(err, EISDIR);
  fo::open_read(t.path("missing"), err);
  EXPECT_EQ(err, ENOENT);
}

// Where a pipe is asked for, a FIFO that no writer holds reads as empty at
// once instead of waiting for one; a directory stays refused.
TEST(OpenRead, APipeWhereAskedForNeverWaitsForAWriter) {
  special_files::SpecialFiles special;
  ASSERT_TRUE(special.made());
  int err = -1;
  fo::File fifo = fo::open_read(special.path("fifo"), err, fo::Accept::regular_or_pipe);
  ASSERT_TRUE(fifo.is_open()) << fo::error_text(err);
  char c = 0;
  EXPECT_EQ(fifo.read(&c, 1), 0);
  EXPECT_FALSE(
      fo::open_read(special.path("directory"), err, fo::Accept::regular_or_pipe).is_open());
}

}  // namespace
