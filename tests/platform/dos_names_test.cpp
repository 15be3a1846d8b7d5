#include <gtest/gtest.h>

#include "platform/dos.h"

namespace dos = platform::dos;

namespace {

TEST(PatternMatch, DosRulesWithoutRegardToCase) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  const Case cases[] = {
      {"*.TXT", "a.txt", true},
      {"*.TXT", "A.TXT", true},
      {"*.TXT", "notes.old.txt", true},   // the extension follows the last dot
      {"*.TXT", "a.txt.bak", false},
      {"*.TXT", "txt", false},
      {"*.*", "README", true},            // also a name without a dot
      {"*.*", "a.b.c", true},
      {"*.*", ".", true},
      {"*.*", "..", true},
      {"TXT.", "TXT", true},              // NAME. = NAME without an extension
      {"TXT.", "txt", true},
      {"TXT.", "TXT.DOC", false},
      {"*.", "README", true},
      {"*.", "a.txt", false},
      {"README", "README", true},         // no dot in the pattern: no extension
      {"README", "README.TXT", false},
      {"?.TXT", "a.txt", true},
      {"?.TXT", "ab.txt", false},
      {"FILE?.TXT", "FILE1.TXT", true},
      {"FILE?.TXT", "FILE.TXT", true},    // a trailing "?" may match nothing
      {"F?LE.TXT", "FLE.TXT", false},     // an inner one may not
      {"*.T?T", "a.txt", true},
      {"*.T??", "a.t", true},
      {"*.T?", "a.txt", false},
      {"A*B.*", "AxyzB.c", true},
      {"A*B.*", "AxyzC.c", false},
      {"*X*.*", "boxes", true},
      {"*.*", "", true},
      {"*", "**not", true},               // a "*" in the name is no reason to stop
      {"A*", "A*B", true},
      {"*.TXT", "*.txt", true},
      {"ZIP.Z", "zip.z", true},           // the fold's last letter
      {"a.z", "A.Z", true},
      {"[.TXT", "{.txt", false},          // the bytes beside the letters do not fold
      {"\xC3\x9C*.TXT", "\xC3\xBC" "ber.txt", true},  // Ü folds to ü
      {"?BER.TXT", "\xC3\xBC" "ber.txt", true},        // "?" is one character, not one byte
      {"CAF\xC3\x89*.*", "caf\xC3\xA9.txt", true},        // É folds to é as in the file list
      {"caf\xC3\xA9*.*", "CAF\xC3\x89.TXT", true},
      {"CAF\xC3\x89*", "caf\xC3\xA9.txt", false},         // no extension in the pattern: none in the name
      {"CAF\xC3\x89*", "caf\xC3\xA9s", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(dos::pattern_match(c.pattern, c.name), c.match) << c.pattern << " vs " << c.name;
}

TEST(SplitPath, ReportsWhichPartsArePresent) {
  struct Case {
    const char* path;
    const char *drive, *dir, *name, *ext;
  };
  const Case cases[] = {
      {"A:*.TXT", "A:", "", "*", ".TXT"},
      {"\\DOS\\*.*", "", "\\DOS\\", "*", ".*"},
      {".TXT", "", "", "", ".TXT"},
      {"TXT", "", "", "TXT", ""},
      {"TXT.", "", "", "TXT", "."},
      {"C:\\TEXMILL\\TEXMILL.PRT", "C:", "\\TEXMILL\\", "TEXMILL", ".PRT"},
      {"D:NOTES.TXT", "D:", "", "NOTES", ".TXT"},
      {"..\\X", "", "..\\", "X", ""},
      {"..", "", "..", "", ""},
      {"a/b.c/d", "", "a/b.c/", "d", ""},
      {"ARCHIVE.TAR.GZ", "", "", "ARCHIVE.TAR", ".GZ"},
      {"  *.TXT  ", "", "", "*", ".TXT"},
      {"", "", "", "", ""},
      {"     ", "", "", "", ""},
  };
  for (const Case& c : cases) {
    dos::PathParts p = dos::split_path(c.path);
    EXPECT_EQ(p.drive, c.drive) << c.path;
    EXPECT_EQ(p.dir, c.dir) << c.path;
    EXPECT_EQ(p.name, c.name) << c.path;
    EXPECT_EQ(p.ext, c.ext) << c.path;
    EXPECT_EQ(p.has_drive, *c.drive != 0) << c.path;
    EXPECT_EQ(p.has_dir, *c.dir != 0) << c.path;
    EXPECT_EQ(p.has_name, *c.name != 0) << c.path;
    EXPECT_EQ(p.has_ext, *c.ext != 0) << c.path;
  }
}

TEST(CriticalErrors, ErrnoMapsToDosCodes) {
  struct Case {
    int err;
    bool writing;
    int code;
  };
  const Case cases[] = {
      {EROFS, true, 0},      {ENXIO, false, 2},  {ENODEV, false, 2}, {ENOMEDIUM, true, 2},
      {EIO, true, 10},       {EIO, false, 11},   {EMEDIUMTYPE, false, 12},
      {ENOENT, false, -1},   {EACCES, true, -1}, {ENOSPC, true, -1},  {EEXIST, true, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(dos::critical_code_of_errno(c.err, c.writing), c.code) << c.err;
}

TEST(CriticalErrors, RaisedOnlyForDeviceErrorsAndNeverRecursively) {
  std::vector<int> codes;
  dos::set_critical_error_handler([&](int code) {
    codes.push_back(code);
    dos::raise_critical_error(99);  // as a handler that selects a dead drive again
  });
  EXPECT_TRUE(dos::raise_for_errno(EIO, true));
  EXPECT_FALSE(dos::raise_for_errno(ENOENT, false));
  EXPECT_EQ(codes, std::vector<int>{10});
  dos::set_critical_error_handler(nullptr);
  dos::raise_critical_error(2);  // no handler: nothing happens
}

}  // namespace
