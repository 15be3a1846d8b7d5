/*
 * Turns a UTF-8 name into case-folded code points, so that two names can be compared with ==.
 * folded walks the bytes with next_code_point, which moves on by at least one byte on each call,
 * and passes each result through fold, which leaves code points outside its ranges as they are.
 */
#include "platform/name_fold.h"

namespace platform {

namespace {

char32_t fold(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;       // Latin-1
  if (c >= 0x100 && c <= 0x17F) {                                 // Latin Extended-A
    // In these two ranges the capital is the odd number (0x139 goes to 0x13A); in the rest of the
    // block it is the even one.
    bool odd_lower = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (odd_lower) return (c % 2 == 1) ? c + 1 : c;
    if (c == 0x178) return 0xFF;
    if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
    return (c % 2 == 0) ? c + 1 : c;
  }
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;      // Greek
  if (c >= 0x410 && c <= 0x42F) return c + 32;                    // Cyrillic
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  return c;
}

// One code point from s at i (advancing i); an invalid byte comes back as 0xDC00 + byte.
char32_t next_code_point(const std::string& s, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b = byte(i);
  int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  if (len == 1) {
    ++i;
    return b;
  }
  // Only the first byte is consumed, so the bytes after it are decoded afresh.
  if (len == 0 || i + len > s.size()) {
    ++i;
    return 0xDC00 + b;
  }
  char32_t c = b & (0x7F >> len);
  for (int k = 1; k < len; ++k) {
    unsigned char cont = byte(i + k);
    if ((cont & 0xC0) != 0x80) {
      ++i;
      return 0xDC00 + b;
    }
    c = (c << 6) | (cont & 0x3F);
  }
  // Refuses overlong forms (C0 80 would give 0, below 0x80) and surrogates, so valid text cannot
  // yield a value that stands for an invalid byte.
  static constexpr char32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < least[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return 0xDC00 + b;
  }
  i += len;
  return c;
}

}  // namespace

std::u32string folded(const std::string& utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) out += fold(next_code_point(utf8, i));
  return out;
}

}  // namespace platform
