#include "kit/field_edit.h"

#include "platform/keycodes.h"

namespace kit::detail {

bool is_character(int key) {
  return key >= 1 && key <= 255 && key != key::backspace && key != key::tab &&
         key != key::enter && key != key::esc;
}

bool picture_accepts(char picture, int key) {
  if (!is_character(key)) return false;
  switch (picture) {
    case '9':
      return (key >= '0' && key <= '9') || key == ' ' || key == '+' || key == '-';
    case 'Z':
      return true;
    default:  // 'X'
      return key >= ' ' && key != 127;
  }
}

namespace {

int last_pos(const EditState& s) { return static_cast<int>(s.buf.size()) - 1; }

// The position after the last non-blank character, kept inside the field.
int end_pos(const EditState& s) {
  const auto last = s.buf.find_last_not_of(' ');
  const int after = last == std::string::npos ? 0 : static_cast<int>(last) + 1;
  return after > last_pos(s) ? last_pos(s) : after;
}

EditResult type(EditState& s, const std::string& picture, int key) {
  const char pic = s.pos < static_cast<int>(picture.size()) ? picture[s.pos] : 'X';
  if (!picture_accepts(pic, key)) return EditResult::refused;
  const char ch = static_cast<char>(key);
  if (s.insert) {
    if (s.buf.back() != ' ') return EditResult::refused;  // would push a character out
    s.buf.insert(s.buf.begin() + s.pos, ch);
    s.buf.pop_back();
  } else {
    s.buf[s.pos] = ch;
  }
  if (s.pos < last_pos(s)) ++s.pos;
  return EditResult::done;
}

}  // namespace

EditResult edit_key(EditState& s, const std::string& picture, int key) {
  if (s.buf.empty()) return is_character(key) ? EditResult::refused : EditResult::not_mine;
  switch (key) {
    case key::left:
      if (s.pos > 0) --s.pos;
      return EditResult::done;
    case key::right:
      if (s.pos < last_pos(s)) ++s.pos;
      return EditResult::done;
    case key::home:
      s.pos = 0;
      return EditResult::done;
    case key::end:
      s.pos = end_pos(s);
      return EditResult::done;
    case key::backspace:
      if (s.pos == 0) return EditResult::refused;
      s.buf.erase(static_cast<std::size_t>(--s.pos), 1);
      s.buf.push_back(' ');
      return EditResult::done;
    case key::del:
      s.buf.erase(static_cast<std::size_t>(s.pos), 1);
      s.buf.push_back(' ');
      return EditResult::done;
    case key::ins:
      s.insert = !s.insert;
      return EditResult::done;
    default:
      return is_character(key) ? type(s, picture, key) : EditResult::not_mine;
  }
}

bool parse_number(const std::string& text, int& value) {
  std::size_t i = text.find_first_not_of(' ');
  const std::size_t end = text.find_last_not_of(' ');
  if (i == std::string::npos) return false;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  if (i > end) return false;
  long v = 0;
  for (; i <= end; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + (text[i] - '0');
    if (v > 32768) return false;
  }
  if (negative) v = -v;
  if (v < -32768 || v > 32767) return false;
  value = static_cast<int>(v);
  return true;
}

std::string rtrimmed(std::string s) {
  const auto last = s.find_last_not_of(' ');
  s.erase(last == std::string::npos ? 0 : last + 1);
  return s;
}

}  // namespace kit::detail
