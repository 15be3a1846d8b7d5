// One showing of help: drawing the topic and running its keys.
#include <algorithm>

#include "kit/help_window.h"
#include "kit/help_window_impl.h"
#include "kit/keys.h"
#include "kit/mouse.h"
#include "kit/screen.h"
#include "kit/sound_time.h"
#include "kit/widget_draw.h"
#include "kit/window_impl.h"

namespace kit {
namespace {

using detail::HelpContent;
using detail::Region;

void invalid_key() { snd_beep(1); }

// handle() turns every key outside this set into a beep, so a new movement key has to be added
// here as well as to the switch there.
bool is_scrolling_key(int k) {
  switch (k) {
    case key::up: case key::down: case key::pgup: case key::pgdn:
    case key::home: case key::end: case key::left: case key::right:
      return true;
    default:
      return false;
  }
}

// The cursor (line_, col_) and the view origin (top_, left_) are both kept in topic coordinates.
// Key handlers may leave the origin out of range, because paint() calls fit() before it draws.
class HelpSession {
 public:
  explicit HelpSession(HelpContent content) : c_(std::move(content)) {}

  void run() {
    detail::HelpState& s = detail::help_state();
    win_ = s.win;
    line_win_ = s.msgline;
    if (!win_) return;
    // Taken before any zoom, since toggle_zoom() goes back to this rectangle.
    home_ = {win_->top, win_->left, win_->height, win_->width};
    // Only a window that was down before the session is taken down at its end; help that was
    // already on screen stays up.
    const bool was_shown = win_shown(win_), line_was_shown = win_shown(line_win_);
    win_up(win_);
    win_up(line_win_);
    // In scrolling mode the scroll hint lasts until the first key that is not a mouse event; from
    // then on the exit hint stands.
    hint_ = c_.plain ? detail::help_state().exit_hint : detail::help_state().scroll_hint;
    paint();
    for (;;) {
      MouseEvent event;
      const int k = input_get(event);
      if (k == key::mouse) {
        // Mouse events skip the bound routines and leave last_key_ alone, so Home, a wheel turn
        // and Home again still count as two Homes in a row.
        wheel(event);
        paint();
        continue;
      }
      hint_ = detail::help_state().exit_hint;
      // The help table is asked first, so a binding there overrides Enter, Esc, F1 and the
      // scrolling keys. A bound key ends the loop only if its routine returns accepted or escaped.
      if (const auto bound = run_bound(KeyTable::help, k, win_)) {
        if (*bound == accepted || *bound == escaped) break;
        win_up(win_);  // the routine may have drawn over it
        win_up(line_win_);
      } else if (k == key::enter || k == key::esc) {
        break;
      } else {
        handle(k);
      }
      // Set after the key has been handled, so that handle() still sees the key before it; the
      // double Home and End depend on this.
      last_key_ = k;
      paint();
    }
    // The window belongs to help_state() and outlives the session. Left zoomed, it would hand the
    // zoomed rectangle to the next session as its home_.
    if (zoomed_) toggle_zoom();
    if (!line_was_shown) win_dn(line_win_);
    if (!was_shown) win_dn(win_);
  }

 private:
  HelpContent c_;
  Window* win_ = nullptr;
  Window* line_win_ = nullptr;
  Region home_{};
  bool zoomed_ = false;
  std::string hint_ = detail::help_state().exit_hint;
  int last_key_ = 0;
  int line_ = 0, col_ = 0;  // the cursor, in topic rows and columns
  int top_ = 0, left_ = 0;  // the view origin

  // At least 1 even for a window with no room inside, which keeps the page step and the clamps
  // below valid.
  int view_rows() const { return std::max(1, win_rows(win_)); }
  int view_cols() const { return std::max(1, win_cols(win_)); }
  int line_count() const { return static_cast<int>(c_.rows.size()); }
  // The cursor may go as far right as the widest row, or the window's width.
  int last_col() const { return std::max(view_cols(), c_.widest) - 1; }
  int right_end() const { return std::max(0, c_.widest - 1); }

  // F1 and Alt-F1 are tested before the plain-mode check, so they work in both modes; the
  // scrolling keys only beep in plain mode.
  void handle(int k) {
    if (k == key::f1) return general_topic();
    if (k == key::alt_f1) return toggle_zoom();
    if (c_.plain || !is_scrolling_key(k)) return invalid_key();
    // A page is one row less than the view, so one row of context remains: 20 visible rows move by
    // 19.
    const int n = line_count(), page = std::max(1, view_rows() - 1);
    switch (k) {
      case key::up: line_ = std::max(0, line_ - 1); break;
      // For a topic without rows, n - 1 is -1; the outer max brings the cursor back to 0.
      case key::down: line_ = std::max(0, std::min(n - 1, line_ + 1)); break;
      case key::pgup:
        // Moving the origin and the cursor by the same amount keeps the cursor at its height in
        // the window. top_ may turn negative here; fit() corrects it.
        top_ -= page;
        line_ = std::max(0, line_ - page);
        break;
      case key::pgdn:
        top_ += page;
        line_ = std::max(0, std::min(n - 1, line_ + page));
        break;
      case key::home:
        // One Home goes to the first column; a second one straight after it also goes to the first
        // row.
        if (last_key_ == key::home) line_ = top_ = 0;
        col_ = 0;
        break;
      case key::end:
        if (last_key_ == key::end) {
          line_ = std::max(0, n - 1);
          top_ = n;  // fit() brings the last page into view
        } else {
          // Goes to the end of the widest row in the topic, not of the row the cursor is on.
          col_ = right_end();
        }
        break;
      case key::left: col_ = std::max(0, col_ - 1); break;
      case key::right: col_ = std::min(last_col(), col_ + 1); break;
    }
  }

  // The view moves; the cursor stays on its line while that is in sight.
  void wheel(const MouseEvent& e) {
    const int dir = detail::wheel_direction(e);
    if (c_.plain || !dir || !win_covers(win_, e.row, e.col)) return;
    const int h = view_rows(), n = line_count();
    // Clamped here instead of being left to fit(), because the next line uses top_ as the cursor's
    // lower bound.
    top_ = std::clamp(top_ + dir * wheel_lines, 0, std::max(0, n - h));
    // With 50 rows, 20 in view and top_ at 13, a cursor on row 11 moves to 13 and one on row 40 to
    // 32. The inner max keeps the upper bound from falling below the lower one in an empty topic,
    // which std::clamp does not allow.
    line_ = std::clamp(line_, top_, std::max(top_, std::min(n - 1, top_ + h - 1)));
  }

  // Replaces the content within the same session, so zoom and hint stay as they are. The new
  // content's own `general` decides whether another F1 leads on or beeps.
  void general_topic() {
    if (c_.general.empty()) return invalid_key();
    c_ = detail::find_help(c_.general, std::string());
    line_ = col_ = top_ = left_ = 0;
  }

  void toggle_zoom() {
    const Region& z = zoomed_ ? home_ : detail::help_state().zoom;
    win_place(win_, z.row, z.col, z.rows, z.cols);
    zoomed_ = !zoomed_;
  }

  // Keeps the view inside the topic and the cursor inside the view.
  void fit() {
    // The origin is clamped to the topic first, then moved just far enough to show the cursor.
    // With 50 rows and 20 in view, a double End gives top_ 50, cut to 30, and row 49 is the last
    // one visible. Stepping down from row 19 to 20 with top_ 0 gives top_ 1.
    const int h = view_rows(), w = view_cols();
    top_ = std::clamp(top_, 0, std::max(0, line_count() - h));
    if (line_ < top_) top_ = line_;
    if (line_ >= top_ + h) top_ = line_ - h + 1;
    left_ = std::clamp(left_, 0, std::max(0, c_.widest - w));
    if (col_ < left_) left_ = col_;
    if (col_ >= left_ + w) left_ = col_ - w + 1;
  }

  void paint() {
    // Needed on every paint, since a zoom changes the view size without touching cursor or origin.
    fit();
    win_clear(win_);
    const int attr = win_attr(win_);
    if (c_.plain) {
      // Wrapped anew at each paint, so the text follows the width after a zoom. Lines below the
      // window's last row are not drawn.
      const auto text = detail::wrap_words(c_.plain_text, view_cols());
      for (int r = 0; r < static_cast<int>(text.size()) && r < view_rows(); ++r)
        draw_row(r, text[r], 0, attr);
      sbar_range(win_, 0, 0, 0, 0);
      sbar_thumb(win_, 0, 0);
      cur_hide();
    } else {
      for (int r = 0; r < view_rows() && top_ + r < line_count(); ++r)
        draw_row(r, c_.rows[top_ + r], left_, attr);
      sbar_range(win_, 0, std::max(0, line_count() - 1), 0, last_col());
      sbar_thumb(win_, line_, col_);
      // Topic position to screen position: with the window at row 3, an edge of 1, top_ 20 and
      // line_ 25, the cursor goes to row 9.
      cur_set(win_->top + win_->edge() + line_ - top_, win_->left + win_->edge() + col_ - left_);
    }
    win_clear(line_win_);
    win_puts_centred(line_win_, 0, hint_, -1);
  }

  void draw_row(int r, const std::u32string& text, int from, int attr) {
    for (int c = 0; c < view_cols() && from + c < static_cast<int>(text.size()); ++c)
      detail::put_char(win_, r, c, text[from + c], attr);
  }

  // The attribute stored in each cell is replaced by the window's, looked up once per row, so the
  // topic takes the colour the palette holds at this paint.
  void draw_row(int r, const std::vector<Cell>& cells, int from, int attr) {
    const std::uint8_t colour = pal_get(attr);
    for (int c = 0; c < view_cols() && from + c < static_cast<int>(cells.size()); ++c) {
      Cell cell = cells[static_cast<std::size_t>(from + c)];
      cell.attr = colour;
      win_put_cell(win_, r, c, cell);
    }
  }
};

}  // namespace

void help_show(const std::string& keyword, const std::string& general_keyword) {
  // Declared before the session, so it is destroyed after run() has taken its windows down.
  detail::CursorKeeper keep;
  HelpSession(detail::find_help(keyword, general_keyword)).run();
}

}  // namespace kit
