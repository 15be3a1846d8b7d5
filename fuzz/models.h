#pragma once
// Plain models of the rules the harnesses check, written for clarity, not
// speed: a position at a time, straight from the rule each function states.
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

// The bytes of the character at text[i]: a well-formed UTF-8 sequence (no
// overlong form, no surrogate, nothing above U+10FFFF), else one byte.
inline std::size_t char_length(std::string_view text, std::size_t i) {
  const unsigned char b0 = text[i];
  std::size_t len;
  char32_t cp;
  if ((b0 & 0xE0) == 0xC0) len = 2, cp = b0 & 0x1F;
  else if ((b0 & 0xF0) == 0xE0) len = 3, cp = b0 & 0x0F;
  else if ((b0 & 0xF8) == 0xF0) len = 4, cp = b0 & 0x07;
  else return 1;
  if (i + len > text.size()) return 1;
  for (std::size_t k = 1; k < len; ++k) {
    const unsigned char b = text[i + k];
    if ((b & 0xC0) != 0x80) return 1;
    cp = cp << 6 | (b & 0x3F);
  }
  const char32_t least = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 1;
  return len;
}

// The search-string rule. Without CASEFLAG: the exact bytes, at any byte.
// With it: ASCII letters of either case, the wild character standing for
// any one character of the line (all of its bytes) but never for its end
// (LF, or the CR of CR LF), and a hit begins only where a character does.
// The bytes a hit at text[i] covers, or npos for none.
inline std::size_t hit_at(std::string_view text, std::size_t i, std::string_view pat,
                          const textproc::MatchParams& m) {
  auto upper = [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; };
  std::size_t k = i;
  for (std::size_t j = 0; j < pat.size(); ++j) {
    if (k >= text.size()) return std::string_view::npos;
    const unsigned char p = pat[j], t = text[k];
    if (m.caseflag && pat[j] == m.wild_char) {
      if (t == '\n' || (t == '\r' && k + 1 < text.size() && text[k + 1] == '\n'))
        return std::string_view::npos;
      k += char_length(text, k);
    } else if (m.caseflag ? upper(p) == upper(t) : p == t) {
      ++k;
    } else {
      return std::string_view::npos;
    }
  }
  return k - i;
}

// Where the next place a hit may begin lies after text[i].
inline std::size_t next_start(std::string_view text, std::size_t i, const textproc::MatchParams& m) {
  return i + (m.caseflag ? char_length(text, i) : 1);
}

inline std::size_t find(std::string_view text, std::string_view pat, const textproc::MatchParams& m) {
  if (pat.empty()) return std::string_view::npos;
  for (std::size_t i = 0; i < text.size(); i = next_start(text, i, m))
    if (hit_at(text, i, pat, m) != std::string_view::npos) return i;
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
    const std::size_t hit = pat.empty() ? std::string_view::npos : hit_at(line, i, pat, m);
    if (hit != std::string_view::npos) {
      out += repl;
      i += hit;
      matched = true;
    } else {
      const std::size_t next = next_start(line, i, m);
      out += line.substr(i, next - i);
      i = next;
    }
  }
  if (!matched || out.size() > linelength) return {std::string(line), matched};
  return {out, true};
}

}  // namespace fuzz::model
