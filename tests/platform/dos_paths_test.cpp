/*
 * Checks how DOS paths, drives and current directories are carried over to a real directory tree
 * on the host. The fixture builds a temporary tree, maps C:, D: and Z: to directories and starts
 * in home/Projects. The dos functions keep their state (map, current drive, one directory per
 * drive) outside the fixture, so SetUp has to call dos::init before a test uses them. After a step
 * the tests compare up to three views: the DOS directory, the process's working directory and the
 * critical error codes raised on the way.
 */
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "platform/dos.h"
#include "temp_tree.h"

namespace dos = platform::dos;

namespace {

// Drive numbers count from 0 for A:, so a bare 0 in the tests below means A:, which the fixture
// leaves unmapped.
constexpr int C = 2, D = 3, Z = 25;

// Asks the system rather than the dos functions, so a test notices when the two disagree. If
// getcwd fails the result is empty, which equals no expected path.
std::string cwd() {
  char buf[PATH_MAX];
  return getcwd(buf, sizeof buf) ? buf : "";
}

// C: = <tree>/home, D: = <tree>/data, Z: = "/".
class DosPaths : public ::testing::Test {
 protected:
  void SetUp() override {
    t.dir("home/Projects/Notes");
    t.dir("home/My Docs");
    // Data and DATA differ only in case, so the tree needs a case-sensitive file system. They let
    // the lookup test tell an exact match from a match by byte order.
    t.dir("home/Data");
    t.dir("home/DATA");
    t.dir("data/sub");
    t.file("home/Projects/Notes/readme.TXT");
    t.file("home/My Docs/\xC3\x9C" "ber.txt");  // "Über.txt"
    map.set('C', t.path("home"));
    map.set('D', t.path("data"));
    map.set('Z', "/");
    // The directories must exist and the map must be filled by now: init looks up the start
    // directory on a mapped drive, here C:.
    dos::init(map, t.path("home/Projects"));
    // The codes add up over a whole test and are not cleared between steps, so later expectations
    // include the earlier ones.
    dos::set_critical_error_handler([this](int code) { codes.push_back(code); });
  }
  // The handler holds a pointer to this fixture; left in place, it would outlive the object it
  // writes to.
  void TearDown() override { dos::set_critical_error_handler(nullptr); }

  TempTree t;
  platform::DriveMap map;
  std::vector<int> codes;
};

TEST_F(DosPaths, InitPlacesTheWorkingDirectoryOnItsDrive) {
  EXPECT_EQ(dos::current_drive(), C);
  // A drive's directory is kept without letter or leading backslash, so an empty string means the
  // root. Only current_dir_with_root puts the backslash in front.
  EXPECT_EQ(dos::current_dir(C), "Projects");
  EXPECT_EQ(dos::current_dir_with_root(), "\\Projects");
  EXPECT_EQ(dos::current_dir(D), "");
  EXPECT_EQ(dos::current_dir(0), "");  // unmapped
  EXPECT_EQ(dos::drive_limit(), 26);
  EXPECT_FALSE(dos::at_drive_root());
  EXPECT_EQ(cwd(), t.path("home/Projects"));
}

TEST_F(DosPaths, InitLocatesThroughALinkedDriveDirectory) {
  std::filesystem::create_directory_symlink(t.path("home"), t.path("link"));
  platform::DriveMap linked;
  linked.set('C', t.path("link"));
  linked.set('Z', "/");
  // The map names the link but the start directory is the real path. Compared as text they share
  // no drive prefix but Z:'s "/", so C: is found only if the link is resolved.
  dos::init(linked, t.path("home/Projects/Notes"));  // as getcwd() reports it
  EXPECT_EQ(dos::current_drive(), C);
  EXPECT_EQ(dos::current_dir(C), "Projects\\Notes");
}

TEST_F(DosPaths, HostPathResolvesCaseAndKeepsMissingSpelling) {
  struct Case {
    const char* dos;
    const char* host;  // below the tree
  };
  // Each component is looked up in turn. For "..\..\..\projects" the first ".." goes from
  // C:\Projects to the root, the other two stay there, and "projects" is then found as Projects.
  // For "\data" neither name is exact, and DATA wins because 'A' (65) sorts before 'a' (97).
  const Case cases[] = {
      {"C:\\PROJECTS\\NOTES\\README.TXT", "home/Projects/Notes/readme.TXT"},
      {"c:\\projects\\notes", "home/Projects/Notes"},
      {"NOTES\\README.TXT", "home/Projects/Notes/readme.TXT"},  // relative to C:'s dir
      {"C:NOTES", "home/Projects/Notes"},
      {"\\MY DOCS\\\xC3\x9C" "BER.TXT", "home/My Docs/\xC3\x9C" "ber.txt"},
      {"\\my docs\\\xC3\xBC" "ber.TXT", "home/My Docs/\xC3\x9C" "ber.txt"},
      {"\\Data", "home/Data"},         // exact beats the other case
      {"\\data", "home/DATA"},         // else the first name in byte order
      {"\\PROJECTS\\Missing\\New.TXT", "home/Projects/Missing/New.TXT"},
      {"..\\..\\..\\projects", "home/Projects"},  // never above the root
      {"NOTES/README.TXT", "home/Projects/Notes/readme.TXT"},  // '/' separates too
      {"C:/PROJECTS/NOTES/README.TXT", "home/Projects/Notes/readme.TXT"},  // from the root
      {"c:/notes", "home/notes"},  // not C:'s current directory
      {"C:/", "home"},
      {"D:SUB", "data/sub"},
      {"D:\\SUB\\..\\SUB\\.\\x", "data/sub/x"},
      {"C:", "home/Projects"},
      {"C:\\", "home"},
      {"\\PROJECTS   \\NOTES\\NEW.TXT   ", "home/Projects/Notes/NEW.TXT"},  // padding blanks
      {"\\MY DOCS", "home/My Docs"},  // inner blanks are part of the name
  };
  for (const Case& c : cases) EXPECT_EQ(dos::host_path(c.dos), t.path(c.host)) << c.dos;
  // An unmapped drive gives an empty path here; raising the error is left to host_path_checked.
  EXPECT_EQ(dos::host_path("Q:\\X"), "");
  EXPECT_TRUE(codes.empty());  // translation alone raises nothing
}

TEST_F(DosPaths, UnixPathIsAPathOnTheDriveThatHoldsIt) {
  EXPECT_EQ(dos::host_path("/tmp"), "/tmp");
  // No mapped directory but "/" contains /usr, so it falls to Z:. A path inside the tree also lies
  // below "/", yet the closer drive gets it.
  EXPECT_EQ(dos::drive_of_path("/usr"), Z);
  EXPECT_EQ(dos::drive_of_path(t.path("data/sub")), D);
  EXPECT_EQ(dos::drive_of_path("D:X"), D);
  EXPECT_EQ(dos::drive_of_path("X.TXT"), C);
  // Components of a Unix path are matched without regard to case as well.
  EXPECT_EQ(dos::host_path(t.path("HOME/projects")), t.path("home/Projects"));
}

TEST_F(DosPaths, HostPathCheckedReportsUnmappedDrive) {
  EXPECT_FALSE(dos::host_path_checked("Q:\\X"));
  EXPECT_EQ(codes, std::vector<int>{2});
  EXPECT_EQ(dos::host_path_checked("D:\\SUB"), t.path("data/sub"));
}

TEST_F(DosPaths, DosPathOfShowsDriveAndHostCase) {
  EXPECT_EQ(dos::dos_path_of(t.path("home/Projects/Notes")), "C:\\Projects\\Notes");
  // The root keeps its backslash, while a trailing slash on a deeper directory, as in the next
  // case, is dropped.
  EXPECT_EQ(dos::dos_path_of(t.path("home")), "C:\\");
  EXPECT_EQ(dos::dos_path_of(t.path("data/sub/")), "D:\\sub");
  EXPECT_EQ(dos::dos_path_of("/usr/lib"), "Z:\\usr\\lib");
  EXPECT_EQ(dos::dos_path_of("Notes"), "C:\\Projects\\Notes");  // relative to the cwd
}

TEST_F(DosPaths, ChangeDirFollowsDosRules) {
  EXPECT_TRUE(dos::change_dir("NOTES"));
  // The stored directory takes the host's spelling, not the one typed.
  EXPECT_EQ(dos::current_dir(C), "Projects\\Notes");
  EXPECT_EQ(cwd(), t.path("home/Projects/Notes"));

  EXPECT_TRUE(dos::change_dir(".."));
  EXPECT_EQ(dos::current_dir(C), "Projects");

  EXPECT_TRUE(dos::change_dir("\\"));
  EXPECT_TRUE(dos::at_drive_root());
  EXPECT_EQ(cwd(), t.path("home"));

  // At the root ".." stays there: the drive's directory is all DOS can see.
  EXPECT_TRUE(dos::change_dir(".."));
  EXPECT_TRUE(dos::at_drive_root());
  EXPECT_EQ(cwd(), t.path("home"));

  // The ".." is absorbed at the root, and the rest is still followed from there.
  EXPECT_TRUE(dos::change_dir("..\\MY DOCS"));
  EXPECT_EQ(dos::current_dir(C), "My Docs");
}

TEST_F(DosPaths, ChangeDirFailuresLeaveEverythingAsItWas) {
  EXPECT_FALSE(dos::change_dir(""));
  EXPECT_FALSE(dos::change_dir("NOWHERE"));
  EXPECT_FALSE(dos::change_dir("NOTES\\README.TXT"));  // a file
  // A missing directory, a file or an empty name is an ordinary failure; only the unmapped drive
  // below counts as a device error.
  EXPECT_TRUE(codes.empty());
  EXPECT_FALSE(dos::change_dir("Q:\\"));
  EXPECT_EQ(codes, std::vector<int>{2});
  EXPECT_EQ(dos::current_dir(C), "Projects");
  EXPECT_EQ(cwd(), t.path("home/Projects"));
}

TEST_F(DosPaths, ChangeDirOnAnotherDriveKeepsTheCurrentDrive) {
  // Only D:'s remembered directory moves. The process follows the current drive, so it stays in
  // home/Projects until D: is selected.
  EXPECT_TRUE(dos::change_dir("D:\\SUB"));
  EXPECT_EQ(dos::current_drive(), C);
  EXPECT_EQ(dos::current_dir(D), "sub");
  EXPECT_EQ(cwd(), t.path("home/Projects"));

  EXPECT_TRUE(dos::select_drive(D));
  EXPECT_EQ(cwd(), t.path("data/sub"));
  EXPECT_TRUE(dos::select_drive(C));  // each drive kept its own directory
  EXPECT_EQ(cwd(), t.path("home/Projects"));
}

TEST_F(DosPaths, ChangeDirToAUnixPathMovesThatDrive) {
  EXPECT_TRUE(dos::change_dir(t.path("data/sub")));
  EXPECT_EQ(dos::current_dir(D), "sub");
  // This path lies on C:, the current drive, so the process moves too, unlike the call for D:
  // above.
  EXPECT_TRUE(dos::change_dir(t.path("home/projects/notes")));
  EXPECT_EQ(dos::current_dir(C), "Projects\\Notes");
  EXPECT_EQ(cwd(), t.path("home/Projects/Notes"));
}

TEST_F(DosPaths, SelectDriveFailsLikeANotReadyDrive) {
  // 0 is A:, unmapped; 30 is beyond the 26 letters. Each attempt raises its own code.
  EXPECT_FALSE(dos::select_drive(0));
  EXPECT_FALSE(dos::select_drive(30));
  EXPECT_EQ(codes, (std::vector<int>{2, 2}));
  EXPECT_EQ(dos::current_drive(), C);

  // A mapped directory that is gone (an unplugged stick) is not ready either.
  map.set('E', t.path("gone"));
  dos::init(map, t.path("home"));
  EXPECT_FALSE(dos::select_drive(4));
  // Two codes from the calls above plus one for E:.
  EXPECT_EQ(codes.size(), 3u);
  EXPECT_EQ(dos::current_drive(), C);
}

TEST_F(DosPaths, SelectDriveFallsBackToRootWhenItsDirectoryVanished) {
  ASSERT_TRUE(dos::change_dir("D:\\SUB"));
  std::filesystem::remove(t.path("data/sub"));
  // The mapped directory itself still exists, so the drive counts as ready. Its stale "sub" is
  // replaced by the root, unlike E: above, whose mapped directory is gone.
  EXPECT_TRUE(dos::select_drive(D));
  EXPECT_EQ(dos::current_dir(D), "");
  EXPECT_EQ(cwd(), t.path("data"));
}

TEST_F(DosPaths, MakeDirResolvesTheParent) {
  // The parent is found as Projects, while the new last component is created just as typed.
  EXPECT_TRUE(dos::make_dir("\\PROJECTS\\Out"));
  EXPECT_TRUE(std::filesystem::is_directory(t.path("home/Projects/Out")));
  EXPECT_FALSE(dos::make_dir("\\PROJECTS\\Out"));  // exists: an ordinary failure
  EXPECT_TRUE(codes.empty());
  EXPECT_FALSE(dos::make_dir("Q:\\X"));
  EXPECT_EQ(codes, std::vector<int>{2});
}

TEST_F(DosPaths, SizesAndFreeSpace) {
  t.file("home/Projects/Notes/five.txt", "12345");
  EXPECT_EQ(dos::file_size("NOTES\\FIVE.TXT"), 5);
  EXPECT_EQ(dos::file_size("NOTES\\NONE.TXT"), -1);
  EXPECT_GT(dos::free_bytes(C), 0);
  // None of this path exists, as with a file about to be written; the answer must not depend on
  // that.
  EXPECT_GT(dos::free_bytes_for("C:\\NOT\\THERE\\YET.TXT"), 0);
  EXPECT_TRUE(codes.empty());
  // The -1 for an unmapped drive comes with code 2, while the -1 for a missing file above raised
  // nothing.
  EXPECT_EQ(dos::free_bytes(0), -1);
  EXPECT_EQ(codes, std::vector<int>{2});
}

}  // namespace
