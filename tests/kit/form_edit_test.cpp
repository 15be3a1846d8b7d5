// Editing one field's text: pictures, overtype and insert, deleting, cursor keys.
#include <gtest/gtest.h>

#include <vector>

#include "kit/field_edit.h"
#include "platform/keycodes.h"

namespace {

using kit::detail::EditResult;
using kit::detail::EditState;

// One row of the key table. The starting text has as many bytes as the picture has positions,
// padded with blanks, and the expected text keeps that length.
struct Case {
  const char* name;
  std::string picture, start;
  // A zero-based byte offset, not a character count: in a text of two 2-byte letters, Right,
  // Right, Left ends at 2, the start of the second letter.
  int pos;
  bool insert;
  // Ints, because typed characters come as code points and share the list with the key codes; 0xE9
  // is one key but fills two bytes, C3 A9.
  std::vector<int> keys;
  std::string buf;
  int end_pos;
  // Counts only keys answered with refused. Left at the first position or Right at the last
  // changes nothing and is not counted.
  int refused;
};

TEST(FieldEdit, KeysChangeTextAndCursorAsTable) {
  // Insert needs enough trailing blanks for the whole character: the two bytes of 0xDF fit into
  // "ab  " and leave the cursor at 2, but "abc " has one blank, so the key is refused and the text
  // stays.
  const Case cases[] = {
      {"overtype advances", "XXXX", "abcd", 1, false, {'X', 'Y'}, "aXYd", 3, 0},
      {"overtype stays on last", "XXX", "   ", 0, false, {'a', 'b', 'c', 'd'}, "abd", 2, 0},
      {"insert shifts right", "XXXXX", "abc  ", 1, true, {'Z'}, "aZbc ", 2, 0},
      {"insert into a full field refused", "XXX", "abc", 0, true, {'Z'}, "abc", 0, 1},
      {"Ins toggles insert", "XXXX", "ab  ", 0, false, {key::ins, 'Q'}, "Qab ", 1, 0},
      {"backspace pulls left", "XXXX", "abcd", 2, false, {key::backspace}, "acd ", 1, 0},
      {"backspace at start refused", "XXXX", "abcd", 0, false, {key::backspace}, "abcd", 0, 1},
      {"del pulls left", "XXXX", "abcd", 1, false, {key::del}, "acd ", 1, 0},
      {"home and end", "XXXXX", "ab   ", 1, false, {key::end, 'c', key::home, 'A'}, "Abc  ", 1, 0},
      {"end of a full field is its last position", "XXX", "abc", 0, false, {key::end}, "abc", 2, 0},
      {"left and right stop at the ends", "XXX", "abc", 0, false,
       {key::left, key::right, key::right, key::right}, "abc", 2, 0},
      {"9 takes digits, blank, sign", "9999", "    ", 0, false, {'-', '1', ' ', '+'}, "-1 +", 3, 0},
      {"9 refuses letters and dots", "999", "   ", 0, false, {'a', '.', '5'}, "5  ", 1, 2},
      {"X refuses control characters", "XX", "  ", 0, false, {1, 31, 127, 'k'}, "k ", 1, 3},
      {"X takes a character as its UTF-8 bytes", "XXX", "   ", 0, false, {0xE9}, "\xC3\xA9 ", 2, 0},
      {"beyond Latin-1 too", "XXXX", "    ", 0, false, {0x20AC}, "\xE2\x82\xAC ", 3, 0},
      {"a wide character, then the last byte", "XXXX", "    ", 0, false, {0x65E5, 'a'},
       "\xE6\x97\xA5" "a", 3, 0},
      {"a character that does not fit whole is refused", "XXX", "ab ", 2, false, {0xE9}, "ab ", 2, 1},
      {"overtype replaces a whole character", "XXXX", "\xC3\xA9xy", 0, false, {'a'}, "axy ", 1, 0},
      {"insert takes room from trailing blanks", "XXXX", "ab  ", 0, true, {0xDF}, "\xC3\x9F" "ab", 2, 0},
      {"insert without room enough is refused", "XXXX", "abc ", 0, true, {0xDF}, "abc ", 0, 1},
      {"backspace removes a whole character", "XXXX", "\xC3\xA9" "b ", 2, false, {key::backspace},
       "b   ", 0, 0},
      {"del removes a whole character", "XXXX", "a\xC3\xA9 ", 1, false, {key::del}, "a   ", 1, 0},
      {"left and right step by character", "XXXXX", "\xC3\xA9\xC3\xA9 ", 0, false,
       {key::right, key::right, key::left}, "\xC3\xA9\xC3\xA9 ", 2, 0},
      {"a combining mark goes with its letter", "XXXX", "e\xCC\x81x", 0, false, {key::right, key::left, key::del},
       "x   ", 0, 0},
      {"a byte that is not UTF-8 is one character", "XXX", "\xE9" "ab", 0, false, {key::right, key::del},
       "\xE9" "b ", 1, 0},
      {"X refuses C1 controls", "XX", "  ", 0, false, {0x85}, "  ", 0, 1},
      {"Z takes control characters", "ZZ", "  ", 0, false, {1, 'k'}, "\x01k", 1, 0},
      {"picture per position", "9X", "  ", 0, false, {'a', '1', 'a'}, "1a", 1, 1},
  };
  for (const Case& c : cases) {
    // A fresh state for each row, shared by all its keys, so that a mode switched by Ins still
    // holds for the next key.
    EditState s{c.start, c.pos, c.insert};
    int refused = 0;
    // A refused key does not end the row: with picture 999, 'a' and '.' are refused and '5' then
    // lands at position 0, giving "5  ", cursor 1, refused 2.
    for (int k : c.keys)
      if (kit::detail::edit_key(s, c.picture, k) == EditResult::refused) ++refused;
    EXPECT_EQ(s.buf, c.buf) << c.name;
    EXPECT_EQ(s.pos, c.end_pos) << c.name;
    EXPECT_EQ(refused, c.refused) << c.name;
  }
}

TEST(FieldEdit, CommandKeysAreNotTheFieldsBusiness) {
  EditState s{"ab", 0, false};
  // not_mine differs from refused: the field has no use for the key, which is left to the caller.
  for (int k : {key::enter, key::esc, key::tab, key::up, key::f1, key::shift_tab})
    EXPECT_EQ(kit::detail::edit_key(s, "XX", k), EditResult::not_mine) << k;
  EXPECT_EQ(s.buf, "ab");
}

TEST(FieldEdit, NumbersAreSixteenBitWithBlanksAndSign) {
  struct N {
    const char* text;
    bool ok;
    int value;
  };
  // The pairs around 32767 fix the upper limit. Blanks may surround a number but not split it or
  // follow its sign, and a sign needs digits after it.
  const N cases[] = {{"8  ", true, 8},      {"  80", true, 80},     {"-12", true, -12},
                     {"+7", true, 7},       {"32767", true, 32767}, {"-32768", true, -32768},
                     {"32768", false, 0},   {"99999", false, 0},    {"   ", false, 0},
                     {"-", false, 0},       {"1 2", false, 0},      {"- 3", false, 0},
                     {"12-", false, 0}};
  for (const N& n : cases) {
    int v = 0;
    EXPECT_EQ(kit::detail::parse_number(n.text, v), n.ok) << n.text;
    // After a failed parse the content of v is left open, so the 0 in those rows is never
    // compared.
    if (n.ok) {
      EXPECT_EQ(v, n.value) << n.text;
    }
  }
}

}  // namespace
