#include <cctype>

#include "platform/dos.h"
#include "platform/name_fold.h"

namespace platform::dos {

namespace {

// Name and extension at the last dot; names of dots only ("." and "..")
// have no extension.
void split_name(const std::u32string& s, std::u32string& name, std::u32string& ext) {
  std::size_t dot = s.rfind(U'.');
  if (dot == std::u32string::npos || s.find_first_not_of(U'.') == std::u32string::npos) {
    name = s;
    ext.clear();
    return;
  }
  name = s.substr(0, dot);
  ext = s.substr(dot + 1);
}

// "*" matches any run, "?" one character - or nothing at the end, as a DOS
// name padded with blanks lets it.
bool part_match(const std::u32string& p, const std::u32string& s) {
  std::size_t pi = 0, si = 0, star = std::u32string::npos, mark = 0;
  while (si < s.size()) {
    // A "*" is a wildcard even where the name holds a "*" too (Linux names may).
    if (pi < p.size() && p[pi] == U'*') {
      star = pi++;
      mark = si;
    } else if (pi < p.size() && (p[pi] == U'?' || p[pi] == s[si])) {
      ++pi;
      ++si;
    } else if (star != std::u32string::npos) {
      pi = star + 1;
      si = ++mark;
    } else {
      return false;
    }
  }
  while (pi < p.size() && (p[pi] == U'*' || p[pi] == U'?')) ++pi;
  return pi == p.size();
}

bool blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool pattern_match(const std::string& pattern, const std::string& name) {
  std::u32string pn, pe, nn, ne;
  split_name(folded(pattern), pn, pe);
  split_name(folded(name), nn, ne);
  return part_match(pn, nn) && part_match(pe, ne);
}

PathParts split_path(const std::string& dos_path) {
  std::size_t b = 0, e = dos_path.size();
  while (b < e && blank(dos_path[b])) ++b;
  while (e > b && blank(dos_path[e - 1])) --e;
  std::string s = dos_path.substr(b, e - b);

  PathParts out;
  if (s.size() >= 2 && s[1] == ':' && std::isalpha(static_cast<unsigned char>(s[0]))) {
    out.drive = s.substr(0, 2);
    out.has_drive = true;
    s = s.substr(2);
  }
  std::size_t slash = s.find_last_of("\\/");
  if (slash != std::string::npos) {
    out.dir = s.substr(0, slash + 1);
    out.has_dir = true;
    s = s.substr(slash + 1);
  }
  // "." and ".." name directories, as the path splitter of the C library has it.
  if (s == "." || s == "..") {
    out.dir += s;
    out.has_dir = true;
    return out;
  }
  std::size_t dot = s.rfind('.');
  if (dot != std::string::npos) {
    out.ext = s.substr(dot);
    out.has_ext = true;
    s = s.substr(0, dot);
  }
  out.name = s;
  out.has_name = !s.empty();
  return out;
}

}  // namespace platform::dos
