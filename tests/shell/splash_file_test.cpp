// The splash picture: texmill.scn is what make_splash makes of splash.txt,
// the bars draw the picture the source shows, and the reader decodes the file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "shell/splash_file.h"
#include "support/resource_files.h"
#include "support/special_files.h"
#include "tools/splash_format.h"

namespace {

// A parse failure is recorded with its message but does not stop the caller, which goes on with
// whatever source holds. ASSERT_TRUE cannot be used here because it needs a function returning
// void.
splash_format::Source shipped_source() {
  splash_format::Source source;
  std::string error;
  EXPECT_TRUE(splash_format::parse(resource_files::read_bytes(resource_files::resource("splash.txt")),
                                   source, error))
      << error;
  return source;
}

TEST(SplashPicture, BinaryIsMadeFromItsSource) {
  std::string bytes = resource_files::read_bytes(resource_files::resource("texmill.scn"));
  // 46 bars of three 16-bit words each: 46 * 6 = 276. Row, column and length fill a record,
  // leaving no room for the kind, so a bar's place in the order has to carry it.
  EXPECT_EQ(bytes.size(), 276u);
  EXPECT_EQ(bytes, splash_format::encode(shipped_source().bars));
}

TEST(SplashPicture, BarsDrawThePreviewAndLeaveTheTextRowsFree) {
  splash_format::Source source = shipped_source();
  EXPECT_EQ(splash_format::render(source.bars), source.preview);
  for (const splash_format::Bar& bar : source.bars) {
    bool vertical = bar.kind == 'V';
    // Both ends are inclusive: a vertical bar at row 3 with length 5 covers rows 3 to 7, while a
    // horizontal one stays on its row and extends in columns.
    int last_row = vertical ? bar.row + bar.length - 1 : bar.row;
    int last_col = vertical ? bar.col : bar.col + bar.length - 1;
    EXPECT_GT(bar.length, 0);
    EXPECT_TRUE(bar.row >= 0 && last_row < 25 && bar.col >= 0 && last_col < 80)
        << "bar at " << bar.row << "," << bar.col << " wraps or leaves the screen";
    // The bar's span of rows must miss both text rows: a vertical bar from row 17 with length 4
    // ends at 20 and would cross 19.
    for (int text_row : {19, 24})  // credit line and the loading line
      EXPECT_FALSE(bar.row <= text_row && text_row <= last_row) << "bar at row " << bar.row;
  }
}

TEST(SplashPicture, ToolWritesTheShippedBinary) {
  // The build names the tool: a fixture of the same process may have left
  // the working directory anywhere.
  const std::filesystem::path tool = TEXMILL_MAKE_SPLASH;
  ASSERT_TRUE(std::filesystem::exists(tool)) << tool;
  // The tool writes to a scratch file, so the shipped binary stays untouched as the reference.
  resource_files::ScratchFile out(".scn");
  // The quotes keep paths with spaces whole when the shell splits the command.
  std::string command = "\"" + tool.string() + "\" \"" + resource_files::resource("splash.txt").string() +
                        "\" \"" + out.name() + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(resource_files::read_bytes(out.path),
            resource_files::read_bytes(resource_files::resource("texmill.scn")));
}

TEST(SplashSource, RefusesBadSources) {
  // 40000 is past 32767, the largest value a signed 16-bit word can hold.
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"too few bars", "V 0 0 1\n"},
      {"unknown kind", "X 0 0 1\n"},
      {"missing field", "V 0 0\n"},
      {"extra field", "V 0 0 1 2\n"},
      {"beyond 16 bits", "V 0 0 40000\n"},
  };
  for (const auto& c : cases) {
    splash_format::Source source;
    std::string error;
    EXPECT_FALSE(splash_format::parse(c.text, source, error)) << c.name;
    // A refusal must also give its reason in error.
    EXPECT_FALSE(error.empty()) << c.name;
  }
  // The right number of bars in the wrong order.
  std::string swapped = "H 0 0 1\n";
  // One H, then 25 V for i from 1 to 25, then 20 H for i from 26 to 45, which makes 46 lines with
  // valid fields.
  for (int i = 1; i < 46; ++i) swapped += i < 26 ? "V 0 0 1\n" : "H 0 0 1\n";
  splash_format::Source source;
  std::string error;
  EXPECT_FALSE(splash_format::parse(swapped, source, error));
}

TEST(ReadSplash, DecodesSignedLittleEndianRecords) {
  shell::SplashBars bars;
  ASSERT_TRUE(shell::read_splash(resource_files::resource("texmill.scn").string(), bars));
  splash_format::Source source = shipped_source();
  for (int k = 0; k < shell::splash_bar_count; ++k) {
    EXPECT_EQ(bars[k].row, source.bars[k].row) << k;
    EXPECT_EQ(bars[k].col, source.bars[k].col) << k;
    EXPECT_EQ(bars[k].length, source.bars[k].length) << k;
  }

  resource_files::ScratchFile file(".scn");
  std::string bytes(276, '\0');
  // The low byte comes first: FE FF is 0xFFFE, which gives -2 only when read as signed; unsigned
  // it would be 65534. Bytes 4 and 5 are the third word of the first record.
  bytes[0] = '\xFE', bytes[1] = '\xFF';  // row -2
  bytes[4] = '\x34', bytes[5] = '\x12';  // length 0x1234
  file.write(bytes + "trailing bytes are not read");
  ASSERT_TRUE(shell::read_splash(file.name(), bars));
  EXPECT_EQ(bars[0].row, -2);
  EXPECT_EQ(bars[0].length, 0x1234);
}

TEST(ReadSplash, ShortFileGivesZeroLengthBarsAndMissingFileFails) {
  resource_files::ScratchFile file(".scn");
  // The explicit size of 8 is needed because the text contains NULs and would otherwise end after
  // its first byte. Six bytes make the record 5, 7, 9; the last two give the second bar row 1, and
  // its missing words read as zero.
  file.write(std::string("\x05\x00\x07\x00\x09\x00\x01\x00", 8));  // one record and a part
  shell::SplashBars bars;
  // Filled with 3 beforehand, so a bar the reader left untouched would show length 3 instead of 0.
  bars.fill({3, 3, 3});
  ASSERT_TRUE(shell::read_splash(file.name(), bars));
  EXPECT_EQ(bars[0].row, 5);
  EXPECT_EQ(bars[0].col, 7);
  EXPECT_EQ(bars[0].length, 9);
  EXPECT_EQ(bars[1].row, 1);
  EXPECT_EQ(bars[1].length, 0);
  for (int k = 2; k < shell::splash_bar_count; ++k) EXPECT_EQ(bars[k].length, 0) << k;

  EXPECT_FALSE(shell::read_splash(file.name() + ".missing", bars));
  // A FIFO (which would wait for a writer), a directory: missing too.
  special_files::SpecialFiles special;
  // Checked first because a path that was never created would be refused too, and the loop would
  // then prove nothing about special files.
  ASSERT_TRUE(special.made());
  for (const std::string& path : special.all()) EXPECT_FALSE(shell::read_splash(path, bars)) << path;
}

}  // namespace
