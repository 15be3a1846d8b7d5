#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engines/engine_params.h"

// The pattern rules MUTA and FGREP share: one enclosing pair of quotes is
// taken off (so a pattern may begin or end with blanks); CASEFLAG 0 matches
// the exact bytes, CASEFLAG nonzero ignores the case of ASCII letters and
// lets the wild character stand for any one character: a whole UTF-8
// sequence, or one byte where the text is not UTF-8, so a replacement never
// cuts a character in half; never the line's end (LF, or the CR of CR LF).
namespace textproc {

// Without one enclosing pair of the same quote (apostrophe or double quote)
// when something lies between them; otherwise unchanged ("''" and a lone
// quote stay as typed).
std::string_view unquote(std::string_view text);

// Empty, or blanks, tabs and newlines only: such a search string never hits.
bool is_blank(std::string_view text);

// The bytes a search or replacement text may have, as typed: what the
// screen's fields hold, and so the command line too.
inline constexpr std::size_t search_field = 44;

class Pattern {
 public:
  static constexpr std::size_t npos = std::string_view::npos;

  // `text` is already unquoted.
  Pattern(std::string_view text, const MatchParams& match);
  Pattern(const Pattern&) = delete;
  Pattern& operator=(const Pattern&) = delete;

  // Position of the first match in `text`, or npos; `length` (if given)
  // receives the bytes it covers (more than size() where the wild
  // character stood for a character of several bytes). An empty pattern
  // never matches, so no caller can loop on it.
  std::size_t find(std::string_view text, std::size_t* length = nullptr) const;
  std::size_t size() const { return text_.size(); }
  bool empty() const { return text_.empty(); }

 private:
  std::size_t find_folded(std::string_view text, std::size_t* length) const;
  bool folded_at(std::string_view text, std::size_t s, std::size_t* length) const;

  std::string text_;          // exact mode: the bytes; folded mode: upper-cased
  std::vector<bool> wild_;    // folded mode: positions holding the wild character
  bool folded_;
};

// The matcher's name in the design of the runs.
inline std::size_t find_pattern(std::string_view text, const Pattern& pattern,
                                std::size_t* length = nullptr) {
  return pattern.find(text, length);
}

}  // namespace textproc
