#include "platform/cell_output.h"

#include <langinfo.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/char_width.h"

namespace platform {
namespace {

struct LineLetter {
  char32_t ch;
  char letter;
};

// Box lines (single and double: the terminal's line drawing has only
// single ones), blocks, shades, arrows and the few signs VT100 terminals draw.
constexpr LineLetter line_letters[] = {
    {0x2500, 'q'}, {0x2550, 'q'}, {0x2502, 'x'}, {0x2551, 'x'},
    {0x250C, 'l'}, {0x2552, 'l'}, {0x2553, 'l'}, {0x2554, 'l'},
    {0x2510, 'k'}, {0x2555, 'k'}, {0x2556, 'k'}, {0x2557, 'k'},
    {0x2514, 'm'}, {0x2558, 'm'}, {0x2559, 'm'}, {0x255A, 'm'},
    {0x2518, 'j'}, {0x255B, 'j'}, {0x255C, 'j'}, {0x255D, 'j'},
    {0x251C, 't'}, {0x255E, 't'}, {0x255F, 't'}, {0x2560, 't'},
    {0x2524, 'u'}, {0x2561, 'u'}, {0x2562, 'u'}, {0x2563, 'u'},
    {0x252C, 'w'}, {0x2564, 'w'}, {0x2565, 'w'}, {0x2566, 'w'},
    {0x2534, 'v'}, {0x2567, 'v'}, {0x2568, 'v'}, {0x2569, 'v'},
    {0x253C, 'n'}, {0x256A, 'n'}, {0x256B, 'n'}, {0x256C, 'n'},
    {0x2591, 'a'}, {0x2592, 'a'}, {0x2593, 'a'}, {0x2588, '0'},
    {0x2584, '0'}, {0x2580, '0'}, {0x258C, '0'}, {0x2590, '0'},
    {0x25A0, '0'}, {0x2191, '-'}, {0x2193, '.'}, {0x2190, ','},
    {0x2192, '+'}, {0x25B2, '-'}, {0x25BC, '.'}, {0x25C4, ','},
    {0x25BA, '+'}, {0x00B0, 'f'}, {0x00B1, 'g'}, {0x2264, 'y'},
    {0x2265, 'z'}, {0x03C0, '{'}, {0x2260, '|'}, {0x00A3, '}'},
    {0x00B7, '~'}, {0x2219, '~'}, {0x2022, '~'}, {0x25C6, '`'},
};

struct StandIn {
  char32_t ch;
  char plain;
};

// Signs the program itself shows, with an ASCII look-alike.
constexpr StandIn stand_ins[] = {
    {0x00BB, '>'}, {0x00AB, '<'}, {0x221A, '*'}, {0x2302, '^'}, {0x00A0, ' '},
    {0x2310, '-'}, {0x00AC, '-'}, {0x00A6, '|'}, {0x2261, '='}, {0x2248, '~'},
};

bool printable(char32_t ch) { return ch >= 0x20 && !(ch >= 0x7F && ch < 0xA0) && ch <= 0x10FFFF; }

// The character as this locale's multibyte text, if it has it (one column).
bool locale_has(char32_t ch) {
  if (ch < 0x80) return printable(ch);
  char buf[MB_LEN_MAX];
  std::mbstate_t state{};
  return std::wcrtomb(buf, static_cast<wchar_t>(ch), &state) != static_cast<std::size_t>(-1) &&
         wcwidth(static_cast<wchar_t>(ch)) == 1;
}

Glyph text_glyph(wchar_t ch, int width = 1) {
  Glyph g;
  g.text[0] = ch;
  g.width = width;
  return g;
}

Glyph line_glyph(char letter) {
  Glyph g;
  g.kind = Glyph::Kind::line;
  g.text[0] = 0;
  g.line = letter;
  return g;
}

// Marks that make a terminal draw other cells than the ones counted: a
// zero-width joiner fuses the emoji around it into one 2-cell glyph (a
// family of three counted as 6 cells drew as 2), and the emoji selector
// U+FE0F widens a 1-cell character to 2. Without them each character takes
// the cells it was given.
bool reshapes(char32_t m) { return m == 0x200D || m == 0xFE0F; }

Glyph with_marks(Glyph g, const Cell& c) {
  int n = 1;
  for (char32_t m : c.marks)
    if (m && printable(m) && char_width(m) == 0 && !reshapes(m)) g.text[n++] = static_cast<wchar_t>(m);
  g.text[n] = 0;
  return g;
}

const Glyph replacement = text_glyph(static_cast<wchar_t>(0xFFFD));

Glyph utf8_glyph(const Cell& c, CellShape shape) {
  if (shape == CellShape::blank || !printable(c.ch)) return shape == CellShape::blank ? text_glyph(L' ') : replacement;
  const int width = char_width(c.ch);
  if (width != (shape == CellShape::wide ? 2 : 1) || wcwidth(static_cast<wchar_t>(c.ch)) != width)
    return replacement;
  return with_marks(text_glyph(static_cast<wchar_t>(c.ch), width), c);
}

Glyph narrow_glyph(const Cell& c, CellShape shape) {
  if (shape == CellShape::blank) return text_glyph(L' ');
  if (shape == CellShape::wide) return text_glyph(L'?');  // and its second cell too
  if (locale_has(c.ch)) return text_glyph(static_cast<wchar_t>(c.ch));
  if (char letter = line_drawing_letter(c.ch)) return line_glyph(letter);
  const char plain = plain_stand_in(c.ch);
  return text_glyph(plain ? plain : L'?');
}

}  // namespace

bool locale_is_utf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

char line_drawing_letter(char32_t ch) {
  for (const LineLetter& l : line_letters)
    if (l.ch == ch) return l.letter;
  return 0;
}

char plain_stand_in(char32_t ch) {
  for (const StandIn& s : stand_ins)
    if (s.ch == ch) return s.plain;
  return 0;
}

char line_drawing_ascii(char letter) {
  static constexpr const char* from = "qxlkmjtuvwna0-.,+fgyz{|}~`";
  static constexpr const char* to = "-|+++++++++##^v<>'#<>*!fo+";
  const char* p = std::strchr(from, letter);
  return letter && p ? to[p - from] : '?';
}

std::vector<Glyph> row_glyphs(const Cell* row, int ncols, bool utf8_terminal) {
  std::vector<Glyph> out(static_cast<std::size_t>(ncols > 0 ? ncols : 0));
  for (int col = 0; col < ncols; ++col) {
    const CellShape shape = cell_shape(row, col, ncols);
    if (shape == CellShape::covered) {
      // Covered only where the character before went out two columns wide.
      const Glyph& lead = out[static_cast<std::size_t>(col - 1)];
      if (lead.kind == Glyph::Kind::text && lead.width == 2) {
        Glyph g;
        g.kind = Glyph::Kind::covered;
        g.text[0] = 0;
        out[static_cast<std::size_t>(col)] = g;
      } else {
        out[static_cast<std::size_t>(col)] = text_glyph(utf8_terminal ? L' ' : L'?');
      }
      continue;
    }
    const Cell& c = row[col];
    out[static_cast<std::size_t>(col)] = utf8_terminal ? utf8_glyph(c, shape) : narrow_glyph(c, shape);
  }
  return out;
}

}  // namespace platform
