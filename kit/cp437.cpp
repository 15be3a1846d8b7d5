/*
 * Turns text that may mix UTF-8 with single DOS bytes into the characters to show, and characters
 * back into UTF-8. Each position is first tried as a multi-byte sequence; what fails, plain ASCII
 * included, is taken as one byte and looked up as a PC glyph. Decoding and measuring a character's
 * length share that test, so they agree on where sequences end.
 */
#include <algorithm>
#include <cstdint>
#include <string>

#include "kit/screen.h"

#include "platform/char_width.h"
#include "platform/utf8.h"

namespace kit {
namespace {

// The PC's glyphs for the control codes: DOS showed them, so a DOS file's
// control bytes keep their look. 0x00 shows as a blank.
constexpr char32_t low_glyphs[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

constexpr char32_t high_glyphs[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Length of the valid UTF-8 sequence at text[i], or 0. Overlong forms,
// surrogates, values above U+10FFFF and the C1 controls do not count: their
// bytes show as PC glyphs instead of reaching the terminal as controls.
int utf8_sequence(std::string_view text, std::size_t i, char32_t& cp) {
  const auto b0 = static_cast<std::uint8_t>(text[i]);
  int len = 0;
  // C0 and C1 could only begin overlong forms, and F5 upwards only values past U+10FFFF, so none
  // of them is a lead byte.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2, cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3, cp = b0 & 0x0F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4, cp = b0 & 0x07;
  } else {
    // ASCII ends here too, so callers must take 0 as one single byte.
    return 0;
  }
  if (i + len > text.size()) return 0;
  for (int k = 1; k < len; ++k) {
    const auto b = static_cast<std::uint8_t>(text[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  // Indexed by length: the smallest value that needs that many bytes. E0 80 AF gives 0x2F, below
  // 0x800, and is refused.
  static constexpr char32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < least[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  if (cp >= 0x80 && cp <= 0x9F) return 0;
  return len;
}

}  // namespace

char32_t cp437(std::uint8_t byte) {
  if (byte < 0x20) return low_glyphs[byte];
  if (byte == 0x7F) return 0x2302;
  if (byte >= 0x80) return high_glyphs[byte - 0x80];
  return byte;
}

std::u32string decode(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    const int len = utf8_sequence(text, i, cp);
    if (len > 0) {
      out += cp;
      i += len;
    } else {
      out += cp437(static_cast<std::uint8_t>(text[i]));
      // Only one byte is used up, so a valid sequence right after a bad byte is still found.
      ++i;
    }
  }
  return out;
}

// Counts zero-width characters that follow as part of the character: "e" with a combining acute
// (CC 81) is 3 bytes. The result is at least 1, even past the end, so a caller stepping by it
// moves on.
std::size_t char_length(std::string_view text, std::size_t i) {
  if (i >= text.size()) return 1;
  char32_t cp = 0;
  std::size_t end = i + static_cast<std::size_t>(std::max(1, utf8_sequence(text, i, cp)));
  for (int len = 0; end < text.size() && (len = utf8_sequence(text, end, cp)) > 0 &&
                    platform::char_width(cp) == 0;)
    end += static_cast<std::size_t>(len);
  return end - i;
}

// Does not restore the bytes given to decode: a lone 0x80 became U+00C7 and comes out as C3 87.
std::string utf8(std::u32string_view text) {
  std::string out;
  for (char32_t cp : text) platform::append_utf8(out, cp);
  return out;
}

}  // namespace kit
