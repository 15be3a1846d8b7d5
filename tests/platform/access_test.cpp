/*
 * Checks that replace_file changes a file as a whole: on success the target holds the new bytes
 * and keeps its permission bits and symbolic link, and on failure the old contents stay. Each test
 * works in its own temporary directory, where counting the entries shows whether a stray file was
 * left behind. The last test covers making directories and asking whether they can be written to.
 */
#include "platform/access.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace {

namespace fs = std::filesystem;

class ReplaceFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    // Two random numbers keep test processes that run at the same time out of each other's
    // directories.
    dir = fs::temp_directory_path() / ("texmill-access-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(dir);
    file = dir / "texmill.cfg";
  }
  void TearDown() override {
    std::error_code ec;
    // The owner's rights are added back first, since entries cannot be removed from a directory
    // without them. The error_code forms keep a failed cleanup from throwing.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
  }
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // the caller goes on. Binary mode keeps "\r\n" as written.
  static void put(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
  static std::string get(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::size_t entries() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
  }
  fs::path dir, file;
};

TEST_F(ReplaceFile, WritesANewFile) {
  ASSERT_TRUE(platform::replace_file(file.string(), "new\r\n"));
  EXPECT_EQ(get(file), "new\r\n");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(ReplaceFile, KeepsPermissionBitsAndIgnoresLeftovers) {
  put(file, "old");
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // A file of this name may already exist, so the save must neither fail on it nor overwrite it.
  // The two entries expected below are the target and this leftover.
  put(dir / "texmill.cfg.new", "leftover of a crashed save");
  ASSERT_TRUE(platform::replace_file(file.string(), "new"));
  EXPECT_EQ(get(file), "new");
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(get(dir / "texmill.cfg.new"), "leftover of a crashed save");
  EXPECT_EQ(entries(), 2u);
}

TEST_F(ReplaceFile, FollowsASymbolicLink) {
  put(dir / "real.cfg", "old");
  fs::create_symlink(dir / "real.cfg", file);
  ASSERT_TRUE(platform::replace_file(file.string(), "new"));
  // Renaming a new file over the link's own path would replace the link and leave real.cfg old.
  EXPECT_TRUE(fs::is_symlink(file));
  EXPECT_EQ(get(dir / "real.cfg"), "new");
}

// A write that stops short (here: the file-size limit, as a full disk would)
// must leave the old file whole and no partial file beside it.
TEST_F(ReplaceFile, ShortWriteKeepsTheOldFile) {
  put(file, "old contents");
  struct rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Passing the limit raises SIGXFSZ, which ends the process by default. When it is ignored, the
  // write fails with an error instead.
  auto* old_handler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // Only the soft limit is lowered, so the saved one can be set again without privileges.
  small.rlim_cur = 8;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool ok = platform::replace_file(file.string(), std::string(4096, 'n'));
  // The limit holds for the whole process, so it is lifted before the expectations run and gtest
  // reports anything.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_FALSE(ok);
  EXPECT_EQ(get(file), "old contents");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(ReplaceFile, MissingDirectoryFails) {
  EXPECT_FALSE(platform::replace_file((dir / "gone" / "x.cfg").string(), "new"));
  EXPECT_FALSE(fs::exists(dir / "gone"));
  EXPECT_FALSE(platform::replace_file("", "new"));
}

TEST_F(ReplaceFile, MakeDirsAndDirWritable) {
  const fs::path deep = dir / "a" / "b" / "c";
  EXPECT_TRUE(platform::make_dirs(deep.string()));
  EXPECT_TRUE(fs::is_directory(deep));
  EXPECT_TRUE(platform::make_dirs(deep.string()));  // already there
  EXPECT_TRUE(platform::dir_writable(deep.string()));
  EXPECT_FALSE(platform::dir_writable((dir / "none").string()));
  put(dir / "plain", "x");
  EXPECT_FALSE(platform::make_dirs((dir / "plain" / "sub").string()));
}

}  // namespace
