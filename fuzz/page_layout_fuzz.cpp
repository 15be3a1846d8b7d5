// The page layout with any print settings the forms allow and any lines:
// nothing crashes, no page holds more lines than LINESPERPAGE, the stop
// after a page comes once per page end, and every character of the text
// reaches the printer.
#include <algorithm>
#include <string>

#include "engines/page_layout.h"
#include "fuzz_support.h"

namespace {

class Collect : public textproc::PageOutput {
 public:
  void write(std::string_view bytes) override { out.append(bytes); }
  std::string date_text() override { return "December 24, 2026"; }
  void page_pause() override { ++pauses; }
  std::string out;
  int pauses = 0;
};

std::size_t count_of(std::string_view s, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t at = s.find(what); at != std::string_view::npos; at = s.find(what, at + 1)) ++n;
  return n;
}

// The body's files (split at form feeds) laid out line by line, or with
// every run of whole lines handed over at once.
std::string lay_out(const textproc::PageSettings& s, std::string_view body, bool stretches) {
  Collect c;
  textproc::PageLayout layout(c);
  layout.start_run(s, 512);
  std::size_t files = 0;
  while (!body.empty() || files == 0) {
    const std::size_t ff = body.find('\f');
    std::string_view file = body.substr(0, ff);
    body = ff == std::string_view::npos ? std::string_view() : body.substr(ff + 1);
    layout.begin_file("FILE" + std::to_string(files) + ".TXT");
    std::size_t whole = 0;  // bytes of whole lines (up to 512 bytes) ahead
    while (!file.empty()) {
      const std::size_t nl = file.substr(whole).find('\n');
      if (stretches && nl != std::string_view::npos && nl < 512) {
        whole += nl + 1;
        if (whole < file.size()) continue;
      }
      if (whole > 0) {
        layout.print_lines(file.substr(0, whole));
        file.remove_prefix(whole);
        whole = 0;
        continue;
      }
      const std::size_t len = nl == std::string_view::npos ? file.size() : nl + 1;
      layout.print_line(file.substr(0, std::min<std::size_t>(len, 512)));
      file.remove_prefix(std::min<std::size_t>(len, 512));
    }
    layout.end_file();
    ++files;
  }
  return c.out + "<" + std::to_string(c.pauses) + " stops>";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Bytes in(data, size);
  textproc::PageSettings s;
  s.linesperpage = in.in_range(30, 100);
  s.topbottommargin = in.in_range(0, 10);
  s.spacebetweenlines = in.in_range(0, 10);
  s.leftmargin = in.in_range(0, 40);
  s.rightmargin = in.in_range(40, 192);
  s.pageheader = in.in_range(0, 5);
  s.pagefooter = in.flag();
  s.linenumbers = in.flag();
  s.stopeachpage = in.flag();
  s.header_text = in.text(30);
  s.footer_text = in.text(30);
  const std::string body(in.rest());
  for (char c : s.header_text + s.footer_text)
    if (c == '\n' || c == '\f') return 0;  // the forms take no control characters

  Collect c;
  textproc::PageLayout layout(c);
  layout.start_run(s, 512);
  std::string text_only;  // the printable characters of the lines, in order
  std::size_t files = 0;
  std::string_view rest = body;
  while (!rest.empty() || files == 0) {
    // A form feed in the input separates files here; lines end at "\n".
    const std::size_t ff = rest.find('\f');
    std::string_view file = rest.substr(0, ff);
    rest = ff == std::string_view::npos ? std::string_view() : rest.substr(ff + 1);
    layout.begin_file("FILE" + std::to_string(files) + ".TXT");
    while (!file.empty()) {
      const std::size_t nl = file.find('\n');
      const std::size_t len = nl == std::string_view::npos ? file.size() : nl + 1;
      const std::string_view line = file.substr(0, std::min<std::size_t>(len, 512));
      layout.print_line(line);
      for (char ch : line)
        if (ch != '\n' && ch != ' ' && ch != '\r') text_only += ch;
      file.remove_prefix(len);
    }
    layout.end_file();
    ++files;
  }

  // Every page between form feeds fits the page length.
  std::string_view out = c.out;
  std::size_t page = 0;
  for (;;) {
    const std::size_t ff = out.find("\f\r");
    const std::string_view this_page = out.substr(0, ff);
    const std::size_t lines = count_of(this_page, "\n") + 1;
    FUZZ_CHECK(lines <= std::size_t(s.linesperpage) || ff == std::string_view::npos,
               "page " + std::to_string(page) + " has " + std::to_string(lines) + " lines of " +
                   std::to_string(s.linesperpage));
    if (ff == std::string_view::npos) break;
    out.remove_prefix(ff + 2);
    ++page;
  }
  if (s.stopeachpage)
    FUZZ_CHECK(std::size_t(c.pauses) <= count_of(c.out, "\f\r"), "more stops than page ends");
  else
    FUZZ_CHECK(c.pauses == 0, "a stop without STOPEACHPAGE");

  // Many lines at once lay out as line by line, also on the plain page
  // (no margin, numbers or blank lines between), where they go out in runs.
  FUZZ_CHECK(lay_out(s, body, true) == lay_out(s, body, false),
             "lines handed over at once were laid out otherwise");
  textproc::PageSettings plain = s;
  plain.leftmargin = 0;
  plain.linenumbers = false;
  plain.spacebetweenlines = 0;
  FUZZ_CHECK(lay_out(plain, body, true) == lay_out(plain, body, false),
             "lines handed over at once were laid out otherwise on a plain page");

  // The text's characters all reach the output, in order.
  std::size_t at = 0;
  for (char ch : c.out)
    if (at < text_only.size() && ch == text_only[at]) ++at;
  FUZZ_CHECK(at == text_only.size(), "characters of the text did not reach the printer");
  return 0;
}
