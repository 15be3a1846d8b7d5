// The terminal backend: the program's 80 x 25 cells shown through ncursesw.
#define NCURSES_NOMACROS
#include <curses.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <initializer_list>
#include <string>

#include "platform/cell_output.h"
#include "platform/clock.h"
#include "platform/colour_map.h"
#include "platform/console.h"
#include "platform/key_decoder.h"
#include "platform/keycodes.h"
#include "platform/mouse_input.h"
#include "platform/mouse_report.h"
#include "platform/normal_screen.h"
#include "platform/size_notice.h"
#include "platform/exit_handlers.h"
#include "platform/terminal.h"
#include "platform/translate.h"

namespace platform {

namespace {

// A glyph as the ncursesw character that draws it: text as it is (a wide
// character with its marks); line drawing as the terminal's alternate
// character, or ncurses' ASCII look-alike where the terminal has none.
cchar_t glyph_cchar(const Glyph& glyph, attr_t attrs, short pair) {
  cchar_t cc{};
  if (glyph.kind == Glyph::Kind::line) {
    const chtype acs = NCURSES_ACS(glyph.line);
    const wchar_t text[2] = {static_cast<wchar_t>(acs & A_CHARTEXT), 0};
    setcchar(&cc, text, attrs | (acs & A_ATTRIBUTES & ~A_COLOR), pair, nullptr);
  } else {
    setcchar(&cc, glyph.text, attrs, pair, nullptr);
  }
  return cc;
}

// What a signal handler needs to give the terminal back: the tty modes found
// at start-up and the bytes that leave the program's screen, prepared in
// advance because a handler may not call into ncurses.
struct Restore {
  std::atomic<bool> active{false};
  int fd = -1;
  termios original{};
  bool have_original = false;
  char bytes[512];
  std::size_t len = 0;
} restore;

void restore_in_signal() {
  if (!restore.active.exchange(false)) return;
  if (restore.have_original) tcsetattr(restore.fd, TCSANOW, &restore.original);
  if (restore.len) {
    ssize_t ignored = write(restore.fd, restore.bytes, restore.len);
    (void)ignored;
  }
}

void restore_at_exit() {
  if (restore.active.exchange(false)) endwin();
}

void prepare_restore_bytes() {
  restore.len = terminfo_bytes({"sgr0", "cnorm", "rmkx", "rmcup"}, restore.bytes,
                               sizeof restore.bytes);
}

// Once the terminal reports the mouse, a signal must stop that too.
void add_mouse_off_to_restore() {
  restore.len += mouse_off_bytes(restore.bytes + restore.len, sizeof restore.bytes - restore.len);
}

// How long the rest of a mouse report may take to come.
constexpr int report_wait_ms = 100;

bool no_color_env() {
  const char* v = std::getenv("NO_COLOR");
  return v && *v;
}

// The user's locale says what the terminal can show (cell_output.h). Only
// LC_CTYPE is taken, so number formatting stays that of the C locale.
// Before the screen exists its messages go to stderr, in the user's language.
[[noreturn]] void say_and_end(const std::string& text) {
  std::fprintf(stderr, "texmill: %s\n", text.c_str());
  std::exit(1);
}

std::string fill_one(std::string form, const char* value) {
  const std::size_t at = form.find("%1");
  if (at != std::string::npos) form.replace(at, 2, value);
  return form;
}

void choose_locale() {
  if (std::setlocale(LC_CTYPE, "")) return;
  // A UTF-8 locale that is not installed: the terminal still speaks UTF-8.
  const char* name = nullptr;
  for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"})
    if (const char* v = std::getenv(var); v && *v) {
      name = v;
      break;
    }
  if (name && (std::strstr(name, "UTF-8") || std::strstr(name, "utf8") || std::strstr(name, "UTF8") ||
               std::strstr(name, "utf-8")))
    std::setlocale(LC_CTYPE, "C.UTF-8");
}

class NcursesTerminal : public Terminal {
 public:
  void open() override;
  void present(const std::vector<Cell>& cells, int cursor_row, int cursor_col,
               bool cursor_visible) override;
  int read_key(int timeout_ms) override;
  bool key_ready() override;
  void flush_input() override;
  void forget_read_keys() override;
  bool take_mouse(MouseEvent& out) override;
  void set_monochrome(bool mono) override;
  bool monochrome() const override;
  void tone(int hz, int centiseconds) override;
  LockState locks() override;
  void suspend(const std::vector<Cell>& cells, const std::vector<Region>& keep, int cursor_row,
               int cursor_col) override;
  void resume() override;
  void close(const std::vector<Cell>& cells, const std::vector<Region>& keep, int cursor_row,
             int cursor_col) override;

 private:
  void start();
  void take_back();
  void setup_keys();
  void remember(const std::vector<Cell>& cells, int row, int col, bool visible);
  void draw();
  struct Shown;
  void draw_cell(int row, int col, const Shown& c);
  void show_too_small();
  void sync_size();
  bool big_enough() const { return LINES >= screen_rows && COLS >= screen_cols; }
  bool place_screen();
  bool take_mouse_report(const MouseReport& report);
  int read_raw(int wait_ms, RawKey& out);
  void take_raw(const RawKey& raw);
  bool lock_key(int k);
  void leave(const std::vector<Cell>& cells, const std::vector<Region>& keep, int row, int col,
             bool clear_first);

  bool started_ = false;   // newterm done
  bool taken_ = false;     // in program mode on the alternate screen
  bool closed_ = false;    // given back for good (until the next open)
  bool mono_asked_ = false;
  bool no_color_ = false;  // NO_COLOR as found at start-up: asked once, not per cell
  bool colour_capable_ = false;
  bool console_ = false, console_leds_ = false;
  bool scroll_lock_ = false;
  std::FILE* out_ = nullptr;
  std::FILE* in_ = nullptr;
  int fd_ = -1;

  std::vector<Cell> last_ = std::vector<Cell>(screen_rows * screen_cols);
  // What each terminal cell was last drawn as: its glyph and colour byte.
  struct Shown {
    Glyph glyph;
    std::uint8_t attr = 0;
    bool operator==(const Shown&) const = default;
  };
  std::vector<Shown> shadow_ = std::vector<Shown>(screen_rows * screen_cols);
  bool utf8_ = true;  // the locale's character set is UTF-8
  bool shadow_valid_ = false;
  bool too_small_shown_ = false;
  int too_small_cols_ = 0;  // the width the line was chosen for
  bool drawn_mono_ = false;
  int cursor_row_ = 0, cursor_col_ = 0;
  bool cursor_visible_ = true;
  int curs_state_ = -1;

  PairTable pairs_{0};
  KeyDecoder decoder_;
  std::deque<int, WipingAllocator<int>> ahead_;  // keys read by key_ready, not yet taken

  // Where the 80 x 25 screen sits in a larger terminal: centred.
  int row_offset_ = 0, col_offset_ = 0;
  bool mouse_on_ = false;
  ClickCounter clicks_;
  std::deque<MouseEvent> mice_;  // one for each key::mouse handed out or in ahead_
};

void NcursesTerminal::open() {
  if (taken_) return;
  if (started_) {
    take_back();
    return;
  }
  start();
}

void NcursesTerminal::start() {
  choose_locale();
  utf8_ = locale_is_utf8();
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
    in_ = stdin;
    out_ = stdout;
  } else if (std::FILE* tty = std::fopen("/dev/tty", "r+e")) {
    in_ = out_ = tty;
  } else {
    say_and_end(tr("the screen program needs a terminal to run in"));
  }
  fd_ = fileno(out_);
  restore.fd = fd_;
  restore.have_original = tcgetattr(fd_, &restore.original) == 0;
  // Our handlers go in before ncurses', which then leaves SIGINT/SIGTERM to us.
  set_terminal_restorer(restore_in_signal, restore_at_exit);

  const char* term = std::getenv("TERM");
  if (!term || !*term) {
    say_and_end(tr("TERM is not set: the screen program needs the terminal's type"));
  }
  if (!newterm(nullptr, out_, in_)) {
    say_and_end(fill_one(tr("cannot use the terminal type \"%1\""), term));
  }
  // Without cursor addressing (TERM=dumb and the like) the screen would be garbage.
  const char* cup = tigetstr(const_cast<char*>("cup"));
  if (!cup || cup == reinterpret_cast<const char*>(-1)) {
    endwin();
    say_and_end(fill_one(tr("cannot use the terminal type \"%1\": it cannot move the cursor"), term));
  }
  started_ = true;
  taken_ = true;
  no_color_ = no_color_env();
  prepare_restore_bytes();
  restore.active = true;

  raw();  // also turns flow control off: Ctrl-S and Ctrl-Q arrive as keys
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  if (!std::getenv("ESCDELAY")) set_escdelay(25);  // ncurses' default is a whole second

  colour_capable_ = has_colors() && start_color() == OK && COLORS >= 8;
  if (colour_capable_) {
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    pairs_ = PairTable(COLOR_PAIRS);
  }
  console_ = console::is_console(fd_);
  LockState probe;
  console_leds_ = console_ && console::read_leds(fd_, probe);
  setup_keys();
  mouse_on_ = mouse_wanted();
  if (mouse_on_) {
    mouse_start(out_);
    add_mouse_off_to_restore();
  }
  werase(stdscr);
  shadow_valid_ = false;
  draw();
}

void NcursesTerminal::setup_keys() {
  // Home and End as some terminals send them whatever their terminfo says
  // (tmux under TERM=xterm-256color sends ESC [1~ and ESC [4~).
  struct Alias {
    const char* seq;
    int code;
  };
  const Alias aliases[] = {{"\033[1~", KEY_HOME}, {"\033[4~", KEY_END}, {"\033[7~", KEY_HOME},
                           {"\033[8~", KEY_END},  {"\033[H", KEY_HOME}, {"\033[F", KEY_END},
                           {"\033OH", KEY_HOME},  {"\033OF", KEY_END}};
  for (const Alias& a : aliases)
    if (key_defined(a.seq) == 0) define_key(a.seq, a.code);

  // Ctrl-Home, Ctrl-End and friends: extended terminfo names whose ncurses
  // codes are only known at run time.
  ExtraKeys extra;
  for (const ExtendedKeyName& k : extended_key_names()) {
    const char* s = tigetstr(const_cast<char*>(k.name));
    if (!s || s == reinterpret_cast<const char*>(-1)) continue;
    int code = key_defined(s);
    if (code > 0) extra.push_back({code, k.code});
  }
  // Reports are decoded also with the mouse off, so none is typed as text.
  decoder_ = KeyDecoder(extra, mouse_prefix());
}

void NcursesTerminal::take_back() {
  closed_ = false;
  reset_prog_mode();
  if (mouse_on_) mouse_start(out_);  // leave() gave the mouse back to the terminal
  restore.active = true;
  taken_ = true;
  sync_size();
  clearok(curscr, TRUE);
  werase(stdscr);
  shadow_valid_ = false;
  curs_state_ = -1;
  draw();
}

void NcursesTerminal::remember(const std::vector<Cell>& cells, int row, int col, bool visible) {
  std::size_t n = std::min(cells.size(), last_.size());
  std::copy(cells.begin(), cells.begin() + static_cast<long>(n), last_.begin());
  cursor_row_ = row;
  cursor_col_ = col;
  cursor_visible_ = visible;
}

void NcursesTerminal::present(const std::vector<Cell>& cells, int cursor_row, int cursor_col,
                              bool cursor_visible) {
  remember(cells, cursor_row, cursor_col, cursor_visible);
  if (!taken_) return;
  sync_size();
  draw();
}

void NcursesTerminal::sync_size() {
  winsize ws{};
  if (ioctl(fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0 &&
      is_term_resized(ws.ws_row, ws.ws_col)) {
    resizeterm(ws.ws_row, ws.ws_col);
    shadow_valid_ = false;
  }
}

void NcursesTerminal::draw() {
  if (!big_enough()) {
    show_too_small();
    return;
  }
  bool mono = monochrome();
  const bool moved = place_screen();
  if (too_small_shown_ || mono != drawn_mono_ || moved) {
    too_small_shown_ = false;
    shadow_valid_ = false;
    werase(stdscr);
    clearok(curscr, TRUE);
  }
  drawn_mono_ = mono;
  for (int r = 0; r < screen_rows; ++r) {
    // A wide character's second cell is drawn with the first.
    const std::vector<Glyph> glyphs = row_glyphs(&last_[r * screen_cols], screen_cols, utf8_);
    for (int c = 0; c < screen_cols; ++c) {
      const Shown cell{glyphs[c], last_[r * screen_cols + c].attr};
      Shown& seen = shadow_[r * screen_cols + c];
      if (shadow_valid_ && seen == cell) continue;
      if (cell.glyph.kind != Glyph::Kind::covered)
        draw_cell(r + row_offset_, c + col_offset_, cell);
      seen = cell;
    }
  }
  shadow_valid_ = true;
  int want = cursor_visible_ ? 1 : 0;
  if (want != curs_state_) {
    curs_set(want);
    curs_state_ = want;
  }
  wmove(stdscr, row_offset_ + std::clamp(cursor_row_, 0, screen_rows - 1),
        col_offset_ + std::clamp(cursor_col_, 0, screen_cols - 1));
  wnoutrefresh(stdscr);
  doupdate();
}

// Centres the screen in the terminal; true when it moved (everything must be
// drawn again, the margins blank in the terminal's default colours).
bool NcursesTerminal::place_screen() {
  const int row = std::max(0, (LINES - screen_rows) / 2);
  const int col = std::max(0, (COLS - screen_cols) / 2);
  if (row == row_offset_ && col == col_offset_) return false;
  row_offset_ = row;
  col_offset_ = col;
  return true;
}

void NcursesTerminal::draw_cell(int row, int col, const Shown& c) {
  Look look = look_of(c.attr, colour_capable_ ? COLORS : 0, monochrome());
  attr_t attrs = A_NORMAL;
  if (look.bold) attrs |= A_BOLD;
  if (look.reverse) attrs |= A_REVERSE;
  short pair = 0;
  if (look.colour) {
    PairTable::Pair p = pairs_.pair_for(look.fg, look.bg);
    if (p.is_new) init_pair(static_cast<short>(p.number), static_cast<short>(look.fg),
                            static_cast<short>(look.bg));
    pair = static_cast<short>(p.number);
  }
  cchar_t cc = glyph_cchar(c.glyph, attrs, pair);
  // The bottom-right cell of an exactly 80 x 25 terminal reports ERR (the
  // cursor cannot move past it) but is drawn all the same.
  mvwadd_wch(stdscr, row, col, &cc);
}

void NcursesTerminal::show_too_small() {
  // Every resize while too small chooses the wording again for the new width.
  if (too_small_shown_ && too_small_cols_ == COLS) return;
  werase(stdscr);
  const std::string text = too_small_text(COLS);  // it fits COLS in columns
  mvwaddstr(stdscr, 0, 0, text.c_str());
  curs_set(0);
  curs_state_ = 0;
  wnoutrefresh(stdscr);
  doupdate();
  too_small_shown_ = true;
  too_small_cols_ = COLS;
  shadow_valid_ = false;
}

int NcursesTerminal::read_raw(int wait_ms, RawKey& out) {
  wtimeout(stdscr, wait_ms);
  wint_t ch = 0;
  int r = wget_wch(stdscr, &ch);
  if (r == ERR) return ERR;
  out.function = r == KEY_CODE_YES;
  out.code = static_cast<int>(ch);
  return OK;
}

// Scroll Lock where the terminal cannot tell: our own flag, toggled by Ctrl-S.
bool NcursesTerminal::lock_key(int k) {
  if (k != key::ctrl_s || console_leds_) return false;
  scroll_lock_ = !scroll_lock_;
  return true;
}

int NcursesTerminal::read_key(int timeout_ms) {
  if (!started_) open();
  if (!taken_) return key::none;  // handed over to a child, or closed
  if (!ahead_.empty()) {
    int k = ahead_.front();
    ahead_.pop_front();
    return k;
  }
  using steady = std::chrono::steady_clock;
  auto deadline = steady::now() + std::chrono::milliseconds(timeout_ms < 0 ? 0 : timeout_ms);
  for (;;) {
    if (decoder_.has_key()) {
      int k = decoder_.take();
      if (k == key::mouse) {
        MouseReport report;
        if (decoder_.take_mouse(report) && take_mouse_report(report)) return key::mouse;
        continue;
      }
      // While the notice hides the screen, a key would act on what the user
      // cannot see (a blind Enter could start a run): only Alt-X gets through.
      if (!big_enough() && k != key::alt_x) continue;
      if (!lock_key(k)) return k;
      if (timeout_ms >= 0) return key::none;  // the indicator can show it at once
      continue;
    }
    int wait = -1;
    if (timeout_ms >= 0) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - steady::now());
      wait = static_cast<int>(std::max<long long>(left.count(), 0));
    }
    // What follows an Esc is already there, or it is alone; the rest of a
    // mouse report may take a moment over a slow connection.
    if (decoder_.pending()) wait = decoder_.mid_report() ? report_wait_ms : 0;
    auto before = steady::now();
    RawKey raw;
    if (read_raw(wait, raw) == ERR) {
      if (decoder_.pending()) {
        decoder_.timeout();
        continue;
      }
      if (timeout_ms >= 0 && steady::now() >= deadline) return key::none;
      // Cut short (a signal, a terminal gone): do not spin.
      if (steady::now() - before < std::chrono::milliseconds(1))
        platform::clock().sleep_ms(10);
      continue;
    }
    take_raw(raw);
  }
}

// A resize redraws at the new size; any other raw key goes to the decoder.
void NcursesTerminal::take_raw(const RawKey& raw) {
  if (raw.function && raw.code == KEY_RESIZE) {
    sync_size();
    shadow_valid_ = false;
    draw();
    return;
  }
  decoder_.feed(raw);
}

// A report as a mouse event on the program's screen. While the too-small
// notice stands there is no screen to click on.
bool NcursesTerminal::take_mouse_report(const MouseReport& report) {
  if (!mouse_on_ || !big_enough()) return false;
  const std::int64_t now = platform::clock().ticks_ms();
  const std::optional<MouseEvent> event =
      screen_event(report, row_offset_, col_offset_, clicks_, now);
  if (!event) return false;
  mice_.push_back(*event);
  return true;
}

bool NcursesTerminal::take_mouse(MouseEvent& out) {
  if (mice_.empty()) return false;
  out = mice_.front();
  mice_.pop_front();
  return true;
}

bool NcursesTerminal::key_ready() {
  if (ahead_.empty()) {
    int k = read_key(0);
    if (k != key::none) ahead_.push_back(k);
  }
  return !ahead_.empty();
}

void NcursesTerminal::flush_input() {
  if (taken_) flushinp();
  ahead_.clear();
  mice_.clear();
  decoder_.reset();
}

void NcursesTerminal::forget_read_keys() {
  if (taken_) {
    // ncurses keeps every byte it read in its input ring. What waits there
    // is decoded into our own queue first; then the ring is filled with
    // zeros, which overwrites all of it, and emptied.
    RawKey raw;
    while (read_raw(0, raw) != ERR) take_raw(raw);
    flushinp();
    for (int i = 0; i < 4096 && ungetch(0) != ERR; ++i) {
    }
    flushinp();
  }
  decoder_.forget_taken();
  std::deque<int, WipingAllocator<int>> waiting(ahead_.begin(), ahead_.end());
  ahead_.swap(waiting);
}

void NcursesTerminal::set_monochrome(bool mono) { mono_asked_ = mono; }

bool NcursesTerminal::monochrome() const {
  return mono_asked_ || (started_ ? no_color_ : no_color_env()) || (started_ && !colour_capable_);
}

void NcursesTerminal::tone(int hz, int centiseconds) {
  if (hz <= 0 || centiseconds <= 0) return;
  int ms = centiseconds * 10;
  if (console_ && console::tone(fd_, hz, ms)) {
    platform::clock().sleep_ms(ms);  // the tone plays out before the next one starts
    return;
  }
  if (taken_) beep();
}

LockState NcursesTerminal::locks() {
  LockState s;
  if (console_leds_ && console::read_leds(fd_, s)) return s;
  s.scroll = scroll_lock_;
  return s;
}

void NcursesTerminal::leave(const std::vector<Cell>& cells, const std::vector<Region>& keep,
                            int row, int col, bool clear_first) {
  remember(cells, row, col, true);
  if (taken_) {
    sync_size();  // a resize may not have been read yet
    if (mouse_on_) mouse_stop(out_);
    def_prog_mode();
    endwin();
    restore.active = false;
    taken_ = false;
  }
  if (clear_first) clear_normal_screen(out_);
  paint_on_normal_screen(out_, last_, keep, row, col, monochrome(), LINES, COLS);
}

void NcursesTerminal::suspend(const std::vector<Cell>& cells, const std::vector<Region>& keep,
                              int cursor_row, int cursor_col) {
  if (!taken_) return;
  // The shell starts on a cleared screen, not among the user's old output.
  leave(cells, keep, cursor_row, cursor_col, true);
}

void NcursesTerminal::resume() {
  if (!started_ || taken_) return;
  // What the shell left (its window, its output) must not stand on the
  // user's screen when the program ends and the goodbye window is drawn.
  clear_normal_screen(out_);
  take_back();
}

void NcursesTerminal::close(const std::vector<Cell>& cells, const std::vector<Region>& keep,
                            int cursor_row, int cursor_col) {
  if (!started_ || closed_) return;
  leave(cells, keep, cursor_row, cursor_col, false);
  closed_ = true;
}

}  // namespace

Terminal& real_terminal() {
  static NcursesTerminal terminal;
  return terminal;
}

}  // namespace platform
