#include "kit/text.h"
#include "platform/wipe.h"

namespace kit {
namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr int ctrl_z = 0x1A;

}  // namespace

void st_upper(char* s) {
  for (; s && *s; ++s) *s = upper(*s);
}
void st_lower(char* s) {
  for (; s && *s; ++s) *s = lower(*s);
}
void st_upper(std::string& s) {
  for (char& c : s) c = upper(c);
}
void st_lower(std::string& s) {
  for (char& c : s) c = lower(c);
}

void st_wipe(std::string& s) { platform::wipe(s); }

void st_rtrim(std::string& s) {
  const auto end = s.find_last_not_of(' ');
  s.erase(end == std::string::npos ? 0 : end + 1);
}

int st_fgetline(std::FILE* f, std::string& line, int max_len, int tab_width) {
  line.clear();
  if (!f) return -1;
  if (tab_width < 1) tab_width = 1;
  const std::size_t limit = max_len > 0 ? static_cast<std::size_t>(max_len) : 0;
  bool read_any = false;
  for (;;) {
    const int ch = std::fgetc(f);
    if (ch == EOF) return read_any ? static_cast<int>(line.size()) : -1;
    if (ch == ctrl_z) {
      if (!read_any) {
        // The end of the file, and it stays the end: the next call sees it again.
        std::ungetc(ch, f);
        return -1;
      }
      return static_cast<int>(line.size());  // ends this line only
    }
    read_any = true;
    if (ch == '\r' || ch == '\n') {
      // CR LF and LF CR are one line end; CR CR and LF LF are two.
      const int next = std::fgetc(f);
      const int partner = ch == '\r' ? '\n' : '\r';
      if (next != partner && next != EOF) std::ungetc(next, f);
      return static_cast<int>(line.size());
    }
    if (ch == '\t') {
      do {
        if (line.size() < limit) line += ' ';
      } while (line.size() < limit && line.size() % tab_width != 0);
      continue;
    }
    if (line.size() < limit) line += static_cast<char>(ch);  // past the limit: skipped
  }
}

}  // namespace kit
