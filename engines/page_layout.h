#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// The page layout of printed reports: margins, line numbers, blank lines
// between lines, header, footer, form feeds and the stop after each page.
// Pure state over an output interface, so the screen, a command-line front
// end and the tests share it.
namespace textproc {

// The print settings the layout reads (the driver copies them from the
// settings record at the start of a run).
struct PageSettings {
  int linesperpage = 66;
  int topbottommargin = 2;
  int spacebetweenlines = 0;
  int leftmargin = 0;
  int rightmargin = 80;
  int pageheader = 0;  // 0 none, 1 page number, 2 file name, 3 date, 4 centred text, 5 text
  bool pagefooter = false;
  bool linenumbers = false;
  bool stopeachpage = false;
  std::string header_text;
  std::string footer_text;
};

// Per file, except the two flags: they say how the output so far ended and
// carry over into the next file (an empty file after an exact page end adds
// no second footer and form feed).
struct PageState {
  int line_no = 0;     // source lines printed from the current file
  int page_no = 0;     // pages begun for the current file
  int page_lines = 0;  // lines on the current page, margin and header lines included
  bool page_pending = true;   // the next line begins a page: header first
  bool page_ejected = false;  // the last thing written was a page end
  bool footer_done = false;   // the last thing written was a footer at a page end
};

// Where the layout writes, and what it needs from outside.
class PageOutput {
 public:
  virtual ~PageOutput() = default;
  virtual void write(std::string_view bytes) = 0;
  // Today's date as "SSSSSSSS DD, YYYY" ("Septembe 05, 2026").
  virtual std::string date_text() = 0;
  // The stop after a page (STOPEACHPAGE): waits for any key.
  virtual void page_pause() = 0;
};

// `text` wrapped into `out`: a text longer than rightmargin + 1 characters
// gets a newline and leftmargin blanks after every rightmargin characters
// copied (the blanks do not count; the text's own newline does). A
// character is a whole UTF-8 sequence, or one byte that is not UTF-8.
void wrap_text(std::string_view text, int leftmargin, int rightmargin, std::string& out);

// The longest wrapped form of a text of `text_len` characters under these
// margins: margin blanks, a line number, the text, a newline and the margin
// blanks per rightmargin characters, the blank lines between lines.
std::size_t wrapped_bound(const PageSettings& s, std::size_t text_len);

// The header line of page `page_no` without its newline; empty for
// PAGEHEADER 0 and values outside 1-5.
std::string header_line(const PageSettings& s, std::string_view file_name, std::string_view date,
                        int page_no);
// `text` centred between the margins; it starts at leftmargin when it is wider.
std::string centred_line(const PageSettings& s, std::string_view text);

class PageLayout {
 public:
  explicit PageLayout(PageOutput& out) : out_(out) {}

  // A run begins: the settings to use and the longest report text expected,
  // for which the buffers are reserved once. Clears both flags.
  void start_run(const PageSettings& s, std::size_t longest_text);
  // A file begins: line and page counts 0, a page pending; its name goes
  // into the PAGEHEADER 2 header.
  void begin_file(std::string_view name);
  // One formatted line of the file (it may or may not end with "\n").
  void print_line(std::string_view text);
  // Whole lines, each ending in "\n": the same as print_line for each, but
  // on a plain page (no margin, numbers or blank lines between) the lines
  // that need no wrap go out a page's worth at a time.
  void print_lines(std::string_view lines);
  // The file is done: its footer unless a page end just wrote one, and a
  // form feed unless a page end just wrote one.
  void end_file();
  // Only wrapped at the right margin: reports that are not paginated.
  void print_wrapped(std::string_view text);

  void print_header();
  void print_footer();

  const PageState& state() const { return st_; }
  const PageSettings& settings() const { return s_; }

 private:
  void write_piece(std::string_view piece);
  void end_page();

  PageOutput& out_;
  PageSettings s_;
  PageState st_;
  std::string file_name_;
  std::string line_buf_;   // margin, number and text of one line
  std::string print_buf_;  // its wrapped form
};

}  // namespace textproc
