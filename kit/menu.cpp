// Menus: building, item states, decorations and drawing.
#include <algorithm>

#include "kit/menu_impl.h"
#include "kit/widget_draw.h"

namespace kit {

using detail::body;
using detail::MenuBody;

namespace {

constexpr char32_t check_mark = U'\u221A';  // code page 437 byte 251

void draw_decoration(MenuBody* m, const detail::Decoration& d) {
  Window* w = m->win;
  switch (d.kind) {
    case detail::Decoration::box:
      detail::draw_box(w, d.row, d.col, d.rows, d.cols, d.border, d.attr);
      break;
    case detail::Decoration::line: {
      const std::uint8_t* k = detail::border_chars(d.border);
      const bool dbl = d.border == Border::dbl;
      const int width = win_cols(w);
      // Fills the full width first, then overwrites both ends with the tee pieces that join the
      // line to a frame, double for a double border and single otherwise.
      detail::fill(w, d.row, 0, width, cp437(k[0]), d.attr);
      detail::put_char(w, d.row, 0, cp437(dbl ? 0xCC : 0xC3), d.attr);
      detail::put_char(w, d.row, width - 1, cp437(dbl ? 0xB9 : 0xB4), d.attr);
      break;
    }
    case detail::Decoration::label: {
      int col = d.col;
      // A negative column asks for centring: a text 10 cells wide in a 40-column window starts at
      // 15. A text wider than the window starts at 0.
      if (col < 0) col = std::max(0, (win_cols(w) - detail::text_width(d.text)) / 2);
      detail::put_text(w, d.row, col, d.text, d.attr);
      break;
    }
  }
}

// An item's own attributes win over the menu's when they are not negative, and being unavailable
// wins over being current. The label is drawn first; the reverse-video and quick-letter steps then
// draw over it, so their order matters.
void draw_item(MenuBody* m, int index) {
  const MenuItem* it = m->items[index].get();
  const int normal = it->attr >= 0 ? it->attr : m->attr;
  int attr = normal;
  if (!it->available)
    attr = m->inactive;
  else if (index == m->current)
    attr = it->highlight >= 0 ? it->highlight : m->highlight;
  // Goes into the column left of the label, which the layout has to leave free. It keeps the
  // normal attribute, so the highlight covers the label alone.
  if (it->checked) detail::put_char(m->win, it->row, it->col - 1, check_mark, normal);
  detail::put_text(m->win, it->row, it->col, it->label, attr);
  // A highlight that looks like the menu itself (both entries the same in
  // monochrome) would hide where the user is: reverse video shows it.
  if (index == m->current && it->available && pal_get(attr) == pal_get(normal)) {
    const std::uint8_t b = pal_get(attr);
    // Swaps the foreground and background halves of the byte: 0x07 becomes 0x70.
    const auto reversed = static_cast<std::uint8_t>(((b & 0x0F) << 4) | (b >> 4));
    int col = it->col;
    for (char32_t ch : decode(it->label)) {
      // The reversed byte is no palette entry, so the cells are written directly instead of
      // through put_text, with the clipping to the window done here.
      if (col >= 0 && col < win_cols(m->win) && it->row >= 0 && it->row < win_rows(m->win))
        win_put_cell(m->win, it->row, col, Cell{ch, reversed});
      ++col;
    }
  }
  // The quick-select letter keeps its own attribute, also on the current item.
  if (it->available && it->quick_pos >= 0) {
    // quick_pos counts decoded characters, not bytes, so the label is decoded before indexing. A
    // position past its end draws nothing.
    const std::u32string glyphs = decode(it->label);
    if (it->quick_pos < static_cast<int>(glyphs.size()))
      detail::put_char(m->win, it->row, it->col + it->quick_pos, glyphs[it->quick_pos],
                       it->quick_attr >= 0 ? it->quick_attr : normal);
  }
}

}  // namespace

namespace detail {

// Draws from back to front: decorations in the order they were added, then the items, so a label
// covers a box or line beneath it.
void draw_menu(MenuBody* m) {
  win_clear(m->win);
  for (const Decoration& d : m->decorations) draw_decoration(m, d);
  for (int i = 0; i < static_cast<int>(m->items.size()); ++i) draw_item(m, i);
}

void show_description(MenuBody* m, Window* line, int attr) {
  if (!line || !(m->options & opt_msgline)) return;
  // Cleared even when there is no current item, so that an earlier description does not linger.
  win_clear(line);
  const bool has = m->current >= 0 && m->current < static_cast<int>(m->items.size());
  if (has) put_text(line, 0, 0, m->items[m->current]->description, attr);
}

// True only when at least two items all share one row: rows 0, 0, 0 give true, rows 0, 0, 1 false.
// Pull-down menus count as vertical whatever their layout.
bool horizontal(const MenuBody* m) {
  if ((m->kind & mn_pulldown) || m->items.size() < 2) return false;
  for (const auto& it : m->items)
    if (it->row != m->items.front()->row) return false;
  return true;
}

bool choosable(const MenuItem* it) { return it && it->available; }

}  // namespace detail

void Menu::take_down() { mn_dn(this); }

Menu* mn_create(unsigned options, int row, int col, int nrows, int ncols, int attr, Border border) {
  auto* m = new MenuBody;
  m->kind = options;
  m->attr = attr;
  m->border = border;
  // The default general keyword, in the "*" form of a memory file's keyword rows; mn_help replaces
  // it.
  m->help = "*MENU HELP";
  m->win = win_create(row, col, nrows, ncols, attr, border);
  return m;
}

// The menu owns the item. Each one is allocated separately, so the returned pointer stays valid
// when later additions make the list grow. Items are indexed in the order they are added.
MenuItem* mn_item_add(Menu* m, int row, int col, std::string label, std::string description,
                      Menu* pulldown, std::function<int()> action) {
  if (!m) return nullptr;
  auto it = std::make_unique<MenuItem>();
  it->row = row;
  it->col = col;
  it->label = std::move(label);
  it->description = std::move(description);
  it->pulldown = pulldown;
  it->action = std::move(action);
  body(m)->items.push_back(std::move(it));
  return body(m)->items.back().get();
}

MenuItem* mn_item(Menu* m, int index) {
  if (!m || index < 0 || index >= mn_item_count(m)) return nullptr;
  return body(m)->items[index].get();
}

int mn_item_count(const Menu* m) { return m ? static_cast<int>(body(m)->items.size()) : 0; }
int mn_current(const Menu* m) { return m ? body(m)->current : -1; }

// The item setters change stored state only; the screen follows at the next mn_up or mn_redraw.
void mi_attr(MenuItem* it, int attr) { if (it) it->attr = attr; }
void mi_highlight(MenuItem* it, int attr) { if (it) it->highlight = attr; }
int mi_quick_pos(const MenuItem* it) { return it ? it->quick_pos : -1; }
// Returns a reference, so a null item needs a static empty string to refer to.
const std::string& mi_label(const MenuItem* it) {
  static const std::string none;
  return it ? it->label : none;
}

// The position is stored unchecked, as the label's length is tested when drawing; a negative one
// means no quick letter.
void mi_quick(MenuItem* it, int pos, int attr) {
  if (!it) return;
  it->quick_pos = pos;
  it->quick_attr = attr;
}
void mi_help(MenuItem* it, std::string keyword) { if (it) it->help = std::move(keyword); }
// Switching off the current item does not move the selection; the item is then drawn in the
// inactive attribute, without highlight.
void mi_avail(MenuItem* it, bool available) { if (it) it->available = available; }
bool mi_available(const MenuItem* it) { return it && it->available; }
void mi_check(MenuItem* it, bool on) { if (it) it->checked = on; }
bool mi_checked(const MenuItem* it) { return it && it->checked; }
void mn_inactive_attr(Menu* m, int attr) { if (m) body(m)->inactive = attr; }
void mn_help(Menu* m, std::string general_keyword) { if (m) m->help = std::move(general_keyword); }
void mn_shadow(Menu* m, int attr) { if (m) win_shadow(body(m)->win, attr); }

void mn_msgline(Menu* m, int row, int col, int nrows, int ncols, int attr) {
  if (!m) return;
  MenuBody* b = body(m);
  // A repeated call moves the existing window, so a menu has at most one message line.
  if (b->msgline)
    win_place(b->msgline, row, col, nrows, ncols);
  else
    b->msgline = win_create(row, col, nrows, ncols, attr, Border::none);
  b->msg_attr = attr;
}

void bg_box(Menu* m, int row, int col, int nrows, int ncols, Border border, int attr) {
  if (!m) return;
  body(m)->decorations.push_back({detail::Decoration::box, row, col, nrows, ncols, border, attr, {}});
}

// The zero column and width are not used: drawing spans the window's whole width.
void bg_line(Menu* m, int row, int attr, Border border) {
  if (!m) return;
  body(m)->decorations.push_back({detail::Decoration::line, row, 0, 1, 0, border, attr, {}});
}

// The text is copied, so the caller's buffer need not outlive the call.
void mn_text(Menu* m, int row, int col, std::string_view text, int attr) {
  if (!m) return;
  body(m)->decorations.push_back(
      {detail::Decoration::label, row, col, 1, 0, Border::none, attr, std::string(text)});
}

void mn_up(Menu* m) {
  if (!m) return;
  // Drawn before the window is raised, so changes made while the menu was down are already in it.
  detail::draw_menu(body(m));
  win_up(body(m)->win);
}

void mn_dn(Menu* m) {
  if (m) win_dn(body(m)->win);
}

void mn_redraw(Menu* m) {
  // A menu that is down is skipped, since mn_up draws it afresh anyway.
  if (m && win_shown(body(m)->win)) detail::draw_menu(body(m));
}

}  // namespace kit
