/*
 * Checks output_path against a table of flags, directory, extension and input name. A zero dirflag
 * puts the directory in front of the name, and a zero extentionflag puts the given extension in
 * place of the name's own; a nonzero flag leaves that step out. With both flags nonzero the output
 * would have the input's own name, so the result is marked temporary and its path is empty.
 */
#include "engines/output_path.h"

#include <gtest/gtest.h>

using namespace textproc;

namespace {

TEST(OutputPath, Table) {
  struct Case {
    int dirflag, extentionflag;
    std::string directory, extention, name;
    bool temporary;
    std::string expected;
  };
  // Trailing blanks of the directory are dropped and a backslash is added where it lacks one, so
  // the first three rows give the same path. An empty directory still gets its backslash.
  const Case cases[] = {
      {0, 0, "C:\\OUT", "TMP", "READ.ME", false, "C:\\OUT\\READ.TMP"},
      {0, 0, "C:\\OUT\\", "TMP", "READ.ME", false, "C:\\OUT\\READ.TMP"},
      {0, 0, "C:\\OUT  ", "TMP", "READ.ME", false, "C:\\OUT\\READ.TMP"},
      {0, 0, "C:\\OUT", "TMP", "README", false, "C:\\OUT\\README.TMP"},   // no "." gets one
      {0, 0, "C:\\OUT", "TMP", "a.tar.gz", false, "C:\\OUT\\a.tar.TMP"},  // the last extension
      {1, 0, "", "NEW", "notes.v1.txt", false, "notes.v1.NEW"},
      {1, 0, "", "NEW", "notes.v2.txt", false, "notes.v2.NEW"},           // two names, two outputs
      {1, 0, "", "NEW", ".bashrc", false, ".bashrc.NEW"},                 // a leading dot is the name's
      {1, 0, "", "NEW", "..x", false, "..x.NEW"},
      {1, 0, "", "NEW", ".config.old", false, ".config.NEW"},
      {1, 0, "", "NEW", "notes.", false, "notes.NEW"},
      {1, 0, "", "NEW", "READ.ME", false, "READ.NEW"},                     // one dot: as ever
      {0, 1, "D:\\X", "TMP", "notes.txt", false, "D:\\X\\notes.txt"},
      {0, 1, "C:\\", "TMP", "notes.txt", false, "C:\\notes.txt"},
      {0, 1, "", "TMP", "notes.txt", false, "\\notes.txt"},
      {1, 0, "C:\\OUT", "BAK", "notes.txt", false, "notes.BAK"},
      {1, 0, "C:\\OUT", "BAK", "notes", false, "notes.BAK"},
      {1, 1, "C:\\OUT", "BAK", "notes.txt", true, ""},
      {5, -1, "C:\\OUT", "BAK", "notes.txt", true, ""},  // any nonzero values
  };
  for (const auto& c : cases) {
    OutputPath out = output_path({c.dirflag, c.extentionflag, c.directory, c.extention}, c.name);
    EXPECT_EQ(out.temporary, c.temporary) << c.name;
    EXPECT_EQ(out.dos_path, c.expected) << c.dirflag << c.extentionflag << " " << c.name;
  }
}

}  // namespace
