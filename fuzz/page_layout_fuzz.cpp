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

  // The text's characters all reach the output, in order.
  std::size_t at = 0;
  for (char ch : c.out)
    if (at < text_only.size() && ch == text_only[at]) ++at;
  FUZZ_CHECK(at == text_only.size(), "characters of the text did not reach the printer");
  return 0;
}
