/*
 * Holds the message table and the built-in English of the tenth group. set_messages fills the
 * texts and, beside them, the positions of their quick letters; msg and quick_letter then look
 * both up by the same group and number. Until it has run, the tenth group reads as English and the
 * others give "". fill works apart from the table, on a text the caller has fetched.
 */
#include "texts/messages.h"

#include <utility>

namespace texts {
namespace {

// The tenth group as the program says it in English; a message file may
// translate any of them and new texts are only ever added at the end.
const char* const further_texts[] = {
    " Any key Continue  Alt-X Quit",                    // 0 status line while the error window waits
    "Ctrl-Z ends the text: not processed from byte ",   // 1 report, before the byte position
    "Ready...",                                         // 2 message window after a run
    "TexMILL v%1 - text files through the mill",      // 3 splash, row 19
    "Initializing while loading !",                     // 4 splash, row 24
    "TexMILL v%1  -  text files through the mill",    // 5-19 about screen
    "",
    "This program consists of 11 subprograms :",
    "",
    "MUTA         : Replace the search string with a new string.",
    "FGREP        : Fast string search.",
    "UNTAB        : Replace tab's with spaces.",
    "TAB          : Replace spaces with tab's.",
    "STRIP BLANKS : Remove trailing/ leading blanks/tabs.",
    "TOLOWER      : Lowercase all text.",
    "TOUPPER      : Uppercase all text.",
    "TRUNCATE     : Truncate long lines.",
    "PRINT        : Formatted printing.",
    "SCRAMBLE     : Scramble files with password.",
    "UNSCRAMBLE   : Unscramble files with password.",
    "Thanks for using TexMILL v%1",                   // 20-22 goodbye screen
    "Text files through the mill,",
    "one selection at a time.",
    "ON ",                                              // 23-29 settings screen values
    "OFF",
    "YES",
    "NO ",
    "SCREEN ",
    "FILE   ",
    "PRINTER",
    "On ",                                              // 30-33 two-choice boxes, toggles
    "Off",
    "Yes",
    "No ",
    "SF2 Search OFF",                                   // 34 viewer, top row while a search marks
    "%1: its output %2 would overwrite %3, a file of this run",  // 35-37 run errors
    "%1: the report file cannot be an input of its own run",
    "%1: its output %2 would overwrite the report file",
    "No help available",                                // 38 help window without a topic
    "Use cursor pad keys to scroll through help text",  // 39-40 help window, bottom row
    "Press the <ENTER> key or <ESC> key to exit help and continue",
    "%1: its output %2 would overwrite %3, the output of %4",  // 41 run error
};
// The message file reader takes its line count from group_shapes, so a text added above needs the
// count there raised as well, or the build stops here.
static_assert(sizeof further_texts / sizeof further_texts[0] ==
              static_cast<std::size_t>(group_shapes[static_cast<int>(Group::further)].count));

// quick[g][n] is the letter position for texts[g][n]; groups that carry no marks keep an empty
// quick vector.
struct Table {
  std::array<std::vector<std::string>, group_count> texts;
  std::array<std::vector<int>, group_count> quick;
};

// Built on the first call, so code that runs during another file's static initialisation can
// already use it.
Table& table() {
  static Table t;
  return t;
}

const std::vector<std::string>& english() {
  static const std::vector<std::string> texts(std::begin(further_texts), std::end(further_texts));
  return texts;
}

// In the other groups "~" is ordinary text and is left in place.
bool carries_marks(std::size_t g) {
  return g == static_cast<std::size_t>(Group::label) || g == static_cast<std::size_t>(Group::further);
}

// Length of the UTF-8 character that starts with byte c (1 for a stray byte).
std::size_t char_length(unsigned char c) {
  // Bytes from 0xF8 up fail this test and come out as 1 on the next line; continuation bytes, 0x80
  // to 0xBF, reach the last return.
  if (c >= 0xF0 && c < 0xF8) return 4;
  if (c >= 0xE0) return c < 0xF0 ? 3 : 1;
  if (c >= 0xC0) return 2;
  return 1;
}

}  // namespace

// Takes only the first valid mark; a later pair stays in the text.
int strip_quick_mark(std::string& text) {
  for (std::size_t i = 0; i + 2 < text.size(); ++i) {
    if (text[i] != '~') continue;
    const std::size_t len = char_length(static_cast<unsigned char>(text[i + 1]));
    // The length test comes first and keeps the index inside the text when a character is cut
    // short. "~~" and "~ ~" are no marks.
    if (i + 1 + len >= text.size() || text[i + 1 + len] != '~' || text[i + 1] == '~' || text[i + 1] == ' ')
      continue;
    int position = 0;
    // Continuation bytes are not counted, as the position is in characters: in "Ü~b~er" the mark
    // is at byte 2 but the result is 1.
    for (std::size_t k = 0; k < i; ++k)
      if ((static_cast<unsigned char>(text[k]) & 0xC0) != 0x80) ++position;
    // The closing "~" goes first; erasing the opening one would shift it.
    text.erase(i + 1 + len, 1);
    text.erase(i, 1);
    return position;
  }
  return -1;
}

// The reference points into the table, so a loaded text must be copied if it is needed after the
// next set_messages. A tenth-group text that was loaded empty stays empty; English steps in only
// past the loaded end.
const std::string& msg(Group g, int n) {
  static const std::string none;
  const auto index = static_cast<std::size_t>(g);
  if (index >= table().texts.size() || n < 0) return none;
  const auto& group = table().texts[index];
  const auto at = static_cast<std::size_t>(n);
  if (at < group.size()) return group[at];
  if (g == Group::further) return further_english(n);
  return none;
}

const std::string& further_english(int n) {
  static const std::string none;
  if (n < 0 || static_cast<std::size_t>(n) >= english().size()) return none;
  return english()[static_cast<std::size_t>(n)];
}

// Gives -1 for a number outside the group as well as for a text without a mark, which sends
// quick_letter_or to its fallback in both cases.
int quick_letter(Group g, int n) {
  const auto index = static_cast<std::size_t>(g);
  if (index >= table().quick.size() || n < 0) return -1;
  const auto& group = table().quick[index];
  return static_cast<std::size_t>(n) < group.size() ? group[static_cast<std::size_t>(n)] : -1;
}

// One pass over the text, so a "%1" inside a value is not expanded again. With the values "a" and
// "b", "%2: 5%% of %1" gives "b: 5% of a", while "%3" and "%0" stay as written.
std::string fill(const std::string& text, std::initializer_list<std::string> values) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '%' && i + 1 < text.size()) {
      const char d = text[i + 1];
      if (d == '%') {
        out += '%';
        ++i;
        continue;
      }
      if (d >= '1' && d <= '9' && static_cast<std::size_t>(d - '1') < values.size()) {
        out += *(values.begin() + (d - '1'));
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

void set_messages(std::array<std::vector<std::string>, group_count> texts) {
  // The new table is built aside and moved in last, so an exception on the way leaves the old one
  // in use.
  Table t;
  const std::size_t further = static_cast<std::size_t>(Group::further);
  // Texts beyond the English ones are dropped: 45 loaded texts become 42.
  if (texts[further].size() > english().size()) texts[further].resize(english().size());
  for (std::size_t g = 0; g < texts.size(); ++g) {
    if (!carries_marks(g)) continue;
    t.quick[g].reserve(texts[g].size());
    for (std::string& text : texts[g]) t.quick[g].push_back(strip_quick_mark(text));
  }
  t.texts = std::move(texts);
  table() = std::move(t);
}

}  // namespace texts
