// Every shipped message file (texmill.msg and each translation): shape of
// the file, every text there, and every text fits the place where the
// program shows it (menus, forms, boxes, the status line). Room on the
// screen counts characters; the groups' limits count bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/resource_files.h"
#include "texts/message_file.h"
#include "texts/messages.h"

namespace {

using texts::Group;

// Every message file shipped with the program.
std::vector<std::string> shipped_files() {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(resource_files::source_dir() / "resources")) {
    const std::string name = e.path().filename().string();
    if (name.rfind("texmill", 0) == 0 && e.path().extension() == ".msg") names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

class ShippedMessages : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(texts::load_messages(resource_files::resource(GetParam()).string()));
  }
  static const std::string& text(Group g, int n) { return texts::msg(g, n); }
  bool english() const { return GetParam() == "texmill.msg"; }
};

// Characters of a UTF-8 text: the cells it takes (no shipped text has a wide one).
std::size_t chars(const std::string& text) {
  std::size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

bool valid_utf8(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) return false;
    for (std::size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    if (len == 1 && (c < 0x20 || c == 0x7F)) return false;
    i += len;
  }
  return true;
}

// The file's own lines, line ends removed.
std::vector<std::string> file_lines(const std::string& name) {
  std::string bytes = resource_files::read_bytes(resource_files::resource(name));
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

TEST_P(ShippedMessages, HoldsNineGroupsOfWholeLinesEachFollowedByOneSeparator) {
  std::vector<std::string> lines = file_lines(GetParam());
  // 268 lines of the nine groups, the tenth group's heading, its texts and a last separator.
  ASSERT_EQ(lines.size(), 268u + 1 + static_cast<std::size_t>(texts::group_shapes[9].count) + 1);
  std::size_t at = 0;
  for (int g = 0; g < texts::fixed_group_count; ++g) {
    const auto [count, width] = texts::group_shapes[g];
    for (int n = 0; n < count; ++n, ++at) {
      const std::string& line = lines[at];
      EXPECT_LE(static_cast<int>(line.size()), width - 2) << "group " << g << " text " << n;
      EXPECT_FALSE(line.empty()) << "group " << g << " text " << n;
      EXPECT_TRUE(valid_utf8(line)) << "group " << g << " text " << n;
      if (english()) {
        for (unsigned char c : line) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "group " << g << " text " << n;
      }
      std::string shown = line;
      texts::strip_quick_mark(shown);
      EXPECT_EQ(text(static_cast<Group>(g), n), shown) << "group " << g << " text " << n;
    }
    EXPECT_LE(lines[at].size(), 78u) << "separator after group " << g;
    ++at;
  }
  EXPECT_EQ(lines[at].rfind(texts::further_heading, 0), 0u) << lines[at];
  ++at;
  // The tenth group whole: the English as the program has it built in, a
  // translation with every text (blank only where the English is).
  for (int n = 0; n < texts::group_shapes[9].count; ++n, ++at) {
    ASSERT_LT(at, lines.size()) << "tenth group text " << n;
    EXPECT_LE(lines[at].size(), 78u) << "tenth group text " << n;
    EXPECT_TRUE(valid_utf8(lines[at])) << "tenth group text " << n;
    if (english()) {
      EXPECT_EQ(lines[at], texts::further_english(n)) << "tenth group text " << n;
    }
    EXPECT_EQ(lines[at].empty(), texts::further_english(n).empty()) << "tenth group text " << n;
    for (const char* value : {"%1", "%2", "%3", "%4"})
      EXPECT_EQ(lines[at].find(value) == std::string::npos,
                texts::further_english(n).find(value) == std::string::npos)
          << "tenth group text " << n << " names " << value << " as the English does";
  }
}

// A menu: its items' labels, quick-select positions and the room each label has.
struct MenuItem {
  int label, letter, room;
};
struct MenuSpec {
  const char* name;
  std::vector<MenuItem> items;
};

// Room: the columns from the item's column to the next item, the border or
// the box decoration, keeping one blank before it.
const std::vector<MenuSpec> menus = {
    {"menu bar", {{24, 0, 9}, {25, 0, 14}, {26, 0, 14}, {27, 0, 14}, {28, 0, 24}}},
    {"selection pull-down", {{0, 0, 14}, {1, 0, 14}, {2, 0, 14}, {51, 0, 14}, {3, 0, 14}}},
    {"subprogram pull-down",
     {{4, 0, 22}, {5, 0, 22}, {6, 0, 22}, {7, 0, 22}, {31, 0, 22}, {32, 2, 22}, {33, 2, 22},
      {38, 1, 22}, {39, 0, 22}, {53, 0, 22}, {54, 1, 22}}},
    {"settings pull-down",
     {{8, 0, 21}, {9, 0, 21}, {10, 0, 21}, {11, 0, 21}, {12, 0, 21}, {13, 5, 21}, {14, 0, 21},
      {29, 0, 21}, {15, 0, 21}, {16, 0, 21}, {30, 2, 21}, {50, 2, 21}, {52, 3, 21}, {17, 0, 21},
      {18, 2, 21}, {19, 1, 21}, {20, 0, 21}}},
    {"output pull-down", {{21, 1, 9}, {22, 1, 9}, {23, 1, 9}}},
    {"strip-mode box", {{35, 0, 15}, {36, 0, 15}, {37, 0, 15}}},
};

// The choice words of the two-choice boxes (tenth group 30-33): two boxes
// of an On and an Off, or a Yes and a No, at columns 2 and 7 of 12.
TEST_P(ShippedMessages, ChoiceWordsFitTheirBoxesWithDistinctLetters) {
  for (int first : {30, 32}) {
    std::set<char32_t> letters;
    for (int n : {first, first + 1}) {
      const std::string& word = text(Group::further, n);
      EXPECT_LE(chars(word), 4u) << "choice word " << n;
      const int pos = texts::quick_letter_or(Group::further, n, n == 31 ? 1 : 0);
      ASSERT_LT(pos, static_cast<int>(chars(word))) << "choice word " << n;
      const std::u32string glyphs = [&] {
        std::u32string out;
        for (std::size_t i = 0; i < word.size(); ++i)
          if ((static_cast<unsigned char>(word[i]) & 0xC0) != 0x80) out += static_cast<char32_t>(word[i]);
        return out;
      }();
      const char32_t c = glyphs[static_cast<std::size_t>(pos)];
      EXPECT_TRUE(c < 128 && std::isalnum(static_cast<int>(c))) << "choice word " << n;
      EXPECT_TRUE(letters.insert(c < 128 ? static_cast<char32_t>(std::toupper(static_cast<int>(c))) : c).second)
          << "choice word " << n;
    }
  }
}

TEST_P(ShippedMessages, TenthGroupTextsFitTheirPlaces) {
  struct Fit {
    int first, last;
    std::size_t room;
    const char* where;
  };
  const Fit fits[] = {
      {1, 1, 48, "report, before the byte position"},
      {2, 2, 28, "message window"},
      {3, 4, 76, "splash rows (with the version for %1)"},
      {5, 19, 60, "about window (with the version for %1)"},
      {20, 22, 40, "goodbye window (with the version for %1)"},
      {23, 29, 12, "settings screen values"},
      {34, 34, 24, "viewer top row, up to the clock"},
      {38, 40, 76, "help window rows"},
  };
  for (const Fit& f : fits)
    for (int n = f.first; n <= f.last; ++n)
      EXPECT_LE(chars(texts::fill(text(Group::further, n), {"2.07"})), f.room) << f.where << ", text " << n;
  EXPECT_EQ(text(Group::further, 1).back(), ' ');  // the byte position follows
}

TEST_P(ShippedMessages, MenuLabelsFitAndTheirQuickSelectLettersDiffer) {
  for (const MenuSpec& menu : menus) {
    std::set<char> letters;
    for (const MenuItem& item : menu.items) {
      const std::string& label = text(Group::label, item.label);
      EXPECT_LE(static_cast<int>(chars(label)), item.room) << menu.name << ": label " << item.label;
      const int at = texts::quick_letter_or(Group::label, item.label, item.letter);
      ASSERT_LT(at, static_cast<int>(chars(label))) << menu.name << ": label " << item.label;
      std::size_t byte = 0;
      for (int k = 0; k < at; ++k) {
        ++byte;
        while (byte < label.size() && (static_cast<unsigned char>(label[byte]) & 0xC0) == 0x80) ++byte;
      }
      unsigned char letter = static_cast<unsigned char>(label[byte]);
      EXPECT_TRUE(letter < 128 && std::isalnum(letter)) << menu.name << ": label " << item.label;
      EXPECT_TRUE(letters.insert(static_cast<char>(std::toupper(letter))).second)
          << menu.name << ": letter '" << letter << "' of label " << item.label << " is taken";
    }
  }
}

TEST_P(ShippedMessages, ListLabelsAndTheCounterLabelFitTheirPlaces) {
  EXPECT_LE(chars(text(Group::label, 34)), 17u);  // strip-mode heading, centred in the box
  for (int n = 40; n <= 45; ++n) {                 // page-header pick list rows
    EXPECT_LE(chars(text(Group::label, n)), 26u) << n;
    EXPECT_NE(text(Group::label, n).front(), '*') << n;  // "*" would start a keyword section
  }
  const char* ports[] = {"LPT1", "LPT2", "COM1", "COM2"};
  for (int n = 46; n <= 49; ++n) EXPECT_EQ(text(Group::label, n), ports[n - 46]);
  EXPECT_LE(chars(text(Group::label, 22)), 8u);  // "label:   i -   n" in a 20-byte line
}

// A prompt with its input on the same row: column + prompt + input must stay
// inside the form's border. Toggles count their widest choice.
struct PromptSpec {
  int prompt, column, input, form_cols;
  const char* form;
};
const std::vector<PromptSpec> prompts = {
    {0, 1, 13, 38, "file pattern"},  {1, 1, 40, 55, "output file"},
    {2, 1, 1, 22, "wild character"},       {3, 1, 3, 24, "extension"},
    {4, 1, 3, 24, "tab width"},            {5, 1, 44, 55, "directory"},
    {6, 1, 3, 24, "line length"},          {7, 1, 44, 57, "FGREP"},
    {8, 1, 44, 57, "FGREP"},               {9, 1, 44, 57, "FGREP"},
    {32, 10, 3, 57, "FGREP operator"},     {33, 10, 7, 57, "FGREP grouping"},
    {10, 1, 0, 55, "MUTA (input below)"},  {11, 1, 0, 55, "MUTA (input below)"},
    {12, 1, 3, 50, "file exists"},         {31, 1, 3, 50, "printer"},
    {13, 1, 3, 48, "create directory"},    {15, 1, 3, 32, "TRUNCATE"},
    {16, 1, 1, 32, "TRUNCATE"},            {17, 1, 3, 32, "TRUNCATE"},
    {18, 1, 3, 36, "print setup"},         {19, 1, 3, 36, "print setup"},
    {20, 1, 3, 36, "print setup"},         {21, 1, 3, 36, "print setup"},
    {14, 1, 3, 36, "print setup"},         {22, 1, 0, 36, "print setup (input below)"},
    {23, 1, 3, 36, "print setup"},         {25, 1, 3, 36, "print setup"},
    {26, 1, 3, 36, "print setup"},         {27, 1, 3, 36, "print setup"},
    {30, 1, 4, 36, "print setup"},         {28, 1, 30, 43, "header text"},
    {29, 1, 30, 43, "footer text"},        {34, 1, 8, 23, "password"},
    {35, 1, 44, 57, "viewer search"},
};

TEST_P(ShippedMessages, EveryPromptAndItsInputFitTheirForm) {
  for (const PromptSpec& p : prompts) {
    const std::string& prompt = text(Group::field_prompt, p.prompt);
    EXPECT_LE(p.column + static_cast<int>(chars(prompt)) + p.input, p.form_cols - 2)
        << "prompt " << p.prompt << " in the " << p.form << " form";
    if (p.input > 0) {  // the input starts right after the prompt
      EXPECT_EQ(prompt.back(), ' ') << "prompt " << p.prompt;
    }
  }
  // The viewer writes prompt 1 on the top row and the file name at column 11.
  EXPECT_LE(chars(text(Group::field_prompt, 1)), 11u);
}

TEST_P(ShippedMessages, BoxTextsFitTheirBoxes) {
  struct Fit {
    Group group;
    int n;
    std::size_t room;
    const char* where;
  };
  const Fit fits[] = {
      // Centred in the 26 columns of the notice box with a blank each side.
      {Group::description, 41, 24, "notice box"},
      {Group::description, 42, 24, "notice box"},
      {Group::description, 43, 24, "notice box"},
      {Group::status_line, 5, 28, "message window (pause)"},
      {Group::notice, 15, 29, "TRUNCATE form, row 4 from column 1"},
      {Group::notice, 17, 47, "page-pause box from column 1"},
      {Group::notice, 18, 30 - 12, "indexing box, before a 12-character name"},
      {Group::notice, 19, 40, "shell window"},
      {Group::notice, 20, 40, "shell window"},
  };
  for (const Fit& f : fits) EXPECT_LE(chars(text(f.group, f.n)), f.room) << f.where;
  // Mode 1 writes status-line texts 0 and 1 on one row.
  EXPECT_LE(chars(text(Group::status_line, 0)) + chars(text(Group::status_line, 1)), 79u);
}

TEST_P(ShippedMessages, ShellTextsSpellTheWayBackAsShellsNeedIt) {
  // Unix shells know "exit", not "EXIT".
  for (const std::string* t : {&text(Group::description, 66), &text(Group::notice, 19),
                               &text(Group::notice, 20)})
    EXPECT_EQ(t->find("EXIT"), std::string::npos) << *t;
}

TEST_P(ShippedMessages, SubprogramDescriptionsBeginWithTheItemsLabel) {
  // Row 23 names the item the user is on, also where the label differs from
  // the subprogram's own name (which the about screen uses).
  const std::pair<int, int> items[] = {{4, 5},   {5, 6},   {6, 36},  {7, 4},  {31, 44}, {32, 45},
                                       {33, 46}, {38, 50}, {39, 51}, {53, 74}, {54, 76}};
  for (const auto& [label, description] : items) {
    const std::string& l = text(Group::label, label);
    const std::string& d = text(Group::description, description);
    EXPECT_EQ(d.substr(0, l.size() + 1), l + (d[l.size()] == ':' ? ":" : " ")) << d;
  }
}

TEST_P(ShippedMessages, ReportPrefixesEndInABlankBeforeTheirValue) {
  for (int n : {9, 10, 11, 12, 13, 18, 21}) EXPECT_EQ(text(Group::notice, n).back(), ' ') << n;
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedMessages, ::testing::ValuesIn(shipped_files()),
                         [](const ::testing::TestParamInfo<std::string>& param_info) {
                           std::string id;
                           for (char c : param_info.param) id += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return id;
                         });

}  // namespace
