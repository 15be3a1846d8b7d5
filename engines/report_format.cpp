/*
 * Builds the report text the engines share and passes it to the RunSink, adding a newline where a
 * line lacks one.
 */
#include "engines/report_format.h"

#include <cstdio>
#include <cstring>


namespace textproc {

std::string file_heading(std::string_view name) {
  std::string s = "File : ";
  s += name;
  return s;
}

// By hand: a report line per match makes printf's format parsing show up.
std::size_t format_line_number(std::int64_t n, char* out) {
  // The digit loop below needs n >= 0: % 10 of a negative number leaves a negative remainder.
  if (n < 0) {
    int len = std::snprintf(out, line_number_room, "%5lld : ", static_cast<long long>(n));
    return len < 0 ? 0 : std::size_t(len);
  }
  char digits[24];
  std::size_t k = 0;
  // Digits come out lowest first: 42 is stored as 2, 4, then gets three blanks and is copied
  // backwards. Zero still yields one digit.
  do {
    digits[k++] = char('0' + n % 10);
    n /= 10;
  } while (n > 0);
  std::size_t len = 0;
  for (std::size_t pad = k; pad < 5; ++pad) out[len++] = ' ';
  while (k > 0) out[len++] = digits[--k];
  // No NUL is written here; the returned length marks the end.
  std::memcpy(out + len, " : ", 3);
  return len + 3;
}

void report_line(RunSink& sink, std::string_view text) {
  sink.report(text);
  if (text.empty() || text.back() != '\n') sink.report("\n");
}

void report_line(RunSink& sink, std::string_view raw, std::string_view expanded, int tab_width) {
  sink.report_tabbed(raw, expanded, tab_width);
  if (expanded.empty() || expanded.back() != '\n') sink.report("\n");
}

void report_eof_mark(RunSink& sink, const std::string& notice, std::int64_t mark) {
  const std::string line = notice + std::to_string(mark + 1);
  sink.report(line);
  sink.report("\n");
  sink.not_to_its_end(line);
}

}  // namespace textproc
