#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kit/screen.h"

namespace kit {

enum class Border { none, single, dbl };
// Border characters, in the order top, bottom, left, right, top-left,
// top-right, bottom-right, bottom-left (code page 437).
extern const std::uint8_t single_border[8];
extern const std::uint8_t double_border[8];

struct MemFile;
struct ScreenImage;

// A window: created hidden; position and size count the border; -1 as row
// or column centres it. Showing saves the cells beneath (and beneath its
// shadow), hiding restores them. Writes to a visible window go straight to
// the screen, as on a PC; writes to a hidden one are kept and shown by win_up.
struct Window;

// Null when the size does not fit the screen (or leaves no room inside a border).
Window* win_create(int row, int col, int rows, int cols, int attr, Border border);
struct Object;
// The window a running object is (a bound browse routine gets one), or null.
Window* win_of(Object* running);
// Hides the window and frees it; null does nothing. Not for full_screen().
void win_free(Window* w);
// The kit's full-screen window (the whole screen, no border, attribute 7).
// Writing to it writes straight to the screen; showing it saves the whole
// screen and hiding it puts that back.
Window* full_screen();

// Title in the border: pos 1 = top left, 2 = top centred, 5 = bottom centred;
// cut to the window width less 3.
void win_title(Window* w, std::string_view title, int attr, int pos);
// Drop shadow: two columns to the right, one row below; ch 0 keeps the
// characters and only sets the attribute.
void win_shadow(Window* w, int attr, char32_t ch = 0);
void win_up(Window* w);
void win_dn(Window* w);
bool win_shown(const Window* w);
// Moves/resizes a window (a shown one is hidden and shown again at its new place).
void win_place(Window* w, int row, int col, int rows, int cols);

// Geometry of the text area (inside the border).
int win_rows(const Window* w);
int win_cols(const Window* w);
int win_row(const Window* w);  // screen row of the window's top-left corner
int win_col(const Window* w);
int win_attr(const Window* w);

// Text area operations; rows and columns count inside the border from 0.
// Text is program text (see decode in screen.h); "\n" moves to the start of
// the next row, scrolling the contents up at the bottom. Wrapping and
// scrolling wait for the next character: after "\n" on the last row the
// cursor row is one past it until more text comes. A window with an image
// writes into the image, in image coordinates, and its view follows the
// cursor down. An attr below 0 means the window's own.
void win_clear(Window* w);                         // blank in the window attribute, cursor home
void win_goto(Window* w, int row, int col);        // the window cursor
int win_cursor_row(const Window* w);
int win_cursor_col(const Window* w);
void win_puts(Window* w, int row, int col, std::string_view text, int attr);
void win_puts_centred(Window* w, int row, std::string_view text, int attr);
void win_print(Window* w, std::string_view text);                 // at the cursor, window attribute
void win_print_attr(Window* w, std::string_view text, int attr);  // at the cursor
enum FillMode : unsigned { fill_chars = 1, fill_attrs = 2, fill_both = 3 };
// count cells of ch from (row, col), continuing on the next row; count -1 = to the end.
void win_fill(Window* w, int row, int col, int count, std::uint8_t ch, int attr,
              unsigned mode = fill_both);
// The same downwards, continuing at the top of the next column.
void win_fill_col(Window* w, int row, int col, int count, std::uint8_t ch, int attr,
                  unsigned mode = fill_both);
// Raw cell access inside the text area (attr already a colour byte).
void win_put_cell(Window* w, int row, int col, Cell cell);
Cell win_get_cell(const Window* w, int row, int col);
// Scrolls the text area (or the attached image) by n rows: n > 0 up, n < 0 down.
void win_scroll(Window* w, int n);

// Saves the screen cells that the window covers / writes them back.
void win_save(Window* w);
void win_unsave(Window* w);

// Contents: a window may show a screen image or a memory file instead of
// its own text area, from a view origin (top, left); attaching puts origin
// and cursor at 0, 0. An origin must lie inside the contents (any row of the
// image or file, any column of its width); the rest of the view shows blank.
void win_image(Window* w, ScreenImage* image);
void win_mfile(Window* w, MemFile* mf);
// A row of the memory file that goes on past the window's right edge shows
// the cut mark in its last column, as the file list marks a cut name.
void win_mark_cut(Window* w, bool on);
bool win_origin(Window* w, int top, int left);  // false (view unchanged) outside the contents
int win_origin_row(const Window* w);
int win_origin_col(const Window* w);
// Redraws the part of the text area given (-1 for rows/cols = to the end).
void win_refresh(Window* w, int row, int col, int rows, int cols);

// Scroll bars on the right and bottom border (bordered windows): arrows at
// the ends, a light-shade track and a block thumb. automatic: the thumb
// follows the view origin. Without sbar_range the range is the origins that
// keep the view full.
void win_sbars(Window* w, bool vertical, bool horizontal, bool automatic);
void sbar_range(Window* w, int v_lo, int v_hi, int h_lo, int h_hi);
void sbar_thumb(Window* w, int v_pos, int h_pos);  // -1 keeps a position

// Browse a window's memory file (shows the window first): cursor keys, PgUp,
// PgDn, Home, End scroll, Left/Right for rows wider than the window; Esc ends
// and hides the window, F10 ends. Keys of the browse key table run their
// routine with the window as the running object (before the keys above);
// accepted or escaped from it ends the browse. Returns the key that ended it.
int mfw_browse(Window* w);

}  // namespace kit
