#include "platform/key_decoder.h"

#define NCURSES_NOMACROS
#include <curses.h>

#include "platform/keycodes.h"

namespace platform {

namespace {

struct Mapping {
  int from, to;
};

// ncurses key codes with a fixed meaning.
constexpr Mapping function_keys[] = {
    {KEY_HOME, key::home},       {KEY_UP, key::up},       {KEY_PPAGE, key::pgup},
    {KEY_LEFT, key::left},       {KEY_RIGHT, key::right}, {KEY_END, key::end},
    {KEY_DOWN, key::down},       {KEY_NPAGE, key::pgdn},  {KEY_IC, key::ins},
    {KEY_DC, key::del},          {KEY_BTAB, key::shift_tab},
    {KEY_BACKSPACE, key::backspace},                      {KEY_ENTER, key::enter},
    // The keypad's corners and centre, where terminfo names them.
    {KEY_A1, key::home},         {KEY_A3, key::pgup},     {KEY_B2, -76},
    {KEY_C1, key::end},          {KEY_C3, key::pgdn},
    {KEY_F(11), key::f11},       {KEY_F(12), key::f12},
    // F13-F24 are Shift-F1..F12, F25-F36 Ctrl-F1..F12, F49-F60 Alt-F1..F12
    // (xterm's numbering, which ncurses follows).
    {KEY_F(23), -135},           {KEY_F(24), -136},       {KEY_F(35), -137},
    {KEY_F(36), -138},           {KEY_F(59), -139},       {KEY_F(60), -140},
};

int f_key(int n) {  // F1..F10 as PC codes: 59..68, with shift 84.., ctrl 94.., alt 104..
  if (n >= 1 && n <= 10) return -(58 + n);
  if (n >= 13 && n <= 22) return -(84 + n - 13);
  if (n >= 25 && n <= 34) return -(94 + n - 25);
  if (n >= 49 && n <= 58) return -(104 + n - 49);
  return 0;
}

int alt_of_function(int code) {  // Esc + F1..F10 (terminals that prefix meta)
  for (int n = 1; n <= 10; ++n)
    if (code == -(58 + n)) return -(103 + n);
  return 0;
}

// Sequences ncurses may pass through undecoded: CSI parameters + final byte.
struct Sequence {
  const char* text;
  int code;
};
constexpr Sequence csi_sequences[] = {
    {"A", key::up},     {"B", key::down},   {"C", key::right},  {"D", key::left},
    {"H", key::home},   {"F", key::end},    {"Z", key::shift_tab},
    {"1~", key::home},  {"7~", key::home},  {"4~", key::end},   {"8~", key::end},
    {"2~", key::ins},   {"3~", key::del},   {"5~", key::pgup},  {"6~", key::pgdn},
    {"11~", key::f1},   {"12~", key::f2},   {"13~", key::f3},   {"14~", key::f4},
    {"15~", key::f5},   {"17~", key::f6},   {"18~", key::f7},   {"19~", key::f8},
    {"20~", key::f9},   {"21~", key::f10},  {"23~", key::f11},  {"24~", key::f12},
    {"1;5H", key::ctrl_home}, {"1;5F", key::ctrl_end},
    {"1;2P", key::shift_f1},  {"1;2Q", key::shift_f2},  {"1;3P", key::alt_f1},
    {"[A", key::f1},    {"[B", key::f2},    {"[C", key::f3},    {"[D", key::f4},
    {"[E", key::f5},    // the Linux console's F1-F5
};
constexpr Sequence ss3_sequences[] = {
    {"P", key::f1},   {"Q", key::f2},    {"R", key::f3},   {"S", key::f4},
    {"A", key::up},   {"B", key::down},  {"C", key::right}, {"D", key::left},
    {"H", key::home}, {"F", key::end},   {"M", key::enter},
};

int ordinary(int ch) {
  switch (ch) {
    case 127:
    case 8:
      return key::backspace;
    case 10:
    case 13:
      return key::enter;
    case 0:
      return key::none;  // Ctrl-Space: no key of ours
    default:
      return ch;
  }
}

}  // namespace

const std::vector<ExtendedKeyName>& extended_key_names() {
  static const std::vector<ExtendedKeyName> names = {
      {"kHOM5", key::ctrl_home}, {"kEND5", key::ctrl_end}, {"kLFT5", -115},
      {"kRIT5", -116},           {"kPRV5", -132},          {"kNXT5", -118},
      {"kUP5", -141},            {"kDN5", -145},           {"kIC5", -146},
      {"kDC5", -147},
      {"kcbt2", key::shift_tab},  // the Linux console's terminfo: ESC [Z besides ESC Tab
  };
  return names;
}

int decode_function_key(int code, const ExtraKeys& extra) {
  for (const auto& [from, to] : extra)
    if (from == code) return to;
  for (const Mapping& m : function_keys)
    if (m.from == code) return m.to;
  if (code >= KEY_F(1) && code <= KEY_F(63)) return f_key(code - KEY_F(0));
  return 0;
}

void KeyDecoder::feed(RawKey k) {
  switch (state_) {
    case State::ground:
      ground(k, false);
      return;
    case State::esc:
      state_ = State::ground;
      if (!k.function && (k.code == '[' || k.code == 'O')) {
        state_ = k.code == '[' ? State::csi : State::ss3;
        seq_.clear();
        return;
      }
      ground(k, true);
      return;
    case State::x10:
      if (k.function) {
        state_ = State::ground;
        ground(k, false);
        return;
      }
      x10_[x10_count_++] = k.code;
      if (x10_count_ == 3) {
        state_ = State::ground;
        emit_mouse(x10_report(x10_[0], x10_[1], x10_[2]));
      }
      return;
    case State::ss3:
    case State::csi:
      if (k.function || k.code < 0x20 || k.code > 0x7E) {
        // An unfinished sequence: dropped; the new input counts on its own.
        state_ = State::ground;
        ground(k, false);
        return;
      }
      if (state_ == State::ss3) {
        state_ = State::ground;
        for (const Sequence& s : ss3_sequences)
          if (s.text[0] == k.code && s.text[1] == 0) emit(s.code);
        return;
      }
      // The Linux console's "ESC [ [ A": '[' right after CSI introduces one more byte.
      if ((k.code >= 0x20 && k.code <= 0x3F) || (k.code == '[' && seq_.empty())) {
        seq_ += static_cast<char>(k.code);
        return;
      }
      state_ = State::ground;
      finish_csi(static_cast<char>(k.code));
      return;
  }
}

void KeyDecoder::ground(RawKey k, bool alt) {
  if (k.function && k.code == KEY_MOUSE) {
    if (alt) emit(key::esc);
    start_report();
    return;
  }
  if (k.function) {
    int code = decode_function_key(k.code, extra_);
    if (alt && alt_of_function(code)) code = alt_of_function(code);
    else if (alt) emit(key::esc);
    if (code != key::none) emit(code);
    return;
  }
  if (k.code == key::esc) {
    if (alt) emit(key::esc);  // Esc Esc: the first was a lone Esc
    state_ = State::esc;
    return;
  }
  if (alt) {
    int a = key::alt_of_letter(k.code);
    if (a != 0) {
      emit(a);
      return;
    }
    emit(key::esc);
  }
  int code = ordinary(k.code);
  if (code != key::none) emit(code);
}

// ncurses matched the report's start: ESC [ < (SGR) or ESC [ M (X10).
void KeyDecoder::start_report() {
  seq_.clear();
  x10_count_ = 0;
  if (prefix_ == MousePrefix::sgr) {
    state_ = State::csi;
    seq_.push_back('<');  // (after clear(); an assignment here trips a false -Wrestrict in GCC 12)
  } else if (prefix_ == MousePrefix::x10) {
    state_ = State::x10;
  }
}

void KeyDecoder::emit_mouse(const std::optional<MouseReport>& report) {
  if (!report) return;
  reports_.push_back(*report);
  emit(key::mouse);
}

bool KeyDecoder::mid_report() const {
  return state_ == State::x10 || (state_ == State::csi && !seq_.empty() && seq_[0] == '<');
}

void KeyDecoder::finish_csi(char final_byte) {
  // Mouse reports ncurses did not match itself.
  if (!seq_.empty() && seq_[0] == '<') {
    emit_mouse(sgr_report(std::string_view(seq_).substr(1), final_byte));
    return;
  }
  if (seq_.empty() && final_byte == 'M') {
    state_ = State::x10;
    x10_count_ = 0;
    return;
  }
  std::string text = seq_ + final_byte;
  for (const Sequence& s : csi_sequences)
    if (text == s.text) {
      emit(s.code);
      return;
    }
  // Unknown: swallowed, so no stray letters reach the program.
}

void KeyDecoder::timeout() {
  if (state_ == State::esc) emit(key::esc);
  if (state_ == State::csi && seq_.empty()) {  // Esc then '[' typed by hand
    emit(key::esc);
    emit('[');
  }
  if (state_ == State::ss3) emit(key::alt_of_letter('O'));  // Alt-Shift-O
  state_ = State::ground;
  seq_.clear();
}

bool KeyDecoder::take_mouse(MouseReport& out) {
  if (reports_.empty()) return false;
  out = reports_.front();
  reports_.pop_front();
  return true;
}

int KeyDecoder::take() {
  if (out_.empty()) return key::none;
  int k = out_.front();
  out_.pop_front();
  return k;
}

void KeyDecoder::forget_taken() {
  std::deque<int, WipingAllocator<int>> waiting(out_.begin(), out_.end());
  out_.swap(waiting);  // the old blocks are wiped as `waiting` goes
}

void KeyDecoder::reset() {
  state_ = State::ground;
  seq_.clear();
  out_.clear();
  reports_.clear();
}

}  // namespace platform
