// The rows of the file list for small directories made by the test.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "selection/selection.h"
#include "selection_fixture.h"
#include "ui/selected_files.h"

namespace fs = std::filesystem;

namespace selection_test {
namespace {

using Rows = std::vector<std::string>;

// Builds small directory trees below the C: root and compares the rows the file list makes of them
// with the expected ones. The table cases run through one parameterized test, which makes the
// entries, enters the directory and rebuilds the list with a pattern and a mark flag. Tests for
// long names, special files, large directories and path text use the same fixture directly.
struct ListCase {
  const char* what;
  Rows dirs, files;  // made below the C: root
  std::string cwd;   // "" = the root
  std::string pattern;
  int immselflag;
  Rows expected;     // after the keyword row
};

// The TEST_F tests below share this fixture but carry no ListCase, so they must not call GetParam.
class FileListRows : public SelectionTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(FileListRows, ListsTheCurrentDirectory) {
  const ListCase& c = GetParam();
  for (const std::string& d : c.dirs) make_dir(d);
  for (const std::string& f : c.files) make_file(f);
  // Entering comes after the entries are made, because cwd names one of the new directories.
  enter(c.cwd);
  Rows expected{"*FILES"};
  expected.insert(expected.end(), c.expected.begin(), c.expected.end());
  EXPECT_EQ(rows_for(c.pattern, c.immselflag), expected);
}

// Byte order puts capitals before small letters, so A.TXT (0x41) precedes b.txt (0x62), and a
// UTF-8 name starting with Ü (0xC3) comes after every ASCII name.
const ListCase list_cases[] = {
    {"root: directories first, each group in byte order, no way up",
     {"src", "Docs"}, {"notes", "b.txt", "A.TXT"}, "", "*.*", 1,
     {dir_row("Docs"), dir_row("src"), unmarked("A.TXT"), unmarked("b.txt"), unmarked("notes")}},
    {"IMMSELFLAG 0 lists every matching file marked, never a directory",
     {"src"}, {"b.txt", "A.TXT"}, "", "*.*", 0,
     {dir_row("src"), marked("A.TXT"), marked("b.txt")}},
    {"a subdirectory: [.] and [..] on top, then its own rows",
     {"src/lib"}, {"src/y.h", "src/x.c", "top.txt"}, "src", "*.*", 1,
     {"  [.]", "  [..]", dir_row("lib"), unmarked("x.c"), unmarked("y.h")}},
    {"an empty subdirectory still offers the ways up",
     {"empty"}, {}, "empty", "*.*", 1, {"  [.]", "  [..]"}},
    {"the pattern picks files without regard to case; every directory stays",
     {"Sub"}, {"a.txt", "B.TXT", "c.doc", "readme"}, "", "*.TXT", 1,
     {dir_row("Sub"), unmarked("B.TXT"), unmarked("a.txt")}},
    {"NAME. matches the name without an extension only",
     {}, {"readme", "readme.txt", "other"}, "", "README.", 1, {unmarked("readme")}},
    {"names beginning with a dot stay hidden, files and directories",
     {".git", "keep"}, {".profile", ".x.txt", "seen.txt"}, "", "*.*", 1,
     {dir_row("keep"), unmarked("seen.txt")}},
    {"names the PC list could not hold are listed whole",
     {"[inner] dir"}, {"a long name with blanks.txt", "Ünïcødé.txt", "!bang", "[x].txt"}, "",
     "*.*", 0,
     {dir_row("[inner] dir"), marked("!bang"), marked("[x].txt"),
      marked("a long name with blanks.txt"), marked("Ünïcødé.txt")}},
};

// Test names may not hold blanks or punctuation, so the index is used instead of the text in what;
// inserting a case renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Cases, FileListRows, ::testing::ValuesIn(list_cases),
                         [](const auto& p) { return "case" + std::to_string(p.index); });

// 255 bytes is the usual Linux limit for one name, far wider than the list window, so the row must
// hold more than the screen can show.
TEST_F(FileListRows, AFullLengthNameIsKeptWhole) {
  const std::string file(255, 'f'), dir(255, 'd');
  make_file(file);
  make_dir(dir);
  EXPECT_EQ(rows_for("*.*", 0), (Rows{"*FILES", dir_row(dir), marked(file)}));
}

TEST_F(FileListRows, OnlyOrdinaryFilesAreListed) {
  make_file("plain.txt");
  make_file("target.txt");
  // Links are judged by their target: link.txt leads to a regular file and is listed, while the
  // device and the dangling link are left out.
  fs::create_symlink(fs::path(root) / "target.txt", fs::path(root) / "link.txt");
  fs::create_symlink("/dev/null", fs::path(root) / "device");
  fs::create_symlink(fs::path(root) / "gone", fs::path(root) / "dangling");
  // The status is asserted because a pipe that was never made would also be absent from the list,
  // and the test would prove nothing.
  ASSERT_EQ(std::system(("mkfifo '" + root + "/pipe'").c_str()), 0);
  EXPECT_EQ(rows_for("*.*", 1),
            (Rows{"*FILES", unmarked("link.txt"), unmarked("plain.txt"), unmarked("target.txt")}));
}

// More than 600 entries: every one is listed (a list of 600 rows dropped the
// rest without a word), directories first, and "mark all" then selects
// every file.
TEST_F(FileListRows, EveryEntryOfALargeDirectoryIsListedAndSelected) {
  // Padding to four digits makes byte order equal number order: 7 gives f0007, which sorts before
  // f0010. A number above 9999 would make the pad count wrap around.
  auto numbered = [](const char* stem, int i) {
    std::string n = std::to_string(i);
    return stem + std::string(4 - n.size(), '0') + n;
  };
  for (int i = 0; i < 300; ++i) make_dir(numbered("d", i));
  for (int i = 0; i < 1200; ++i) make_file(numbered("f", i));

  Rows rows = rows_for("*.*", 0);  // IMMSELFLAG 0: every file comes marked
  ASSERT_EQ(rows.size(), 1u + 300 + 1200);
  // Row 0 is the keyword, so directories fill rows 1 to 300 and the first file is row 301.
  EXPECT_EQ(rows[1], dir_row("d0000"));
  EXPECT_EQ(rows[300], dir_row("d0299"));
  // The first two characters hold the mark column, so substr(2) leaves the bare name.
  EXPECT_EQ(rows[301].substr(2), "f0000");
  EXPECT_EQ(rows.back().substr(2), "f1199");
  ui::rebuild_selection();
  // Only the 1200 marked files count, not the 300 directories, and selected names are numbered
  // from 1.
  ASSERT_EQ(ui::selected_count(), 1200);
  EXPECT_EQ(ui::selected_name(1), "f0000");
  EXPECT_EQ(ui::selected_name(1200), "f1199");
}

// Only the *.TXT part of the pattern takes effect: near.txt matches it, and far.txt stays out
// because its directory is not current.
TEST_F(FileListRows, APatternWithADirectoryStillListsTheCurrentDirectory) {
  make_dir("other");
  make_file("other/far.txt");
  make_file("near.txt");
  EXPECT_EQ(rows_for("\\OTHER\\*.TXT", 1),
            (Rows{"*FILES", dir_row("other"), unmarked("near.txt")}));
}

TEST_F(FileListRows, ThePathTextNamesTheDriveAndTheDirectoryAsHeld) {
  make_dir("Projects/Notes");
  EXPECT_EQ(selection::path_text(), " C:\\");
  // The path is entered in small letters, yet the text shows the capitals the directories were
  // made with.
  enter("projects\\notes");
  EXPECT_EQ(selection::path_text(), " C:\\Projects\\Notes");
}

}  // namespace
}  // namespace selection_test
