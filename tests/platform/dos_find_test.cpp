/*
 * Checks how a DOS style search lists a Unix directory tree. The fixture maps C: onto a tree with
 * regular files, links, directories, a pipe and a socket, and collects the critical error codes,
 * so that a test can tell a search without matches from a drive that is not ready. The results are
 * compared as plain names with a slash after directories, in byte order, which puts capitals
 * before small letters.
 */
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/dos.h"
#include "temp_tree.h"

namespace dos = platform::dos;

namespace {

std::vector<std::string> names(const std::vector<dos::DirEntry>& entries) {
  std::vector<std::string> out;
  for (const auto& e : entries) out.push_back(e.name + (e.is_dir ? "/" : ""));
  return out;
}

// C: = the tree, holding every kind of directory entry.
class DosFind : public ::testing::Test {
 protected:
  void SetUp() override {
    t.dir("Sub/Deeper");
    t.file("notes.TXT", "12345");
    t.file("Other.txt");
    t.file("README");
    t.file(".hidden.txt");
    t.file("Sub/in.txt");
    std::filesystem::create_symlink(t.path("notes.TXT"), t.path("link.txt"));
    std::filesystem::create_symlink(t.path("absent"), t.path("dangling.txt"));
    std::filesystem::create_directory_symlink(t.path("Sub"), t.path("dirlink"));
    ASSERT_EQ(mkfifo(t.path("pipe.txt").c_str(), 0600), 0);
    make_socket(t.path("sock.txt"));
    map.set('C', t.root());
    dos::init(map, t.root());
    // The handler captures the fixture, so TearDown has to take it out again before the fixture is
    // gone.
    dos::set_critical_error_handler([this](int code) { codes.push_back(code); });
  }
  void TearDown() override {
    dos::set_critical_error_handler(nullptr);
    if (sock_ >= 0) close(sock_);
  }
  void make_socket(const std::string& path) {
    sock_ = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The address starts zeroed and the last byte is never copied to, so the path stays
    // terminated.
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    // Binding creates the directory entry that the searches must leave out.
    ASSERT_EQ(bind(sock_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  }

  TempTree t;
  platform::DriveMap map;
  std::vector<int> codes;
  int sock_ = -1;
};

TEST_F(DosFind, OrdinarySearchListsRegularFilesAndLinksToThem) {
  // As in DOS, *.* also matches names without a dot, such as README. The pipe, the socket, the
  // dangling link and the directories are left out.
  EXPECT_EQ(names(dos::find("*.*", dos::ordinary)),
            (std::vector<std::string>{".hidden.txt", "Other.txt", "README", "link.txt",
                                      "notes.TXT"}));
  auto txt = dos::find("*.TXT", dos::ordinary);
  EXPECT_EQ(names(txt),
            (std::vector<std::string>{".hidden.txt", "Other.txt", "link.txt", "notes.TXT"}));
  auto notes = std::find_if(txt.begin(), txt.end(), [](auto& e) { return e.name == "notes.TXT"; });
  EXPECT_EQ(notes->size, 5);
}

TEST_F(DosFind, DirectorySearchAddsDirectoriesButNoDotsAtTheDriveRoot) {
  // A link to a directory counts as a directory, while the pipe, the socket and the dangling link
  // stay out here too.
  EXPECT_EQ(names(dos::find("*.*", dos::directories)),
            (std::vector<std::string>{".hidden.txt", "Other.txt", "README", "Sub/", "dirlink/",
                                      "link.txt", "notes.TXT"}));
}

TEST_F(DosFind, SubdirectoryHasDotEntries) {
  ASSERT_TRUE(dos::change_dir("SUB"));
  EXPECT_EQ(names(dos::find("*.*", dos::directories)),
            (std::vector<std::string>{"./", "../", "Deeper/", "in.txt"}));
  // The dot entries belong to the directory search, so an ordinary one leaves them out.
  EXPECT_EQ(names(dos::find("*.*", dos::ordinary)), std::vector<std::string>{"in.txt"});
}

TEST_F(DosFind, PatternWithDirectoryOrDrive) {
  EXPECT_EQ(names(dos::find("\\SUB\\*.TXT", dos::ordinary)), std::vector<std::string>{"in.txt"});
  EXPECT_EQ(names(dos::find("C:README", dos::ordinary)), std::vector<std::string>{"README"});
  EXPECT_EQ(names(dos::find(t.path("Sub") + "/*.*", dos::ordinary)),
            std::vector<std::string>{"in.txt"});
  // A directory that does not exist gives an empty list and raises no critical error.
  EXPECT_TRUE(dos::find("NOWHERE\\*.*", dos::ordinary).empty());
  EXPECT_TRUE(codes.empty());
}

TEST_F(DosFind, UnmappedDriveIsNotReady) {
  EXPECT_TRUE(dos::find("Q:*.*", dos::directories).empty());
  // Q: has no mapping, so the list is empty as well, but the handler is called once, with code 2.
  EXPECT_EQ(codes, std::vector<int>{2});
}

}  // namespace
