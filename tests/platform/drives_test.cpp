/*
 * Checks the table that maps drive letters to host directories, and the way back from a host path
 * to a drive and a DOS directory. DriveMap::standard fills it with defaults from the home
 * directory and then applies a text of letter=directory entries; set changes one letter. What both
 * leave in the table decides what dir_of, drive_limit and locate answer.
 */
#include "platform/drives.h"

#include <gtest/gtest.h>

using platform::DriveMap;

namespace {

// Gives the index DriveMap uses, 'C' being 2; the letter has to be a capital.
constexpr int drive(char letter) { return letter - 'A'; }

TEST(DriveMap, DefaultsAreHomeAndRoot) {
  // The null pointer stands for a variable that is not set. The trailing slash of the home
  // directory is dropped.
  DriveMap m = DriveMap::standard("/home/ann/", nullptr);
  EXPECT_EQ(m.dir_of(drive('C')), "/home/ann");
  EXPECT_EQ(m.dir_of(drive('Z')), "/");
  EXPECT_FALSE(m.mapped(drive('A')));
  EXPECT_FALSE(m.mapped(drive('D')));
  EXPECT_EQ(m.drive_limit(), 26);
}

TEST(DriveMap, HomeMissingFallsBackToRoot) {
  EXPECT_EQ(DriveMap::standard("", nullptr).dir_of(drive('C')), "/");
  EXPECT_EQ(DriveMap::standard("relative", nullptr).dir_of(drive('C')), "/");
}

TEST(DriveMap, VariableAddsAndReplacesLetters) {
  // Letters are taken in either case, and doubled or trailing slashes are removed before a
  // directory is stored.
  DriveMap m = DriveMap::standard("/home/ann", "D=/mnt/data;e=/media/usb/;C=/srv//c");
  EXPECT_EQ(m.dir_of(drive('D')), "/mnt/data");
  EXPECT_EQ(m.dir_of(drive('E')), "/media/usb");
  EXPECT_EQ(m.dir_of(drive('C')), "/srv/c");
  EXPECT_EQ(m.dir_of(drive('Z')), "/");
}

TEST(DriveMap, MalformedEntriesAreIgnored) {
  struct Case {
    const char* value;
    char letter;
  };
  const Case cases[] = {
      {"D", 'D'},           {"D:/mnt", 'D'},  {"DD=/mnt", 'D'}, {"1=/mnt", 'D'},
      {"D=", 'D'},          {"D=mnt", 'D'},   {"=/mnt", 'D'},   {";;;", 'D'},
      {"C=relative", 'C'},  {"C=", 'C'},
  };
  for (const Case& c : cases) {
    DriveMap m = DriveMap::standard("/home/ann", c.value);
    // C: has a default, so a bad entry must leave that in place; the other letters must stay
    // unmapped.
    if (c.letter == 'C')
      EXPECT_EQ(m.dir_of(drive('C')), "/home/ann") << c.value;
    else
      EXPECT_FALSE(m.mapped(drive(c.letter))) << c.value;
  }
  // Good entries beside bad ones still count, blanks around them do not matter.
  DriveMap m = DriveMap::standard("/home/ann", "bad; D = /mnt/data ;X=;E=/media");
  EXPECT_EQ(m.dir_of(drive('D')), "/mnt/data");
  EXPECT_EQ(m.dir_of(drive('E')), "/media");
  EXPECT_FALSE(m.mapped(drive('X')));
}

TEST(DriveMap, DriveLimitIsOnePastHighestLetter) {
  DriveMap m;
  // An empty map gives 0. Gaps count: C: alone gives 3, though A: and B: are unmapped.
  EXPECT_EQ(m.drive_limit(), 0);
  m.set('c', "/home");
  EXPECT_EQ(m.drive_limit(), 3);
  m.set('E', "/media");
  EXPECT_EQ(m.drive_limit(), 5);
  m.set('7', "/x");  // not a letter
  EXPECT_EQ(m.drive_limit(), 5);
}

TEST(DriveMap, LocateTakesLongestPrefixOnWholeComponents) {
  // The projects directory lies below D:, C: and Z: at once, so the result shows that the longest
  // match wins, not the first letter.
  DriveMap m = DriveMap::standard("/home/ann", "D=/home/ann/projects;E=/home/annex");
  struct Case {
    const char* host;
    char drive;
    const char* dir;
  };
  const Case cases[] = {
      {"/home/ann", 'C', ""},
      {"/home/ann/", 'C', ""},
      {"/home/ann/notes/old", 'C', "notes\\old"},
      {"/home/ann/projects", 'D', ""},
      {"/home/ann/projects/Web/site", 'D', "Web\\site"},
      {"/home/annex/x", 'E', "x"},
      {"/home/anna", 'Z', "home\\anna"},  // a prefix of the text, not of the path
      {"/", 'Z', ""},
      {"/tmp//a/./b/../c", 'Z', "tmp\\a\\c"},
  };
  for (const Case& c : cases) {
    auto loc = m.locate(c.host);
    ASSERT_TRUE(loc) << c.host;
    EXPECT_EQ(loc->drive, drive(c.drive)) << c.host;
    EXPECT_EQ(loc->dos_dir, c.dir) << c.host;
  }
  // A relative path has no place on a drive, even though "/" is mapped.
  EXPECT_FALSE(m.locate("relative/path"));
}

TEST(DriveMap, LocateWithoutRootDriveFindsNothingOutside) {
  DriveMap m;
  m.set('C', "/home/ann");
  // There is no Z: here to catch the paths that other drives do not hold.
  EXPECT_FALSE(m.locate("/tmp"));
  EXPECT_TRUE(m.locate("/home/ann/x"));
}

}  // namespace
