#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cell.h"
#include "platform/terminal.h"

// The screen kit: one 80 x 25 grid of cells that windows write into. The
// kit knows nothing of TexMILL. Attributes passed to kit calls are entries
// of the colour table (0..63); cells hold the resolved PC colour byte.
namespace kit {

using platform::Cell;
constexpr int rows = platform::screen_rows;
constexpr int cols = platform::screen_cols;

// Statuses of the kit's loops.
constexpr int accepted = 32001;
constexpr int escaped = 32002;
// What a menu item's action (or a key bound in a menu) returns to end mn_run,
// which then returns it too.
constexpr int end_menu = -2;

// --- start and end -------------------------------------------------------
// Takes over the terminal: colour table to its defaults, screen blank, cursor
// at the top left and shown, no key bindings, no hook. May be called again
// (each test does): every window made before is freed, every kit global reset.
void kit_init(platform::Terminal& terminal);
// Routines run at the end of every kit_init, so kit parts that keep state of
// their own (menus, help) start afresh too. Registering twice runs it once.
void kit_on_init(void (*reset)());
// Regions that stay on the user's terminal after kit_restore.
void kit_keep_on_exit(platform::Region region);
void kit_restore();  // hands the terminal back (normal mode, cursor shown)
// The terminal given to kit_init (a silent one before that).
platform::Terminal& terminal();
// Hands the terminal to a child process with the `keep` regions on the
// user's screen and the cursor at (row, col); resume takes it back and
// shows the whole screen again.
void kit_shell_suspend(const std::vector<platform::Region>& keep, int cursor_row, int cursor_col);
void kit_shell_resume();

int vid_mode_get();          // 3 = colour text, 2 = monochrome text
void vid_mode_set(int mode); // 2 switches to the monochrome column of the colour table
bool monochrome();
// Bright backgrounds instead of blinking: cells keep bit 7 as background intensity.
void vid_blink(bool bright_backgrounds);
void vid_clear();            // blanks the whole screen in attribute 7

// --- colour table ----------------------------------------------------------
constexpr int palette_size = 64;
void pal_set(int entry, std::uint8_t colour_value, std::uint8_t mono_value);
std::uint8_t pal_get(int entry);  // the value for the current mode; 0x07 outside the table
// The kit's defaults (colour, mono) for the entries TexMILL relies on:
// 3 (0x03/0x07) 5 (0x1F/0x07) 6 (0x04/0x70) 7 (0x1F/0x0F) 17 (0x1E/0x0F)
// 22 (0x70/0x70) 23 (0x07/0x07) 24 (0x4F/0x70) 25 (0x74/0x0F) 33 (0x17/0x07)

// --- the physical screen ---------------------------------------------------
const Cell& screen_cell(int row, int col);
const std::vector<Cell>& screen_cells();
// Writes straight to the screen (clipped); used by windows and for raw
// attribute bytes (the viewer's match marks).
void screen_put(int row, int col, Cell cell);
// Text of a screen row (tests, journeys): code points as UTF-8.
std::string screen_row_text(int row);
// Pushes the changed cells to the terminal; the kit calls it before every wait.
void screen_flush();

// --- characters -------------------------------------------------------------
// Code page 437 glyph of a byte (0x10 -> U+25BA, 0xC4 -> U+2500, 0xFB -> U+221A ...).
char32_t cp437(std::uint8_t byte);
// Decodes program text for display: valid UTF-8 sequences become their code
// point; any other byte, and control characters, their code-page 437 glyph.
// One code point per cell.
std::u32string decode(std::string_view text);
// The bytes of the character that starts at text[i]: its UTF-8 sequence
// (one byte where the text is not valid UTF-8) and the combining marks after
// it. 1 at or past the end, so a walk over blank padding goes on by bytes.
std::size_t char_length(std::string_view text, std::size_t i);
// Code points back to UTF-8 (tests, screen_row_text).
std::string utf8(std::u32string_view text);
// Program text laid out in cells by character width (decoded first): a wide
// character takes its cell and a platform::wide_tail cell after it; a
// combining mark joins the cell of the character before it (one with nothing
// before it stands on a blank).
std::vector<Cell> text_cells(std::string_view text, std::uint8_t attr = 0x07);
std::vector<Cell> text_cells(std::u32string_view text, std::uint8_t attr = 0x07);
// The number of cells text_cells gives.
int text_cell_count(std::string_view text);
// Tabs replaced by blanks up to the next multiple of tab_width cells, the
// columns counted as text_cells lays the text out (é one, 日 two), so a
// tab after a wide or accented letter reaches the same stop as after ASCII.
std::string expand_tabs_in_cells(std::string_view text, int tab_width);
// The character that marks a name cut by its window (in the window's last cell).
constexpr std::uint8_t cut_mark = 0xAF;  // code page 437's double angle quote

// --- cursor ------------------------------------------------------------------
void cur_set(int row, int col);  // screen position; shows the cursor
void cur_hide();
void cur_restore();              // a hidden cursor comes back where it was
bool cur_visible();
int cur_row();
int cur_col();

}  // namespace kit
