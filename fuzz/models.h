#pragma once
// Plain models of the rules the harnesses check, written for clarity, not
// speed: byte by byte, straight from the rule each function states.
#include <string>
#include <string_view>
#include <vector>

#include "engines/engine_params.h"

namespace fuzz::model {

// DOS text mode: Ctrl-Z ends the input, CR LF is one "\n", and a line comes
// in pieces of at most max_chars characters, its "\n" included.
struct Piece {
  std::string text;
  bool cr_lf = false;  // its "\n" was a CR LF in the file
};

inline std::vector<Piece> dos_text_pieces(std::string_view raw, std::size_t max_chars) {
  if (max_chars < 1) max_chars = 1;
  raw = raw.substr(0, raw.find('\x1A'));
  std::string text;
  std::vector<bool> from_cr_lf;  // per "\n" of text
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') {
      text += '\n';
      from_cr_lf.push_back(true);
      ++i;
    } else {
      text += raw[i];
      if (raw[i] == '\n') from_cr_lf.push_back(false);
    }
  }
  std::vector<Piece> out;
  std::size_t newlines = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t end = text.find('\n', pos);
    end = end == std::string::npos ? text.size() : end + 1;
    const std::size_t len = std::min(end - pos, max_chars);
    Piece p{text.substr(pos, len)};
    if (p.text.back() == '\n')
      p.cr_lf = from_cr_lf[newlines++];
    else if (text[end - 1] == '\n')  // a piece of a longer line: the style of its line's end
      p.cr_lf = from_cr_lf[newlines];
    else  // a last line without an end: the style of the line before
      p.cr_lf = newlines > 0 && from_cr_lf[newlines - 1];
    out.push_back(p);
    pos += len;
  }
  return out;
}

// UNTAB without the length limit: each tab to the next multiple of the width.
inline std::string expand(std::string_view line, int tab_width) {
  const std::size_t w = tab_width < 1 ? 1 : std::size_t(tab_width);
  std::string out;
  for (char c : line) {
    if (c == '\t')
      out.append(w - out.size() % w, ' ');
    else
      out += c;
  }
  return out;
}

inline std::string strip_leading(std::string_view line) {
  const std::size_t lead = line.find_first_not_of(" \t");
  return std::string(line.substr(lead == std::string_view::npos ? line.size() : lead));
}

inline std::string strip_trailing(std::string_view line) {
  std::string s(line.substr(0, line.find('\n')));
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
  return s + "\n";
}

inline std::string truncate(std::string_view line, const textproc::TruncParams& p) {
  std::string s(line.substr(0, line.find('\n')));
  const std::size_t n = std::size_t(p.trunc_length);
  if (s.size() > n)
    s.resize(n);
  else if (p.trunc_fill)
    s.resize(n, p.trunc_fill_char);
  return s + "\n";
}

inline std::string change_case(std::string s, bool up) {
  for (char& c : s) {
    if (up && c >= 'a' && c <= 'z') c = char(c - 32);
    if (!up && c >= 'A' && c <= 'Z') c = char(c + 32);
  }
  return s;
}

// The search-string rule: exact bytes, or with CASEFLAG ASCII letters of
// either case and the wild character for any one character.
inline bool hit_at(std::string_view text, std::size_t i, std::string_view pat,
                   const textproc::MatchParams& m) {
  auto upper = [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; };
  for (std::size_t j = 0; j < pat.size(); ++j) {
    const unsigned char p = pat[j], t = text[i + j];
    if (!(m.caseflag ? (pat[j] == m.wild_char || upper(p) == upper(t)) : p == t)) return false;
  }
  return true;
}

inline std::size_t find(std::string_view text, std::string_view pat, const textproc::MatchParams& m) {
  if (pat.empty()) return std::string_view::npos;
  for (std::size_t i = 0; i + pat.size() <= text.size(); ++i)
    if (hit_at(text, i, pat, m)) return i;
  return std::string_view::npos;
}

// MUTA: left to right, no overlap; a result longer than linelength keeps
// the line as it was.
struct Replaced {
  std::string text;
  bool matched = false;
};

inline Replaced replace(std::string_view line, std::string_view pat, std::string_view repl,
                        std::size_t linelength, const textproc::MatchParams& m) {
  std::string out;
  bool matched = false;
  for (std::size_t i = 0; i < line.size();) {
    if (!pat.empty() && i + pat.size() <= line.size() && hit_at(line, i, pat, m)) {
      out += repl;
      i += pat.size();
      matched = true;
    } else {
      out += line[i++];
    }
  }
  if (!matched || out.size() > linelength) return {std::string(line), matched};
  return {out, true};
}

}  // namespace fuzz::model
