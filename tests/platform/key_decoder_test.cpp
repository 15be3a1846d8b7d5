/*
 * Checks how raw input from ncurses becomes the program's own key codes. Keys go in through feed,
 * which queues finished keys and holds back an Esc, since it may begin an Alt key or an escape
 * sequence. The next input or timeout, standing for a pause, settles what was held; take then
 * hands out the queue in order. The helpers run this cycle for one burst on a new decoder, so no
 * case inherits state from another.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "platform/keycodes.h"

#define NCURSES_NOMACROS
#include <curses.h>  // only for the KEY_ constants ncurses delivers

using platform::KeyDecoder;
using platform::RawKey;

namespace {

// The first field tells an ncurses function key code from a character, so equal numbers of the two
// kinds are not confused.
RawKey fn(int code) { return {true, code}; }
RawKey ch(int code) { return {false, code}; }
// Without the cast a byte above 127 would turn negative where char is signed.
RawKey ch(char c) { return {false, static_cast<unsigned char>(c)}; }

// Feeds one burst of input (what arrives together), then the pause after it.
std::vector<int> decode(std::initializer_list<RawKey> burst, const platform::ExtraKeys& extra = {}) {
  KeyDecoder d(extra);
  for (RawKey k : burst) d.feed(k);
  // Without this call a lone Esc, or a sequence cut short, would stay pending and be absent from
  // the result.
  d.timeout();
  std::vector<int> out;
  while (d.has_key()) out.push_back(d.take());
  return out;
}

// Feeds one byte per key up to the terminating zero, so it suits ASCII text; code 0 and wider
// characters go through decode.
std::vector<int> decode_text(const char* bytes) {
  KeyDecoder d;
  for (const char* p = bytes; *p; ++p) d.feed(ch(*p));
  d.timeout();
  std::vector<int> out;
  while (d.has_key()) out.push_back(d.take());
  return out;
}

using Keys = std::vector<int>;

TEST(KeyDecoder, NcursesFunctionKeys) {
  struct Case {
    int ncurses;
    int ours;
  };
  // The modified function keys follow in blocks of twelve: F13 is Shift-F1 (12 + 1) and F49 is
  // Alt-F1 (48 + 1).
  const Case cases[] = {
      {KEY_F(1), key::f1},         {KEY_F(10), key::f10},     {KEY_F(11), key::f11},
      {KEY_F(12), key::f12},       {KEY_F(13), key::shift_f1}, {KEY_F(14), key::shift_f2},
      {KEY_F(49), key::alt_f1},    {KEY_HOME, key::home},     {KEY_END, key::end},
      {KEY_UP, key::up},           {KEY_DOWN, key::down},     {KEY_LEFT, key::left},
      {KEY_RIGHT, key::right},     {KEY_PPAGE, key::pgup},    {KEY_NPAGE, key::pgdn},
      {KEY_IC, key::ins},          {KEY_DC, key::del},        {KEY_BTAB, key::shift_tab},
      {KEY_BACKSPACE, key::backspace},                        {KEY_ENTER, key::enter},
      {KEY_A1, key::home},         {KEY_C3, key::pgdn},
  };
  for (const Case& c : cases) EXPECT_EQ(decode({fn(c.ncurses)}), Keys{c.ours}) << c.ncurses;
  EXPECT_EQ(decode({fn(KEY_MOUSE)}), Keys{});  // no key of ours
}

TEST(KeyDecoder, RunTimeCodesForCtrlHomeAndEnd) {
  // What key_defined(tigetstr("kHOM5")) returned on this terminal.
  platform::ExtraKeys extra = {{0x219, key::ctrl_home}, {0x214, key::ctrl_end}};
  EXPECT_EQ(decode({fn(0x219)}, extra), Keys{key::ctrl_home});
  EXPECT_EQ(decode({fn(0x214)}, extra), Keys{key::ctrl_end});
  EXPECT_EQ(decode({fn(0x219)}), Keys{});  // unknown without the table
}

TEST(KeyDecoder, OrdinaryCharacters) {
  EXPECT_EQ(decode_text("aZ1 +"), (Keys{'a', 'Z', '1', ' ', '+'}));
  EXPECT_EQ(decode({ch(127), ch(8)}), (Keys{key::backspace, key::backspace}));
  EXPECT_EQ(decode({ch(13), ch(10)}), (Keys{key::enter, key::enter}));
  // Control characters without a key of their own pass through as their number, here 3.
  EXPECT_EQ(decode({ch(9), ch(3), ch(19)}), (Keys{key::tab, 3, key::ctrl_s}));
  EXPECT_EQ(decode({ch(0x00FC)}), Keys{0x00FC});  // beyond ASCII: the code point
  // Beyond Latin-1 too, as wget_wch delivers them in a UTF-8 locale; after
  // Esc such a character is no Alt key: Esc, then the character.
  EXPECT_EQ(decode({ch(0x20AC), ch(0x65E5), ch(0x1F600)}), (Keys{0x20AC, 0x65E5, 0x1F600}));
  EXPECT_EQ(decode({ch(27), ch(0x00E9)}), (Keys{key::esc, 0x00E9}));
  // A zero produces no key.
  EXPECT_EQ(decode({ch(0)}), Keys{});
}

TEST(KeyDecoder, EscapeAndAlt) {
  EXPECT_EQ(decode({ch(27)}), Keys{key::esc});
  EXPECT_EQ(decode_text("\033x"), Keys{key::alt_x});
  EXPECT_EQ(decode_text("\033Z"), Keys{key::alt_z});
  EXPECT_EQ(decode_text("\033q\033m"), (Keys{key::alt_q, key::alt_m}));
  EXPECT_EQ(decode_text("\033\033"), (Keys{key::esc, key::esc}));
  // An octal escape takes at most three digits, so this is Esc followed by the character 1.
  EXPECT_EQ(decode_text("\0331"), (Keys{key::esc, '1'}));  // no Alt-digit of ours
  EXPECT_EQ(decode_text("\033\r"), (Keys{key::esc, key::enter}));
  EXPECT_EQ(decode({ch(27), fn(KEY_F(1))}), Keys{key::alt_f1});  // meta-prefixed F1
  EXPECT_EQ(decode({ch(27), fn(KEY_UP)}), (Keys{key::esc, key::up}));
  // After the pause "Esc O" reads as Alt-O, but "Esc [" has no Alt key to become and gives two
  // keys.
  EXPECT_EQ(decode_text("\033O"), Keys{key::alt_o});  // Alt-Shift-O, not a sequence
  EXPECT_EQ(decode_text("\033["), (Keys{key::esc, '['}));
}

TEST(KeyDecoder, EscapeSequencesNcursesDidNotKnow) {
  struct Case {
    const char* bytes;
    Keys keys;
  };
  // The number after the semicolon is 1 plus the modifiers: 2 is Shift, 3 is Alt and 5 is Ctrl. So
  // "1;5H" is Home with Ctrl, and "1;2P" is F1 with Shift. A complete sequence that is not
  // recognised is dropped whole, and the text after it is read normally.
  const Case cases[] = {
      {"\033[1~", {key::home}},       {"\033[4~", {key::end}},
      {"\033[H", {key::home}},        {"\033[F", {key::end}},
      {"\033[1;5H", {key::ctrl_home}}, {"\033[1;5F", {key::ctrl_end}},
      {"\033[2~", {key::ins}},        {"\033[3~", {key::del}},
      {"\033[5~", {key::pgup}},       {"\033[6~", {key::pgdn}},
      {"\033[Z", {key::shift_tab}},   {"\033[A", {key::up}},
      {"\033[11~", {key::f1}},        {"\033[21~", {key::f10}},
      {"\033[24~", {key::f12}},       {"\033[1;2P", {key::shift_f1}},
      {"\033[[A", {key::f1}},         {"\033[[E", {key::f5}},
      {"\033OP", {key::f1}},          {"\033OH", {key::home}},
      {"\033[1;3A", {}},              // unknown: swallowed, not typed as text
      {"\033[200~x", {'x'}},          // bracketed-paste start dropped
      {"\033[?1;2cx", {'x'}},         // '?' is a parameter byte: a terminal's answer, not text
      {"\033[>0;95;0cx", {'x'}},
      {"\033[3~\033[3~", {key::del, key::del}},
      {"a\033[Ab", {'a', key::up, 'b'}},
  };
  // The + 1 skips the first byte, so in the cases that begin with Esc the message does not send
  // the sequence to the terminal.
  for (const Case& c : cases) EXPECT_EQ(decode_text(c.bytes), c.keys) << c.bytes + 1;
}

TEST(KeyDecoder, InterruptedSequenceGivesWayToTheNewKey) {
  // The unfinished sequence is thrown away, so neither '[' nor '1' appears as typed text.
  EXPECT_EQ(decode({ch(27), ch('['), ch('1'), fn(KEY_F(2))}), Keys{key::f2});
  // The second Esc starts afresh and pairs with the x after it.
  EXPECT_EQ(decode({ch(27), ch('['), ch('1'), ch(27), ch('x')}), Keys{key::alt_x});
}

TEST(KeyDecoder, PendingOnlyAfterEsc) {
  KeyDecoder d;
  d.feed(ch('a'));
  EXPECT_FALSE(d.pending());
  EXPECT_EQ(d.take(), 'a');
  d.feed(ch(27));
  EXPECT_TRUE(d.pending());
  // The held Esc is not in the queue yet, so a caller has to look at pending to know that a
  // timeout is due.
  EXPECT_FALSE(d.has_key());
  d.reset();
  EXPECT_FALSE(d.pending());
  // After reset the Esc is gone for good, and take on an empty queue returns key::none instead of
  // waiting.
  EXPECT_EQ(d.take(), key::none);
}

TEST(KeyCodes, AltLettersUseScanCodes) {
  EXPECT_EQ(key::alt_of_letter('x'), key::alt_x);
  EXPECT_EQ(key::alt_of_letter('Z'), key::alt_z);
  EXPECT_EQ(key::alt_of_letter('q'), key::alt_q);
  EXPECT_EQ(key::alt_of_letter('p'), key::alt_p);
  EXPECT_EQ(key::alt_of_letter('a'), key::alt_a);
  EXPECT_EQ(key::alt_of_letter('l'), key::alt_l);
  EXPECT_EQ(key::alt_of_letter('m'), key::alt_m);
  // 0 means that there is no such key.
  EXPECT_EQ(key::alt_of_letter('1'), 0);
  // '@' (64) and '[' (91) stand just outside 'A' to 'Z', so they catch a range check that is off
  // by one.
  EXPECT_EQ(key::scan_code_of_letter('@'), 0);
  EXPECT_EQ(key::scan_code_of_letter('['), 0);
}

}  // namespace

namespace {

// After a password the queue's storage is given back overwritten; the keys
// not yet taken are still there, in order.
TEST(KeyDecoderForget, KeepsTheKeysNotYetTaken) {
  platform::KeyDecoder d;
  // Two of the four keys are taken before forget_taken, so there is a used part to drop and a
  // waiting part to keep.
  for (int c : {'p', 'w', 'x', 'y'}) d.feed({false, c});
  EXPECT_EQ(d.take(), 'p');
  EXPECT_EQ(d.take(), 'w');
  d.forget_taken();
  EXPECT_EQ(d.take(), 'x');
  EXPECT_EQ(d.take(), 'y');
  EXPECT_FALSE(d.has_key());
  d.forget_taken();  // also when empty
  // The decoder must still accept keys after its storage was given back.
  d.feed({false, 'z'});
  EXPECT_EQ(d.take(), 'z');
}

}  // namespace
