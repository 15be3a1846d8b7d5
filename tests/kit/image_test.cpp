// Screen images and the page-file reader.
#include <gtest/gtest.h>

#include <string>

#include "kit/image.h"
#include "support/kit_fixture.h"
#include "support/special_files.h"

namespace {

// Checks that a 23 by 61 screen image, read from a page file or changed cell by cell, holds the
// expected characters and attributes. The fixture creates a new image for each test. Most tests
// write a temporary file, load it with ms_rd, which returns 1 or 0, and compare a full-width row
// through row_text or one cell through ms_cell.
std::string row_text(const kit::ScreenImage* ms, int row) {
  std::u32string text;
  for (int c = 0; c < kit::ms_cols(ms); ++c) text += kit::ms_cell(ms, row, c).ch;
  return kit::utf8(text);
}

class ImageTest : public kit_test::KitTest {
 protected:
  // The base set-up runs before ms_create and TearDown goes in reverse, so the image lives only
  // within the base fixture's lifetime.
  void SetUp() override {
    KitTest::SetUp();
    page = kit::ms_create(23, 61, 10);
  }
  void TearDown() override {
    kit::ms_free(page);
    KitTest::TearDown();
  }
  // Counts bytes, so s must be ASCII and at most 61 long; beyond that the unsigned subtraction
  // wraps and std::string throws.
  std::string pad(std::string s) { return s + std::string(61 - s.size(), ' '); }
  kit::ScreenImage* page = nullptr;
};

TEST_F(ImageTest, LinesBecomeRowsWithTheLineRules) {
  // CR LF and LF CR each end one line. The Ctrl-Z after "five" ends only that row, so "six" gets
  // the next.
  const std::string path =
      kit_test::write_temp_file("page1.txt", "one\r\rthree\r\n\tfour\n\rfive\x1A" "six\n\x1Aseven\n");
  EXPECT_EQ(kit::ms_rd(path, page), 1);
  EXPECT_EQ(row_text(page, 0), pad("one"));
  EXPECT_EQ(row_text(page, 1), pad(""));  // CR CR: an empty row
  EXPECT_EQ(row_text(page, 2), pad("three"));
  EXPECT_EQ(row_text(page, 3), pad("        four"));
  EXPECT_EQ(row_text(page, 4), pad("five"));
  EXPECT_EQ(row_text(page, 5), pad("six"));
  EXPECT_EQ(row_text(page, 6), pad(""));  // Ctrl-Z at a line start ended the file
}

TEST_F(ImageTest, LongLinesAreCutAndCellsKeepTheImageAttribute) {
  std::string text;
  for (int i = 0; i < 23; ++i) text += std::string(70, char('a' + i % 26)) + "\r\n";
  EXPECT_EQ(kit::ms_rd(kit_test::write_temp_file("page2.txt", text), page), 1);
  EXPECT_EQ(row_text(page, 0), std::string(61, 'a'));
  EXPECT_EQ(row_text(page, 22), std::string(61, 'w'));
  EXPECT_EQ(kit::ms_cell(page, 5, 60).attr, 0x2F);  // entry 10
}

TEST_F(ImageTest, MoreLinesThanRowsFailsKeepingTheRowsRead) {
  std::string text;
  // One line too many: the test above shows that 23 still fit.
  for (int i = 0; i < 24; ++i) text += "line " + std::to_string(i) + "\n";
  EXPECT_EQ(kit::ms_rd(kit_test::write_temp_file("page3.txt", text), page), 0);
  EXPECT_EQ(row_text(page, 22), pad("line 22"));
}

TEST_F(ImageTest, EachDecodedCharacterTakesOneCell) {
  EXPECT_EQ(kit::ms_rd(kit_test::write_temp_file("page4.txt", "caf\xC3\xA9|\xB0|\n"), page), 1);
  // pad would count 10 UTF-8 bytes here, but the text fills 7 cells.
  EXPECT_EQ(row_text(page, 0), "café|░|" + std::string(61 - 7, ' '));
  EXPECT_EQ(kit::ms_cell(page, 0, 4).ch, U'|');
}

TEST_F(ImageTest, ReadingBlanksWhatWasThereAndAMissingFileFails) {
  kit::ms_put(page, 10, 10, platform::Cell{U'X', 0x4F});
  EXPECT_EQ(kit::ms_rd(kit_test::write_temp_file("page5.txt", ""), page), 1);
  EXPECT_EQ(kit::ms_cell(page, 10, 10), (platform::Cell{U' ', 0x2F}));
  EXPECT_EQ(kit::ms_rd("/nonexistent/texmill-page", page), 0);
  EXPECT_EQ(kit::ms_rd("x", nullptr), 0);
  // A page file that is a FIFO would wait for a writer: it fails at once.
  special_files::SpecialFiles special;
  ASSERT_TRUE(special.made());
  for (const std::string& path : special.all()) EXPECT_EQ(kit::ms_rd(path, page), 0) << path;
}

TEST_F(ImageTest, ScrollMovesRowsAndBlanksInTheImageAttribute) {
  kit::ms_put(page, 1, 0, platform::Cell{U'B', 0x4F});
  kit::ms_scroll(page, 1);
  EXPECT_EQ(kit::ms_cell(page, 0, 0).ch, U'B');
  // A negative count moves rows down, here from 0 to 22, and the rows left empty are blanked.
  kit::ms_scroll(page, -22);
  EXPECT_EQ(kit::ms_cell(page, 22, 0).ch, U'B');
  EXPECT_EQ(kit::ms_cell(page, 0, 0), (platform::Cell{U' ', 0x2F}));
}

}  // namespace
