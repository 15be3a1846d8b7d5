/*
 * Paints saved character cells onto the terminal with terminfo strings sent straight to a stdio
 * stream. Each public painting function first stores its stream in a file-wide pointer, because
 * the tputs callback takes only a character; capability strings and glyph bytes then go through
 * the same stream and keep their order. A second callback collects the strings in a buffer
 * instead. This shared state makes the code unfit for concurrent calls.
 */
#include "platform/normal_screen.h"

#include <algorithm>
#include <climits>
#include <cwchar>

#include "platform/cell_output.h"
#include "platform/colour_map.h"

// Last: term.h names every terminfo capability as a macro (tab, tone, lines...).
#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>

namespace platform {

namespace {

std::FILE* target = nullptr;
int put_to_target(int c) { return std::fputc(c, target); }

// tigetstr returns null for an absent capability and (char*)-1 for a name that is not a string
// capability; both become null here, which emit() skips.
const char* cap(const char* name) {
  const char* s = tigetstr(const_cast<char*>(name));
  return (s && s != reinterpret_cast<const char*>(-1)) ? s : nullptr;
}

void emit(const char* s) {
  if (s) tputs(s, 1, put_to_target);
}

// sgr0 comes first because it drops the previous cell's bold, reverse and colours together; sent
// later, it would wipe out what the lines below set.
void set_look(const Look& look) {
  emit(cap("sgr0"));
  if (look.bold) emit(cap("bold"));
  if (look.reverse) emit(cap("rev"));
  if (!look.colour) return;
  if (const char* af = cap("setaf")) emit(tiparm(af, look.fg));
  if (const char* ab = cap("setab")) emit(tiparm(ab, look.bg));
}

char* collect_buf = nullptr;
std::size_t collect_len = 0, collect_size = 0;
int collect_byte(int c) {
  // Bytes past the end are dropped, so ten bytes into a buffer of eight leave eight and a count of
  // eight; no terminating zero is added.
  if (collect_len < collect_size) collect_buf[collect_len++] = static_cast<char>(c);
  return c;
}

// One cell's glyph in the locale's multibyte text; line drawing through the
// terminal's alternate characters where ncurses found them.
void put_glyph(std::FILE* out, const Glyph& g, bool first_of_region) {
  // Inside a region the wide character to the left has already filled this column, so printing
  // anything would shift the rest of the row.
  if (g.kind == Glyph::Kind::covered) {
    if (first_of_region) std::fputc(' ', out);  // its wide character lies outside
    return;
  }
  if (g.kind == Glyph::Kind::line) {
    const chtype acs = acs_map[static_cast<unsigned char>(g.line)];
    const char ch = static_cast<char>(acs & A_CHARTEXT);
    if (!ch) {
      std::fputc(line_drawing_ascii(g.line), out);
    } else if (acs & A_ALTCHARSET) {
      emit(cap("smacs"));
      std::fputc(ch, out);
      emit(cap("rmacs"));
    } else {
      std::fputc(ch, out);
    }
    return;
  }
  std::mbstate_t state{};
  for (const wchar_t* p = g.text; *p; ++p) {
    char buf[MB_LEN_MAX];
    const std::size_t len = std::wcrtomb(buf, *p, &state);
    if (len == static_cast<std::size_t>(-1))
      std::fputc('?', out);
    else
      std::fwrite(buf, 1, len, out);
  }
}

}  // namespace

std::size_t terminfo_bytes(std::initializer_list<const char*> names, char* buf, std::size_t size) {
  collect_buf = buf;
  collect_len = 0;
  collect_size = size;
  for (const char* name : names)
    if (const char* s = cap(name)) tputs(s, 1, collect_byte);
  return collect_len;
}

void clear_normal_screen(std::FILE* out) {
  target = out;
  emit(cap("clear"));
  std::fflush(out);
}

void paint_on_normal_screen(std::FILE* out, const std::vector<Cell>& cells,
                            const std::vector<Region>& keep, int cursor_row, int cursor_col,
                            bool monochrome, int term_rows, int term_cols) {
  target = out;
  const int rows = std::clamp(term_rows, 1, screen_rows), cols = std::clamp(term_cols, 1, screen_cols);
  // Where the program's screen stood, centred in a larger terminal.
  const int top = std::max(0, (term_rows - screen_rows) / 2);
  // A terminal ten columns wider than the screen gives left = 5; a narrower one would go negative
  // and is held at 0.
  const int left = std::max(0, (term_cols - screen_cols) / 2);
  const char* cup = cap("cup");
  int colours = monochrome ? 0 : COLORS;
  const bool utf8 = locale_is_utf8();
  if (cup && cells.size() >= static_cast<std::size_t>(screen_rows * screen_cols)) {
    for (const Region& r : keep) {
      for (int row = std::max(r.row, 0); row < std::min(r.row + r.rows, rows); ++row) {
        int first = std::max(r.col, 0), last = std::min(r.col + r.cols, cols);
        if (first >= last) continue;
        emit(tiparm(cup, top + row, left + first));
        // Built from the full row, not just first to last, so the indexes match screen columns.
        const std::vector<Glyph> glyphs = row_glyphs(&cells[row * screen_cols], screen_cols, utf8);
        int prev_attr = -1;
        for (int col = first; col < last; ++col) {
          const Cell& c = cells[row * screen_cols + col];
          if (c.attr != prev_attr) set_look(look_of(c.attr, colours, monochrome));
          prev_attr = c.attr;
          put_glyph(out, glyphs[static_cast<std::size_t>(col)], col == first);
        }
      }
    }
  }
  // Runs even when no cell was painted, so the user's later output does not inherit the last look.
  emit(cap("sgr0"));
  if (cup)
    emit(tiparm(cup, top + std::clamp(cursor_row, 0, rows - 1), left + std::clamp(cursor_col, 0, cols - 1)));
  emit(cap("cnorm"));
  std::fflush(out);
}

}  // namespace platform
