/*
 * Searches a line for a text, either exactly through a prepared searcher or, when caseflag is set,
 * by a case-folded scan with wildcards. The Pattern constructor fixes the mode and find() follows
 * it, giving an offset or npos. Helpers strip quotes and detect blank text.
 */
#include "textproc/engines/pattern.h"

#include <algorithm>

namespace textproc {

namespace {

unsigned char upper(unsigned char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; }

std::string folded_copy(std::string_view text, bool fold) {
  std::string s(text);
  if (fold)
    for (char& c : s) c = static_cast<char>(upper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

std::string_view unquote(std::string_view text) {
  // At least three characters are needed, so a bare pair of quotes stays as it is instead of
  // becoming empty.
  if (text.size() >= 3 && (text.front() == '\'' || text.front() == '"') &&
      text.back() == text.front())
    return text.substr(1, text.size() - 2);
  return text;
}

bool is_blank(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return c == ' ' || c == '\t' || c == '\n'; });
}

Pattern::Pattern(std::string_view text, const MatchParams& match)
    : text_(folded_copy(text, match.caseflag != 0)),
      folded_(match.caseflag != 0),
      searcher_(text_.cbegin(), text_.cend()) {
  if (folded_) {
    // Wildcards are marked from the text before folding, which could change them: with wild_char
    // 'x', "ax" is stored as "AX" but position 1 is still wild.
    wild_.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) wild_[i] = text[i] == match.wild_char;
  }
}

std::size_t Pattern::find(std::string_view text) const {
  if (text_.empty() || text.size() < text_.size()) return npos;
  if (folded_) return find_folded(text);
  auto hit = searcher_(text.begin(), text.end());
  return hit.first == text.end() ? npos : std::size_t(hit.first - text.begin());
}

// Patterns are short (44 characters at most): restart at every position.
std::size_t Pattern::find_folded(std::string_view text) const {
  const std::size_t m = text_.size();
  for (std::size_t s = 0; s + m <= text.size(); ++s) {
    std::size_t j = 0;
    while (j < m && (wild_[j] || upper(static_cast<unsigned char>(text[s + j])) ==
                                     static_cast<unsigned char>(text_[j])))
      ++j;
    if (j == m) return s;
  }
  return npos;
}

}  // namespace textproc
