// The line transforms of UNTAB, TAB, STRIP BLANKS, TRUNCATE, TOUPPER and
// TOLOWER on any line and any settings, against a plain model of each rule.
#include <string>
#include <vector>

#include "engines/engine_params.h"
#include "engines/transforms.h"
#include "fuzz_support.h"
#include "models.h"

using textproc::TabParams;
namespace model = fuzz::model;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Bytes in(data, size);
  TabParams tab;
  tab.tab_width = in.in_range(-1, 80);
  tab.linelength = in.in_range(1, 512);
  tab.embspace = in.flag();
  textproc::TruncParams trunc;
  trunc.trunc_length = in.in_range(1, tab.linelength);
  trunc.trunc_fill = in.flag();
  trunc.trunc_fill_char = static_cast<char>(in.byte());
  // A line as the reader hands it out: at most linelength+1 bytes, a
  // newline only at its end.
  std::string line(in.rest().substr(0, std::size_t(tab.linelength) + 1));
  line = line.substr(0, line.find('\n') == std::string::npos ? line.size() : line.find('\n') + 1);
  // Room behind the line, as the reader's buffer has it, for the in-place forms.
  std::vector<char> buf(line.begin(), line.end());
  buf.resize(std::max(line.size(), std::size_t(trunc.trunc_length)) + 2);

  // UNTAB: expanded as the model, or left whole when it grew too long.
  std::vector<char> out(textproc::tab_capacity(line.size(), tab));
  std::string_view r = textproc::tab_convert(line, textproc::TabMode::expand, tab, out.data());
  const std::string expanded = model::expand(line, tab.tab_width);
  if (r != std::string_view(line) || line.find('\t') == std::string::npos) {
    FUZZ_CHECK(r == expanded, "UNTAB differs from the model");
  } else {
    const int w = tab.tab_width < 1 ? 1 : tab.tab_width;
    FUZZ_CHECK(expanded.size() + std::size_t(w) > std::size_t(tab.linelength),
               "UNTAB left a short line unexpanded");
  }

  // TAB: never longer, and a line without tabs expands back to itself.
  out.assign(textproc::tab_capacity(line.size(), tab), 0);
  r = textproc::tab_convert(line, textproc::TabMode::compress, tab, out.data());
  FUZZ_CHECK(r.size() <= line.size(), "TAB made the line longer");
  if (line.find('\t') == std::string::npos)
    FUZZ_CHECK(model::expand(r, tab.tab_width) == line,
               "TAB changed what the line shows: " + fuzz::shown(line) + " -> " + fuzz::shown(r) +
                   " (tab width " + std::to_string(tab.tab_width) + ")");

  // STRIP BLANKS.
  FUZZ_CHECK(textproc::strip_leading(line) == model::strip_leading(line), "STRIP leading differs");
  std::vector<char> sbuf(line.size() + 1);
  FUZZ_CHECK(textproc::strip_trailing(line, sbuf.data()) == model::strip_trailing(line),
             "STRIP trailing differs");
  FUZZ_CHECK(textproc::strip_trailing(std::string_view(buf.data(), line.size()), buf.data()) ==
                 model::strip_trailing(line),
             "STRIP trailing in place differs");

  // TRUNCATE, into its own buffer and in place.
  std::vector<char> tbuf(std::max(line.size(), std::size_t(trunc.trunc_length)) + 1);
  FUZZ_CHECK(textproc::truncate_line(line, trunc, tbuf.data()) == model::truncate(line, trunc),
             "TRUNCATE differs");
  std::copy(line.begin(), line.end(), buf.begin());
  FUZZ_CHECK(textproc::truncate_line(std::string_view(buf.data(), line.size()), trunc,
                                     buf.data()) == model::truncate(line, trunc),
             "TRUNCATE in place differs");

  // TOUPPER, TOLOWER.
  std::string s = line;
  textproc::to_upper(s.data(), s.size());
  FUZZ_CHECK(s == model::change_case(line, true), "TOUPPER differs");
  s = line;
  textproc::to_lower(s.data(), s.size());
  FUZZ_CHECK(s == model::change_case(line, false), "TOLOWER differs");
  return 0;
}
