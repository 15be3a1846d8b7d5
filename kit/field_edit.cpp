#include "kit/field_edit.h"

#include <algorithm>

#include "kit/screen.h"
#include "platform/keycodes.h"
#include "platform/utf8.h"

namespace kit::detail {

bool is_character(int key) {
  if (key < 1 || key > 0x10FFFF || (key >= 0xD800 && key <= 0xDFFF)) return false;
  return key != key::backspace && key != key::tab && key != key::enter && key != key::esc;
}

bool picture_accepts(char picture, int key) {
  if (!is_character(key)) return false;
  switch (picture) {
    case '9':
      return (key >= '0' && key <= '9') || key == ' ' || key == '+' || key == '-';
    case 'Z':
      return true;
    default:  // 'X': no control characters, C1 ones included
      return key >= ' ' && key != 127 && !(key >= 0x80 && key <= 0x9F);
  }
}

namespace {

// Positions are byte offsets at the start of a character (see char_length):
// the field holds UTF-8 within its byte capacity, and moves by character.
int next_pos(const EditState& s, int pos) {
  return pos + static_cast<int>(char_length(s.buf, static_cast<std::size_t>(pos)));
}

int prev_pos(const EditState& s, int pos) {
  int p = 0;
  for (int n = 0; (n = next_pos(s, p)) < pos;) p = n;
  return p;
}

// The start of the field's last character: the cursor goes no further.
int last_pos(const EditState& s) { return prev_pos(s, static_cast<int>(s.buf.size())); }

// The position after the last non-blank character, kept inside the field.
int end_pos(const EditState& s) {
  const auto last = s.buf.find_last_not_of(' ');
  const int after = last == std::string::npos ? 0 : static_cast<int>(last) + 1;
  return after > last_pos(s) ? last_pos(s) : after;
}

// The edited text back to the field's byte capacity: blanks are added at the
// end, or taken from the end; text that would be pushed out is refused.
bool fit(std::string& text, std::size_t capacity, std::size_t keep) {
  if (text.size() <= capacity) {
    text.resize(capacity, ' ');
    return true;
  }
  const std::size_t blanks_from = text.find_last_not_of(' ') + 1;  // npos + 1 = 0
  if (std::max(blanks_from, keep) > capacity) return false;
  text.resize(capacity);
  return true;
}

EditResult type(EditState& s, const std::string& picture, int key) {
  const char pic = s.pos < static_cast<int>(picture.size()) ? picture[s.pos] : 'X';
  if (!picture_accepts(pic, key)) return EditResult::refused;
  std::string bytes;
  platform::append_utf8(bytes, static_cast<char32_t>(key));
  const auto at = static_cast<std::size_t>(s.pos);
  const std::size_t replaced = s.insert ? 0 : char_length(s.buf, at);
  std::string text = s.buf.substr(0, at) + bytes + s.buf.substr(at + replaced);
  if (!fit(text, s.buf.size(), at + bytes.size())) return EditResult::refused;
  s.buf = std::move(text);
  s.pos = std::min(s.pos + static_cast<int>(bytes.size()), last_pos(s));
  return EditResult::done;
}

void erase(EditState& s, int from, int to) {
  s.buf.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
  s.buf.append(static_cast<std::size_t>(to - from), ' ');
}

}  // namespace

EditResult edit_key(EditState& s, const std::string& picture, int key) {
  if (s.buf.empty()) return is_character(key) ? EditResult::refused : EditResult::not_mine;
  switch (key) {
    case key::left:
      if (s.pos > 0) s.pos = prev_pos(s, s.pos);
      return EditResult::done;
    case key::right:
      if (s.pos < last_pos(s)) s.pos = next_pos(s, s.pos);
      return EditResult::done;
    case key::home:
      s.pos = 0;
      return EditResult::done;
    case key::end:
      s.pos = end_pos(s);
      return EditResult::done;
    case key::backspace: {
      if (s.pos == 0) return EditResult::refused;
      const int from = prev_pos(s, s.pos);
      erase(s, from, s.pos);
      s.pos = from;
      return EditResult::done;
    }
    case key::del:
      erase(s, s.pos, next_pos(s, s.pos));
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
