#include "platform/normal_screen.h"

#include <algorithm>
#include <cwchar>

#include "platform/colour_map.h"

// Last: term.h names every terminfo capability as a macro (tab, tone, lines...).
#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>

namespace platform {

namespace {

std::FILE* target = nullptr;
int put_to_target(int c) { return std::fputc(c, target); }

const char* cap(const char* name) {
  const char* s = tigetstr(const_cast<char*>(name));
  return (s && s != reinterpret_cast<const char*>(-1)) ? s : nullptr;
}

void emit(const char* s) {
  if (s) tputs(s, 1, put_to_target);
}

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
  if (collect_len < collect_size) collect_buf[collect_len++] = static_cast<char>(c);
  return c;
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

wchar_t displayable(char32_t ch) {
  auto wc = static_cast<wchar_t>(ch);
  if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0) || ch > 0x10FFFF) return L'?';
  if (wcwidth(wc) == 1) return wc;
  return wcwidth(0xFFFD) == 1 ? static_cast<wchar_t>(0xFFFD) : L'?';
}

void append_utf8(char32_t c, char* buf, int& len) {
  if (c < 0x80) {
    buf[len++] = static_cast<char>(c);
  } else if (c < 0x800) {
    buf[len++] = static_cast<char>(0xC0 | (c >> 6));
    buf[len++] = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    buf[len++] = static_cast<char>(0xE0 | (c >> 12));
    buf[len++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    buf[len++] = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    buf[len++] = static_cast<char>(0xF0 | (c >> 18));
    buf[len++] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    buf[len++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    buf[len++] = static_cast<char>(0x80 | (c & 0x3F));
  }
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
  const char* cup = cap("cup");
  int colours = monochrome ? 0 : COLORS;
  if (cup && cells.size() >= static_cast<std::size_t>(screen_rows * screen_cols)) {
    for (const Region& r : keep) {
      for (int row = std::max(r.row, 0); row < std::min(r.row + r.rows, rows); ++row) {
        int first = std::max(r.col, 0), last = std::min(r.col + r.cols, cols);
        if (first >= last) continue;
        emit(tiparm(cup, row, first));
        int prev_attr = -1;
        for (int col = first; col < last; ++col) {
          const Cell& c = cells[row * screen_cols + col];
          if (c.attr != prev_attr) set_look(look_of(c.attr, colours, monochrome));
          prev_attr = c.attr;
          char buf[4];
          int len = 0;
          append_utf8(static_cast<char32_t>(displayable(c.ch)), buf, len);
          std::fwrite(buf, 1, static_cast<std::size_t>(len), out);
        }
      }
    }
  }
  emit(cap("sgr0"));
  if (cup) emit(tiparm(cup, std::clamp(cursor_row, 0, rows - 1), std::clamp(cursor_col, 0, cols - 1)));
  emit(cap("cnorm"));
  std::fflush(out);
}

}  // namespace platform
