// The help window's objects, the installed help text, and finding a topic.
#include "kit/help_window.h"

#include <algorithm>

#include "kit/help_window_impl.h"
#include "kit/memfile.h"
#include "kit/mf_load.h"
#include "kit/screen.h"
#include "kit/widget.h"
#include "kit/window.h"

namespace kit {
namespace detail {
namespace {

// The default place: the six rows above the bottom row, full width.
constexpr Region default_place{rows - 7, 0, 6, cols};
constexpr int contents_attr = 5;
constexpr int message_attr = 7;

HelpState g_help;

// kit_init has freed the windows already; the text is the help's own.
void reset_help() {
  mf_free(g_help.text);
  // Clearing the window pointer makes the next help_state call create both windows again.
  g_help = HelpState{};
}

bool is_keyword(const std::string& k) { return !k.empty() && k[0] == '*'; }

HelpContent plain(std::string text, std::string general) {
  HelpContent c;
  c.plain = true;
  c.plain_text = std::move(text);
  c.general = std::move(general);
  return c;
}

HelpContent topic(MemFile* mf, std::string general) {
  HelpContent c;
  c.general = std::move(general);
  // Reads the topic last selected in the file, so mf_kwdset must have succeeded just before.
  const int first = mf_topic_first(mf), n = mf_topic_rows(mf);
  for (int r = first; r < first + n; ++r) {
    c.rows.push_back(text_cells(mf_rowget(mf, r)));
    c.widest = std::max(c.widest, static_cast<int>(c.rows.back().size()));
  }
  return c;
}

}  // namespace

HelpState& help_state() {
  kit_on_init(reset_help);
  if (!g_help.win) {
    const Region& p = default_place;
    g_help.win = win_create(p.row, p.col, p.rows, p.cols, contents_attr, Border::single);
    // The help window covers rows - 7 to rows - 2, so this line sits directly below it.
    g_help.msgline = win_create(rows - 1, 0, 1, cols, message_attr, Border::none);
  }
  return g_help;
}

HelpContent find_help(const std::string& keyword, const std::string& general) {
  MemFile* text = help_state().text;
  // A keyword with "*" that is not found is not shown as text; it falls through to the general
  // keyword.
  if (text && is_keyword(keyword) && mf_kwdset(keyword.c_str(), text)) return topic(text, general);
  if (!keyword.empty() && !is_keyword(keyword)) return plain(keyword, general);
  // The general keyword becomes the keyword and the general one is empty, so this recurses at most
  // once and the result offers no further general topic.
  if (!general.empty()) return find_help(general, std::string());
  return plain(help_state().none_text, std::string());
}

std::vector<std::u32string> wrap_words(const std::string& text, int width) {
  std::vector<std::u32string> out;
  // With a width of 0 the cut could be 0 and the loop would never shorten the text.
  if (width < 1) return out;
  std::u32string rest = decode(text);
  while (!rest.empty()) {
    std::size_t cut = rest.size();
    if (static_cast<int>(cut) > width) {
      // The search includes the position just past the line, so a word that exactly fits is kept
      // whole: "hello world" at width 5 finds the blank at 5 and gives "hello" and "world".
      const std::size_t blank = rest.rfind(U' ', width);
      // Without a usable blank the word is split: "abcdefgh" at width 3 gives "abc", "def" and
      // "gh". A blank at 0 is not used, as it would make an empty line.
      cut = blank == std::u32string::npos || blank == 0 ? width : blank;
    }
    out.push_back(rest.substr(0, cut));
    rest.erase(0, cut);
    while (!rest.empty() && rest[0] == U' ') rest.erase(0, 1);
  }
  return out;
}

}  // namespace detail

void help_texts(const std::string& none, const std::string& scroll_hint, const std::string& exit_hint) {
  detail::HelpState& h = detail::help_state();
  // An empty text restores the English default, even after another language was set.
  h.none_text = none.empty() ? help_none_text : none;
  h.scroll_hint = scroll_hint.empty() ? help_scroll_hint : scroll_hint;
  h.exit_hint = exit_hint.empty() ? help_exit_hint : exit_hint;
}

Window* help_window() { return detail::help_state().win; }

void scr_region(int row, int col, int nrows, int ncols) {
  detail::help_state().zoom = detail::Region{row, col, nrows, ncols};
}

void help_text_install(MemFile* mf) {
  detail::HelpState& s = detail::help_state();
  // Installing the same file again must not free it, since it stays in use.
  if (s.text != mf) mf_free(s.text);
  s.text = mf;
}

MemFile* help_text() { return detail::help_state().text; }

void help_install() { kit_help_hook(help_show); }

}  // namespace kit
