// Memory files: rows, sorting, finding, keyword sections.
#include <gtest/gtest.h>

#include <vector>

#include "kit/memfile.h"

namespace {

// Exercises memory files, which are lists of text rows with a row limit and a width fixed by
// mf_create. Each test fills one with mf_rowins, changes or searches it, and releases it with
// mf_free; all_rows copies the rows out so that content and order are compared together. Rows
// count from 0, and -1 means append to an insert but not found from a search.
std::vector<std::string> all_rows(const kit::MemFile* mf) {
  std::vector<std::string> out;
  for (int r = 0; r < kit::mf_rows(mf); ++r) out.push_back(kit::mf_rowget(mf, r));
  return out;
}

using Rows = std::vector<std::string>;

TEST(MemFile, InsertCutsToTheWidthAndRefusesWhenFull) {
  kit::MemFile* mf = kit::mf_create(3, 4);
  EXPECT_TRUE(kit::mf_rowins(mf, -1, "b"));
  EXPECT_TRUE(kit::mf_rowins(mf, 0, "a-too-long"));
  EXPECT_TRUE(kit::mf_rowins(mf, 99, "c"));  // past the end: appended
  EXPECT_FALSE(kit::mf_rowins(mf, -1, "d"));
  EXPECT_EQ(all_rows(mf), (Rows{"a-to", "b", "c"}));
  kit::mf_free(mf);
}

TEST(MemFile, ReplaceDeleteAndGetOutsideTheFile) {
  kit::MemFile* mf = kit::mf_create(10, 8);
  kit::mf_rowins(mf, -1, "one");
  kit::mf_rowins(mf, -1, "two");
  EXPECT_TRUE(kit::mf_rowrpl(mf, 1, "2"));
  // With two rows, row 2 is just past the end: a replace is refused where an insert would append.
  EXPECT_FALSE(kit::mf_rowrpl(mf, 2, "x"));
  EXPECT_FALSE(kit::mf_rowdel(mf, -1));
  EXPECT_EQ(kit::mf_rowget(mf, 5), "");
  EXPECT_TRUE(kit::mf_rowdel(mf, 0));
  EXPECT_EQ(all_rows(mf), (Rows{"2"}));
  kit::mf_clr(mf);
  EXPECT_EQ(kit::mf_rows(mf), 0);
  kit::mf_free(mf);
  EXPECT_EQ(kit::mf_create(0, 8), nullptr);
  EXPECT_FALSE(kit::mf_rowins(nullptr, -1, "x"));
}

TEST(MemFile, SortsARangeByUnsignedBytes) {
  kit::MemFile* mf = kit::mf_create(10, 18);
  for (const char* r : {"*FILES", "  b.txt", "  \x82t.txt", "  A.TXT", "  a.txt"})
    kit::mf_rowins(mf, -1, r);
  // The end 99 is cut back to the last row. Compared as signed bytes, 0x82 would be negative and
  // sort before 'A'.
  kit::mf_sort(mf, 1, 99);  // the keyword row stays first
  EXPECT_EQ(all_rows(mf), (Rows{"*FILES", "  A.TXT", "  a.txt", "  b.txt", "  \x82t.txt"}));
  kit::mf_free(mf);
}

TEST(MemFile, FindsTheFirstRowWithAPrefix) {
  kit::MemFile* mf = kit::mf_create(10, 18);
  for (const char* r : {"\x10 a", "  b", "\x10 c"}) kit::mf_rowins(mf, -1, r);
  EXPECT_EQ(kit::mf_find(mf, 0, "\x10"), 0);
  // The start row is searched too, so the search resumes one past the hit at 0.
  EXPECT_EQ(kit::mf_find(mf, 1, "\x10"), 2);
  EXPECT_EQ(kit::mf_find(mf, 3, "\x10"), -1);
  EXPECT_EQ(kit::mf_find(mf, 0, "zz"), -1);
  kit::mf_free(mf);
}

TEST(MemFile, KeywordSectionsMatchTheWholeRow) {
  kit::MemFile* mf = kit::mf_create(20, 16);
  for (const char* r : {"before", "*CHOICE", "  one", "  two", "*MUTA ", "x", "*PORT", "LPT1",
                        "*PORT", "dup", "*EMPTY"})
    kit::mf_rowins(mf, -1, r);
  // start is the keyword's own row, and rows counts those below it up to the next keyword or the
  // end. For a repeated keyword the first section counts. An empty section and a missing one both
  // have 0 rows, so only a start of -1 tells them apart.
  struct Case {
    const char* keyword;
    int start, rows;
  } cases[] = {{"*CHOICE", 1, 2}, {"*MUTA", -1, 0},  {"*MUTA ", 4, 1},
               {"*PORT", 6, 1},   {"*EMPTY", 10, 0}, {"*choice", -1, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(kit::mf_section_start(mf, c.keyword), c.start) << c.keyword;
    EXPECT_EQ(kit::mf_section_rows(mf, c.keyword), c.rows) << c.keyword;
  }
  kit::mf_free(mf);
}

}  // namespace
