#pragma once
#include <array>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

// The message table: the nine groups of texmill.msg, then a tenth group of
// texts added since that layout was fixed.
namespace texts {

enum class Group {
  description,      // 77 texts, width 75
  critical_error,   // 14, 41
  error_message,    // 16, 47
  label,            // 55, 28
  field_prompt,     // 36, 45
  window_title,     // 8, 17
  status_line,      // 10, 80
  settings_display, // 16, 29
  notice,           // 27, 50
  further,          // 42, 80: after the ninth separator, each text falling back to English
};
// The nine groups every message file holds in full, and all ten.
constexpr int fixed_group_count = 9;
constexpr int group_count = 10;

struct GroupShape {
  int count, width;
};
constexpr std::array<GroupShape, group_count> group_shapes{{
    {77, 75}, {14, 41}, {16, 47}, {55, 28}, {36, 45}, {8, 17}, {10, 80}, {16, 29}, {27, 50}, {42, 80}}};

// The line that opens the tenth group; a file without it (or with other text
// after its ninth separator) keeps the built-in English of that group.
inline constexpr const char* further_heading = "*GROUP 10";

// Message n of a group; "" for a number outside the group (never crashes).
// A text of the tenth group that the file lacks is its built-in English.
const std::string& msg(Group g, int n);
// The built-in English of the tenth group ("" outside it).
const std::string& further_english(int n);

// Where a label marks its own quick-select letter ("~F~GREP", "E~x~it"): the
// position of that letter in characters, -1 when the text has no mark. msg()
// gives the text without the mark. Labels and the tenth group's choice
// words can carry one.
int quick_letter(Group g, int n);
// The quick letter at the mark, or else at `fallback` (today's fixed position).
inline int quick_letter_or(Group g, int n, int fallback) {
  const int marked = quick_letter(g, n);
  return marked >= 0 ? marked : fallback;
}
// Takes the mark out of text; returns the marked character's position or -1.
int strip_quick_mark(std::string& text);

// "%1", "%2"... of a text replaced by the values (a translation may put them
// in another order); "%%" is one "%".
std::string fill(const std::string& text, std::initializer_list<std::string> values);

// Replace the whole table (the reader and tests). A shorter tenth group (or
// none) leaves its missing texts to the built-in English.
void set_messages(std::array<std::vector<std::string>, group_count> table);

}  // namespace texts
