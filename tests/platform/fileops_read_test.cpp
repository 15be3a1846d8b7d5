// The one way every reader opens a file from outside: never waiting on a
// FIFO, and taking only a regular file (or a pipe where one is asked for).
// Beside it, the one file the platform copies by itself: a backup.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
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

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The report file: appended to or emptied only once the open has shown it
// is a regular file (or a link to one); a FIFO, with or without a reader,
// and a directory are refused at once and nothing is written into them.
TEST(OpenReport, TakesOnlyARegularFileAndEmptiesItOnlyThen) {
  TempTree t;
  t.file("old.txt", "old\n");
  std::filesystem::create_symlink(t.path("old.txt"), t.path("link to old"));
  struct Case {
    const char* name;
    bool append;
    const char* after;  // old.txt's bytes after "new\n" was written through the name
  };
  const Case cases[] = {
      {"old.txt", true, "old\nnew\n"},
      {"old.txt", false, "new\n"},
      {"link to old", true, "new\nnew\n"},  // the last case left "new\n"
  };
  for (const Case& c : cases) {
    int err = -1;
    std::FILE* f = fo::open_report_stream(t.path(c.name), c.append, err);
    ASSERT_NE(f, nullptr) << c.name << ": " << fo::error_text(err);
    std::fputs("new\n", f);
    EXPECT_EQ(std::fclose(f), 0);
    EXPECT_EQ(contents(t.path("old.txt")), c.after) << c.name << " append " << c.append;
  }
  int err = -1;
  std::FILE* fresh = fo::open_report_stream(t.path("fresh.txt"), false, err);
  ASSERT_NE(fresh, nullptr);
  std::fclose(fresh);
  EXPECT_TRUE(std::filesystem::is_regular_file(t.path("fresh.txt")));

  special_files::SpecialFiles special;
  ASSERT_TRUE(special.made());
  // A reader on the FIFO: an open for writing would succeed and write into it.
  const int reader = ::open(special.path("fifo").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  for (bool with_reader : {true, false}) {
    if (!with_reader) ::close(reader);
    for (const std::string& path : special.all())
      for (bool append : {true, false}) {
        EXPECT_EQ(fo::open_report_stream(path, append, err), nullptr) << path;
        EXPECT_NE(err, 0) << path;
      }
    if (with_reader) {
      char c = 0;
      EXPECT_LT(::read(reader, &c, 1), 1) << "written into the FIFO";
    }
  }
  fo::open_report_stream(special.path("directory"), false, err);
  EXPECT_EQ(err, EISDIR);
}

// A backup's fresh copy is guarded like an output's temporary while it waits
// for its rename (a fatal signal then removes it), and is gone afterwards,
// whether the rename went ahead or failed; the old backup stays on failure.
int guarded_at_backup = -1;
int fail_backup_with = 0;
int at_backup(const char* op, const std::string& path) {
  if (std::string(op) != "backup") return 0;
  guarded_at_backup = fo::guarded_temps();
  return std::filesystem::exists(path) ? fail_backup_with : ENOENT;
}

TEST(KeepBackup, TheFreshCopyIsGuardedUntilItsRename) {
  for (int fault : {0, EIO}) {
    TempTree t;
    t.file("a.txt", "new");
    t.file("a.txt~", "old");
    const int before = fo::guarded_temps();
    fail_backup_with = fault;
    fo::set_output_fault(at_backup);
    EXPECT_EQ(fo::keep_backup(t.path("a.txt"), t.path("a.txt~")), fault);
    fo::set_output_fault(nullptr);
    EXPECT_EQ(guarded_at_backup, before + 1) << fault;
    EXPECT_EQ(fo::guarded_temps(), before) << fault;
    std::ifstream backup(t.path("a.txt~"));
    std::stringstream kept;
    kept << backup.rdbuf();
    EXPECT_EQ(kept.str(), fault ? "old" : "new");
    int names = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(t.root())) ++names;
    EXPECT_EQ(names, 2) << fault;  // a.txt and a.txt~, no fresh copy left
  }
}

}  // namespace
