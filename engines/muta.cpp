/*
 * Rewrites single lines by pattern and reports each line that matched. replace_line advances the
 * line count, lets replace_matches build the new text in the caller's buffer, and touches the sink
 * only after a match. Lines passed over in blocks must go through skip_lines in file order, since
 * both share the count that the reported numbers come from.
 */
#include "engines/muta.h"

#include <cstring>

#include "engines/line_reader.h"
#include "engines/newlines.h"
#include "engines/report_format.h"
#include "engines/transforms.h"

namespace textproc {

Replaced replace_matches(std::string_view line, const Pattern& pattern,
                         std::string_view replacement, std::size_t linelength, char* out) {
  std::size_t matched = 0;  // the bytes of the match (the wild character may take several)
  std::size_t m = pattern.find(line, &matched);
  if (m == Pattern::npos) return {line, false};
  // A line whose result would be too long still counts as matched, so it is reported with its old
  // text.
  const Replaced unchanged{line, true};
  std::size_t len = 0;
  std::string_view rest = line;
  for (;;) {
    // Each length test comes before its copy, so out is not overrun. With linelength 5, "a"
    // replaced by "xx" in "abab" fills all 5 bytes at the second match; the last "b" no longer
    // fits and the old line is returned.
    if (len + m > linelength) return unchanged;
    std::memcpy(out + len, rest.data(), m);
    len += m;
    if (len + replacement.size() > linelength) return unchanged;
    rest.remove_prefix(m + matched);
    std::memcpy(out + len, replacement.data(), replacement.size());
    len += replacement.size();
    m = pattern.find(rest, &matched);
    if (m == Pattern::npos) {
      if (len + rest.size() > linelength) return unchanged;
      std::memcpy(out + len, rest.data(), rest.size());
      len += rest.size();
      return {std::string_view(out, len), true};
    }
  }
}

Muta::Muta(const EngineParams& p, RunSink& sink, std::string heading)
    : sink_(sink),
      heading_(std::move(heading)),
      tab_(p.tab()),
      pattern_(unquote(p.search_text), p.match),
      replacement_(unquote(p.replace_text)),
      linelength_(p.linelength < 0 ? 0 : std::size_t(p.linelength)),
      report_buf_(tab_capacity(linelength_ + 1, tab_)) {}

void Muta::skip_lines(std::string_view lines) {
  line_no_ += std::int64_t(count_newlines(lines.data(), lines.size()));
}

void Muta::report_heading() {
  if (file_header_done_) return;
  sink_.report(heading_);
  sink_.report("\n");
  file_header_done_ = true;
}

std::string_view Muta::replace_line(std::string_view line, char* out) {
  ++line_no_;
  Replaced r = replace_matches(line, pattern_, replacement_, linelength_, out);
  if (!r.matched) return r.text;
  report_heading();
  char number[line_number_room];
  sink_.report(std::string_view(number, format_line_number(line_no_, number)));
  std::size_t need = tab_capacity(r.text.size(), tab_);
  // An unchanged line may be longer than linelength_, for which the constructor sized the buffer,
  // so it grows here before the tabs are expanded.
  if (report_buf_.size() < need) report_buf_.resize(need);
  report_line(sink_, r.text, tab_convert(r.text, TabMode::expand, tab_, report_buf_.data()), tab_.tab_width);
  return r.text;
}

std::vector<std::string> muta_heading(std::string_view title, std::string_view search_label,
                                      std::string_view search_text,
                                      std::string_view replace_label,
                                      std::string_view replace_text) {
  return {std::string(title),         "\n", "\n", std::string(search_label),
          std::string(search_text),   "\n", std::string(replace_label),
          std::string(replace_text),  "\n", "\n"};
}

}  // namespace textproc
