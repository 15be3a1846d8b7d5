// The message reader's line rule: fgets-like reads with the group's width,
// the last character read replaced by the terminator, so over-long lines split.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "support/resource_files.h"
#include "support/special_files.h"
#include "texts/message_file.h"
#include "texts/messages.h"

namespace {

// A stream over the given bytes (a real file, so the reader sees what it
// would see on disk).
struct Stream {
  std::FILE* f;
  // tmpfile() opens a nameless binary file for both writing and reading, so CR LF, NUL and Ctrl-Z
  // bytes reach the reader unchanged; the file goes away when the destructor closes it.
  explicit Stream(const std::string& bytes) : f(std::tmpfile()) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    // Going from writing to reading on one stream needs a reposition in between, and the reader
    // has to start at the first byte.
    std::rewind(f);
  }
  ~Stream() { std::fclose(f); }
};

// One call of read_group: `count` texts are asked for, then one separator line. `result` is 1 only
// when the separator was found too; `texts` is what was read, also when the result is 0.
struct GroupCase {
  const char* name;
  std::string input;
  // A read takes at most width - 1 characters, line end included, and drops the last of them, so
  // width 75 keeps 73 characters and width 80 keeps 78.
  int count, width;
  int result;
  std::vector<std::string> texts;
};

std::string a(int n) { return std::string(static_cast<std::size_t>(n), 'a'); }

TEST(ReadGroup, SplitsAndKeepsLinesByTheWidthRule) {
  // With 73 a's, "b" and a line end in width 75, the first read takes 74 characters and loses the
  // "b"; the next finds only the line end and gives "". The inputs holding a NUL pass their
  // length, since a string built from the bare literal would stop at the NUL.
  const std::vector<GroupCase> cases = {
      {"73 characters stay whole in width 75", a(73) + "\nnext\nsep\n", 2, 75, 1, {a(73), "next"}},
      {"74 characters lose the last; the line end is the next text",
       a(73) + "b\nnext\nsep\n", 3, 75, 1, {a(73), "", "next"}},
      {"a longer line goes on as the next text", a(74) + "xyz\nsep\n", 2, 75, 1, {a(73), "xyz"}},
      {"empty lines give empty texts in place", "one\n\nthree\nsep\n", 3, 75, 1,
       {"one", "", "three"}},
      {"the separator may hold any text", "x\n" + std::string(78, '=') + "\n", 1, 75, 1, {"x"}},
      {"an empty separator", "x\n\n", 1, 75, 1, {"x"}},
      {"CR LF is one line end", "one\r\ntwo\r\nsep\r\n", 2, 75, 1, {"one", "two"}},
      {"CR LF counts one character towards the width", a(73) + "\r\nsep\r\n", 1, 75, 1, {a(73)}},
      {"a lone CR is an ordinary character", "a\rb\nsep\n", 1, 75, 1, {"a\rb"}},
      {"width 80 keeps 78 characters", std::string(78, 's') + "\nsep\n", 1, 80, 1,
       {std::string(78, 's')}},
      {"the last separator may lack its line end", "one\nsep", 1, 75, 1, {"one"}},
      {"a NUL ends the text", std::string("ab\0cd\nsep\n", 10), 1, 75, 1, {"ab"}},
      {"a NUL first gives an empty text", std::string("\0abc\nsep\n", 9), 1, 75, 1, {""}},
      {"too few lines", "one\ntwo\n", 3, 75, 0, {"one", "two"}},
      {"separator missing", "one\n", 1, 75, 0, {"one"}},
      {"a last text without line end keeps its last character", "one\ntwo", 2, 75, 0,
       {"one", "two"}},
      {"Ctrl-Z ends the input", "one\n\x1Atwo\nsep\n", 2, 75, 0, {"one"}},
      {"empty file", "", 1, 75, 0, {}},
  };
  for (const GroupCase& c : cases) {
    Stream s(c.input);
    std::vector<std::string> texts;
    EXPECT_EQ(texts::read_group(s.f, texts, c.count, c.width), c.result) << c.name;
    // The texts are compared for failing reads as well: a group cut short still hands over the
    // lines it had.
    EXPECT_EQ(texts, c.texts) << c.name;
  }
}

TEST(ReadGroup, SplitShiftsTheFollowingTextsAndGroups) {
  // A 79-character separator line (one past its limit) spills into the next group.
  Stream s("x\n" + std::string(79, '-') + "\nfirst\nsep\n");
  std::vector<std::string> one, two;
  // Both calls share the stream, so the second starts where the first stopped. The first takes all
  // 79 dashes as its separator and leaves their line end, which the second reads as an empty text;
  // "next" in line is "first", then "sep".
  ASSERT_EQ(texts::read_group(s.f, one, 1, 75), 1);
  ASSERT_EQ(texts::read_group(s.f, two, 2, 75), 1);
  EXPECT_EQ(two, (std::vector<std::string>{"", "first"}));
}

// A message file of the nine groups with distinct texts "g<group>n<number>".
std::string synthetic_file(const char* line_end = "\n") {
  std::string out;
  for (int g = 0; g < texts::fixed_group_count; ++g) {
    // Taking the counts from group_shapes keeps the file in step with the reader: one line too
    // many or too few would shift all later groups.
    for (int n = 0; n < texts::group_shapes[g].count; ++n)
      out += "g" + std::to_string(g) + "n" + std::to_string(n) + line_end;
    // The leading "----" occurs nowhere else in the file's lines, which lets a test find the last
    // separator by searching backwards for it.
    out += std::string("---- separator of group ") + std::to_string(g) + line_end;
  }
  return out;
}

class LoadMessages : public ::testing::Test {
 protected:
  // The scratch file takes its name from the running test, which gtest has already set when it
  // builds the fixture. Each write replaces the content, so a test can load several files in turn.
  resource_files::ScratchFile file{".msg"};
  void write(const std::string& bytes) { file.write(bytes); }
};

TEST_F(LoadMessages, FillsEveryGroupInOrder) {
  for (const char* line_end : {"\n", "\r\n"}) {
    write(synthetic_file(line_end) + "anything after the ninth separator is ignored\n");
    ASSERT_TRUE(texts::load_messages(file.name()));
    EXPECT_EQ(texts::msg(texts::Group::description, 0), "g0n0");
    EXPECT_EQ(texts::msg(texts::Group::description, 76), "g0n76");
    EXPECT_EQ(texts::msg(texts::Group::critical_error, 13), "g1n13");
    EXPECT_EQ(texts::msg(texts::Group::label, 54), "g3n54");
    EXPECT_EQ(texts::msg(texts::Group::status_line, 9), "g6n9");
    EXPECT_EQ(texts::msg(texts::Group::settings_display, 0), "g7n0");
    EXPECT_EQ(texts::msg(texts::Group::notice, 26), "g8n26");
    EXPECT_EQ(texts::msg(texts::Group::notice, 27), "");
    EXPECT_EQ(texts::msg(texts::Group::status_line, -1), "");
    // Without its heading the rest is no tenth group: the English stays.
    for (int n = 0; n < texts::group_shapes[9].count; ++n)
      EXPECT_EQ(texts::msg(texts::Group::further, n), texts::further_english(n)) << n;
  }
}

TEST_F(LoadMessages, TheTenthGroupFollowsItsHeadingAndWhatItLacksStaysEnglish) {
  // Groups count from 0, so shape 9 is the tenth group, Group::further.
  const int count = texts::group_shapes[9].count;
  struct Case {
    const char* name;
    std::string tail;
    int translated;  // texts 0..translated-1 are "t<n>", the rest English
  };
  std::string all, five;
  for (int n = 0; n < count; ++n) all += "t" + std::to_string(n) + "\n";
  for (int n = 0; n < 5; ++n) five += "t" + std::to_string(n) + "\n";
  // The heading must begin the first line after the ninth separator, though more text may follow
  // it on that line. Otherwise nothing of the tail is taken and the whole group stays English.
  const Case cases[] = {
      {"a whole group", std::string(texts::further_heading) + " more\n" + all, count},
      {"a whole group and a separator", std::string(texts::further_heading) + "\n" + all + "----\n", count},
      {"a group cut short", std::string(texts::further_heading) + "\n" + five, 5},
      {"a last line without its end", std::string(texts::further_heading) + "\n" + five + "t5", 6},
      {"CR LF line ends", std::string(texts::further_heading) + "\r\nt0\r\nt1\r\n", 2},
      {"only the heading", std::string(texts::further_heading) + "\n", 0},
      {"notes of an earlier file", "written by hand\n" + all, 0},
      {"a heading not on the first line", "\n" + std::string(texts::further_heading) + "\n" + all, 0},
  };
  for (const Case& c : cases) {
    write(synthetic_file() + c.tail);
    ASSERT_TRUE(texts::load_messages(file.name())) << c.name;
    EXPECT_EQ(texts::msg(texts::Group::notice, 26), "g8n26") << c.name;
    for (int n = 0; n < count; ++n) {
      // For the group cut short, texts 0 to 4 are "t0" to "t4" and text 5 onwards is English. As
      // the cases follow each other in one process, this also shows that no translation is left
      // over from the load before.
      const std::string want = n < c.translated ? "t" + std::to_string(n) : texts::further_english(n);
      EXPECT_EQ(texts::msg(texts::Group::further, n), want) << c.name << ", text " << n;
    }
    EXPECT_EQ(texts::msg(texts::Group::further, count), "") << c.name;
  }
}

TEST_F(LoadMessages, ATenthGroupTextMayBeEmptyOnPurpose) {
  // The blank line is text 1 itself, so it replaces the English; only texts the file does not
  // reach fall back to it.
  write(synthetic_file() + texts::further_heading + "\nt0\n\nt2\n");
  ASSERT_TRUE(texts::load_messages(file.name()));
  EXPECT_EQ(texts::msg(texts::Group::further, 1), "");
  EXPECT_EQ(texts::msg(texts::Group::further, 2), "t2");
}

TEST(QuickMarks, ALabelMarksItsOwnLetterAndShowsWithoutTheMark) {
  struct Case {
    std::string in, shown;
    // Index of the marked letter in the shown text, counted in characters from 0, or -1 when there
    // is no mark and the text stays as it is.
    int position;
  };
  // In "E~x~it" one character precedes the mark, giving 1. A pair around nothing or around a blank
  // is no mark. "ber" is a literal of its own because its "b" would otherwise be read as part of
  // the hex escape before it.
  const Case cases[] = {
      {"~F~GREP", "FGREP", 0},
      {"E~x~it", "Exit", 1},
      {"Ende", "Ende", -1},
      {"L~\xC3\xB6~schen", "L\xC3\xB6schen", 1},   // a two-byte letter
      {"\xC3\x9C~b~er", "\xC3\x9C" "ber", 1},         // counted in characters, not bytes
      {"~~", "~~", -1},
      {"a~b", "a~b", -1},
      {"~ ~x", "~ ~x", -1},
      {"x~", "x~", -1},
      {"~A~~B~", "A~B~", 0},  // only the first mark counts
  };
  for (const Case& c : cases) {
    // strip_quick_mark edits its argument, so it gets a copy and the case stays intact for the
    // messages.
    std::string text = c.in;
    EXPECT_EQ(texts::strip_quick_mark(text), c.position) << c.in;
    EXPECT_EQ(text, c.shown) << c.in;
  }
}

TEST(QuickMarks, TheTableKeepsMarksOfLabelsAndChoiceWordsOnly) {
  std::array<std::vector<std::string>, texts::group_count> table;
  table[static_cast<int>(texts::Group::label)] = {"~F~GREP", "UNTAB", "T~A~B"};
  table[static_cast<int>(texts::Group::description)] = {"~F~ree text"};
  // Thirty one-letter fillers take places 0 to 29, so that the two marked choice words land on 30
  // and 31.
  table[static_cast<int>(texts::Group::further)] = {"x", "y", "z", "w", "v", "u", "s", "r", "q", "p",
                                                    "o", "n", "m", "l", "k", "j", "i", "h", "g", "f",
                                                    "e", "d", "c", "b", "a", "9", "8", "7", "6", "5",
                                                    "~E~in", "A~u~s"};
  texts::set_messages(table);
  EXPECT_EQ(texts::msg(texts::Group::label, 0), "FGREP");
  EXPECT_EQ(texts::quick_letter(texts::Group::label, 0), 0);
  EXPECT_EQ(texts::quick_letter(texts::Group::label, 1), -1);
  // With no mark in "UNTAB" the caller's own position, 3, comes back.
  EXPECT_EQ(texts::quick_letter_or(texts::Group::label, 1, 3), 3);
  EXPECT_EQ(texts::quick_letter(texts::Group::label, 2), 1);
  EXPECT_EQ(texts::msg(texts::Group::description, 0), "~F~ree text");
  EXPECT_EQ(texts::msg(texts::Group::further, 30), "Ein");
  EXPECT_EQ(texts::quick_letter(texts::Group::further, 31), 1);
  // The table supplied 32 texts for this group, so number 32 is the first to come from the
  // built-in English.
  EXPECT_EQ(texts::msg(texts::Group::further, 32), texts::further_english(32));
  EXPECT_EQ(texts::quick_letter(texts::Group::label, 99), -1);
}

TEST(Fill, PutsTheValuesWhereTheTextNamesThem) {
  EXPECT_EQ(texts::fill("%1: %2 -> %3", {"a", "b", "c"}), "a: b -> c");
  EXPECT_EQ(texts::fill("%3 <- %2 (%1)", {"a", "b", "c"}), "c <- b (a)");
  EXPECT_EQ(texts::fill("100%% of %1", {"x"}), "100% of x");
  EXPECT_EQ(texts::fill("%1 %4 %", {"x"}), "x %4 %");  // no such value: the text stays
}

TEST_F(LoadMessages, AByteOrderMarkAtTheStartIsSkipped) {
  write("\xEF\xBB\xBF" + synthetic_file("\r\n"));
  ASSERT_TRUE(texts::load_messages(file.name()));
  EXPECT_EQ(texts::msg(texts::Group::description, 0), "g0n0");
  EXPECT_EQ(texts::msg(texts::Group::description, 1), "g0n1");
  // Only at the start: elsewhere its bytes are text like any other.
  std::string inside = synthetic_file();
  // The first "g0n1" in the file is text 1 itself; "g0n10" and its like come later.
  inside.insert(inside.find("g0n1"), "\xEF\xBB\xBF");
  write(inside);
  ASSERT_TRUE(texts::load_messages(file.name()));
  EXPECT_EQ(texts::msg(texts::Group::description, 1), "\xEF\xBB\xBFg0n1");
}

TEST_F(LoadMessages, AFileThatEndsEarlyIsUnreadableAndChangesNothing) {
  // A marker in text 0 of the first group: a failed load that had already touched the table would
  // overwrite or lose it.
  texts::set_messages({{{"kept"}}});
  std::string full = synthetic_file();
  // All texts of the nine groups remain and only the ninth separator is gone. That alone makes the
  // load fail, unlike a tenth group cut short.
  std::string without_last_separator = full.substr(0, full.rfind("----"));
  write(without_last_separator);
  EXPECT_FALSE(texts::load_messages(file.name()));
  EXPECT_EQ(texts::msg(texts::Group::description, 0), "kept");
  EXPECT_FALSE(texts::load_messages((file.name() + ".missing")));
  EXPECT_EQ(texts::msg(texts::Group::description, 0), "kept");
}

// A texmill.msg that is a FIFO would wait for ever in open(), before the
// screen is up: it is unreadable at once, as a directory of that name is.
TEST_F(LoadMessages, ANameThatIsNoRegularFileIsUnreadableAtOnce) {
  texts::set_messages({{{"kept"}}});
  special_files::SpecialFiles special;
  // Without the special files the paths would name nothing, and the loads below would fail for
  // that reason instead of the one tested.
  ASSERT_TRUE(special.made());
  for (const std::string& path : special.all()) {
    EXPECT_FALSE(texts::load_messages(path)) << path;
    EXPECT_EQ(texts::msg(texts::Group::description, 0), "kept");
  }
}

}  // namespace
