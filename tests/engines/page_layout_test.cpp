/*
 * Checks how PageLayout turns lines into printed pages: margins, headers, footers, wrapping, form
 * feeds and pauses. A Printed ties a layout to a Recorder that keeps the bytes and calls it
 * receives, and pages_of cuts those bytes back into pages and lines for comparison. A run goes in
 * a fixed order: start_run with the settings, then begin_file, the lines and end_file for each
 * file. How the last page ended carries over to the next file until another start_run, so some
 * tests print two files through one layout.
 */
#include "engines/page_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace textproc;

namespace {

// Seventeen characters wide, which the header cases count on: a left margin of 5, the date and 27
// blanks make 49, where the page part begins.
const std::string date = "Septembe 05, 2026";

// A pause goes into the byte stream as well as into its counter, so a test can check where it
// falls among the form feeds and not just how often it came.
struct Recorder : PageOutput {
  std::string out;
  int pauses = 0;
  int dates = 0;
  void write(std::string_view bytes) override { out.append(bytes); }
  std::string date_text() override {
    ++dates;
    return date;
  }
  void page_pause() override {
    ++pauses;
    out += "<pause>";
  }
};

std::string blanks(std::size_t n) { return std::string(n, ' '); }

// Counts matches that do not overlap. `what` must not be empty: the search would then find the
// same place again and the loop would not end.
int count(const std::string& s, const std::string& what) {
  int n = 0;
  for (auto at = s.find(what); at != std::string::npos; at = s.find(what, at + what.size())) ++n;
  return n;
}

// The printed pages: the output cut at every form feed, each page as its lines.
std::vector<std::vector<std::string>> pages_of(const std::string& out) {
  // Text after the last form feed belongs to no page and is dropped, so the last page of a file
  // shows up here only once end_file has ejected it.
  std::vector<std::vector<std::string>> pages;
  std::size_t start = 0;
  for (auto ff = out.find("\f\r"); ff != std::string::npos; ff = out.find("\f\r", start)) {
    std::vector<std::string> lines;
    const std::string page = out.substr(start, ff - start);
    std::size_t from = 0;
    for (auto nl = page.find('\n'); nl != std::string::npos; nl = page.find('\n', from)) {
      lines.push_back(page.substr(from, nl - from));
      from = nl + 1;
    }
    // After a final newline this entry is empty, so a page without a footer has one entry more
    // than its printed lines. A footer has no newline and is itself the last entry.
    lines.push_back(page.substr(from));  // what the form feed ends
    pages.push_back(lines);
    // Steps over both bytes of the pair; otherwise the carriage return would become part of the
    // next page's first line.
    start = ff + 2;
  }
  return pages;
}

// One file of `lines` lines "line N\n" through a layout with these settings.
std::string print_file(int lines, Recorder& rec, PageLayout& layout) {
  layout.begin_file("notes.txt");
  for (int i = 1; i <= lines; ++i) layout.print_line("line " + std::to_string(i) + "\n");
  layout.end_file();
  // This is all that was recorded so far, not just this file's share. A test that prints a second
  // file must note the size before it or cut the output into pages.
  return rec.out;
}

// rec has to be declared before layout: members are built in the order of their declaration, and
// layout is given a reference to rec.
struct Printed {
  Recorder rec;
  PageLayout layout{rec};
  explicit Printed(const PageSettings& s) { layout.start_run(s, 600); }
  std::string file(int lines) { return print_file(lines, rec, layout); }
};

// ---- header and footer lines ---------------------------------------------

struct HeaderCase {
  const char* what;
  int pageheader, left, right;
  std::string header_text;
  std::string expected;
};

TEST(PageHeader, EveryLayout) {
  // Eleven characters, the number right-aligned in five. With a right margin of 60 it therefore
  // begins after 60 - 11 = 49 characters, and with 80 after 69.
  const std::string page7 = "Page :    7";
  const HeaderCase cases[] = {
      {"0: none", 0, 5, 60, "Title", ""},
      {"1: only the page number", 1, 5, 60, "", blanks(49) + page7},
      {"1: past the page column after the date's width", 1, 40, 40, "", blanks(57) + page7},
      {"2: the file name", 2, 5, 60, "", blanks(5) + "notes.txt" + blanks(35) + page7},
      {"3: the date", 3, 5, 60, "", blanks(5) + date + blanks(27) + page7},
      {"4: centred text, no page part", 4, 5, 60, "My Title", blanks(5 + 23) + "My Title"},
      {"4: too wide starts at the left margin", 4, 5, 60, std::string(56, 'w'),
       blanks(5) + std::string(56, 'w')},
      {"5: text and page part", 5, 5, 60, "My Title", blanks(5) + "My Title" + blanks(36) + page7},
      {"5: no left margin, default right margin", 5, 0, 80, "T", "T" + blanks(68) + page7},
      {"outside 1-5: none", 6, 5, 60, "Title", ""},
      {"negative: none", -1, 5, 60, "Title", ""},
  };
  for (const HeaderCase& c : cases) {
    PageSettings s;
    s.pageheader = c.pageheader;
    s.leftmargin = c.left;
    s.rightmargin = c.right;
    s.header_text = c.header_text;
    const std::string line = header_line(s, "notes.txt", date, 7);
    EXPECT_EQ(line, c.expected) << c.what;
    // Leaves out the case with both margins at 40. There the left margin and the date's width take
    // 40 + 17 = 57 characters, so the page part ends at 68, past the margin.
    if (line.find("Page : ") != std::string::npos && c.left + 30 < c.right) {
      EXPECT_EQ(line.size(), std::size_t(c.right)) << c.what << ": the number ends at the margin";
    }
  }
}

TEST(PageHeader, FooterIsCentredLikeTheCentredHeader) {
  PageSettings s;
  s.leftmargin = 10;
  s.rightmargin = 70;
  // The room between the margins is 70 - 10 = 60; the text takes 12, and half of the remaining 48
  // goes in front of it. Text wider than 60 gets the left margin alone, and an empty footer is
  // still 10 + 30 blanks.
  EXPECT_EQ(centred_line(s, "Confidential"), blanks(10 + 24) + "Confidential");
  EXPECT_EQ(centred_line(s, std::string(61, 'x')), blanks(10) + std::string(61, 'x'));
  EXPECT_EQ(centred_line(s, ""), blanks(40));
}

// ---- page geometry ---------------------------------------------------------

struct GeometryCase {
  const char* what;
  int pageheader;
  bool footer;
  int text_lines;   // printed lines on a full page
  int footer_line;  // 1-based line of the footer on the page, 0 = none
};

TEST(PageGeometry, DefaultsGiveSixtyOneLinesAndTheFooterOnLineSixtyFour) {
  const GeometryCase cases[] = {
      {"header", 3, false, 56, 0},
      {"no header", 0, false, 59, 0},
      {"header and footer", 3, true, 56, 64},
      {"footer, no header", 0, true, 59, 64},
  };
  for (const GeometryCase& c : cases) {
    PageSettings s;
    s.pageheader = c.pageheader;
    s.pagefooter = c.footer;
    s.footer_text = "end";
    Printed p(s);
    // One line more than fits, so that the first page is ended by being full and not by end_file.
    const auto pages = pages_of(p.file(c.text_lines + 1));
    ASSERT_EQ(pages.size(), 2u) << c.what;
    const auto& first = pages[0];
    EXPECT_EQ(first[0], "") << c.what;
    EXPECT_EQ(first[1], "") << c.what;
    const int top = c.pageheader ? 5 : 2;  // margin, header line and two blank lines
    if (c.pageheader) {
      EXPECT_EQ(first[2], header_line(s, "notes.txt", date, 1)) << c.what;
      EXPECT_EQ(first[3], "") << c.what;
      EXPECT_EQ(first[4], "") << c.what;
    }
    EXPECT_EQ(first[top], "line 1") << c.what;
    EXPECT_EQ(first[top + c.text_lines - 1], "line " + std::to_string(c.text_lines)) << c.what;
    EXPECT_EQ(top + c.text_lines, 61) << c.what;
    if (c.footer_line) {
      ASSERT_EQ(int(first.size()), c.footer_line) << c.what;
      EXPECT_EQ(first.back(), centred_line(s, "end")) << c.what;
      EXPECT_EQ(first[61], "") << c.what;
      EXPECT_EQ(first[62], "") << c.what;
    } else {
      EXPECT_EQ(int(first.size()), 62) << c.what << ": the form feed follows line 61";
    }
    EXPECT_EQ(pages[1][top], "line " + std::to_string(c.text_lines + 1)) << c.what;
  }
}

// A page longer than the paper wastes every other sheet: with no margin the
// footer once came two lines past the last line of the page.
TEST(PageGeometry, NoPageIsLongerThanLinesPerPage) {
  for (int length : {30, 66, 100})
    for (int margin : {0, 1, 2, 10})
      for (int header : {0, 3})
        for (bool footer : {false, true})
          for (int lines : {1, 200}) {
            PageSettings s;
            s.linesperpage = length;
            s.topbottommargin = margin;
            s.pageheader = header;
            s.pagefooter = footer;
            s.footer_text = "end";
            Printed p(s);
            const auto pages = pages_of(p.file(lines));
            // The size includes the empty entry behind a final newline, so a page of 30 without a
            // footer may hold 29 ended lines at most. The 200-line files test pages ended by being
            // full, the one-line files a page ended by end_file.
            for (std::size_t i = 0; i < pages.size(); ++i)
              EXPECT_LE(int(pages[i].size()), length)
                  << "length " << length << ", margin " << margin << ", header " << header
                  << ", footer " << footer << ", " << lines << " lines, page " << i + 1;
          }
}

TEST(PageGeometry, PagesAreNumberedPerFile) {
  PageSettings s;
  s.pageheader = 2;
  s.linesperpage = 30;
  s.topbottommargin = 0;
  Printed p(s);
  p.file(30);  // 26 lines a page: two pages
  p.layout.begin_file("other.txt");
  p.layout.print_line("x\n");
  p.layout.end_file();
  const auto pages = pages_of(p.rec.out);
  // The 30 lines fill one page with 26 and leave 4 for the second; the other file starts a page of
  // its own. begin_file sets both the page number and line_no back, so line_no is 1 here and not
  // 31.
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0][0], header_line(s, "notes.txt", date, 1));
  EXPECT_EQ(pages[1][0], header_line(s, "notes.txt", date, 2));
  EXPECT_EQ(pages[2][0], header_line(s, "other.txt", date, 1));
  EXPECT_EQ(p.layout.state().line_no, 1);
}

// Layout 1 prints no date but leaves blanks of its width, so it has to ask for it as layout 3
// does. One line makes one page and one header, hence one request.
TEST(PageGeometry, TheDateIsAskedOnlyForTheLayoutsThatShowIt) {
  for (int header : {0, 1, 2, 3, 4, 5}) {
    PageSettings s;
    s.pageheader = header;
    Printed p(s);
    p.file(1);
    EXPECT_EQ(p.rec.dates, header == 1 || header == 3 ? 1 : 0) << header;
  }
}

// ---- lines -----------------------------------------------------------------

TEST(PageLines, NumbersAfterTheLeftMargin) {
  PageSettings s;
  s.linenumbers = true;
  s.leftmargin = 5;
  Printed p(s);
  p.file(2);
  // The two newlines are the top margin. The number is right-aligned in five characters and
  // followed by a colon between blanks, and the form feed comes from end_file.
  EXPECT_EQ(p.rec.out, "\n\n" + blanks(5) + "    1 : line 1\n" + blanks(5) + "    2 : line 2\n\f\r");
}

TEST(PageLines, ALongLineWrapsAndEveryPhysicalLineCounts) {
  PageSettings s;
  s.leftmargin = 5;
  s.rightmargin = 80;
  s.pageheader = 0;
  Printed p(s);
  p.layout.begin_file("a");
  const std::string text(200, 'a');
  p.layout.print_line(text + "\n");
  // The left margin counts toward the first row, which holds 5 + 75 = 80 characters. The blanks in
  // front of a continued row do not count: the second row takes a full 80 letters after them, and
  // the last takes the remaining 45.
  EXPECT_EQ(p.rec.out, "\n\n" + blanks(5) + text.substr(0, 75) + "\n" + blanks(5) + text.substr(75, 80) +
                           "\n" + blanks(5) + text.substr(155) + "\n");
  // The two counters differ on purpose: page_lines has the margin's 2 lines and the 3 rows on
  // paper, while line_no counts the input line once.
  EXPECT_EQ(p.layout.state().page_lines, 2 + 3);
  EXPECT_EQ(p.layout.state().line_no, 1);
}

// Characters, not bytes: 30 CJK letters (90 bytes) fit a margin of 40, and
// 50 break after the 40th letter, never inside one.
TEST(PageLines, WrappingCountsCharactersAndNeverCutsOne) {
  std::string out;
  std::string thirty, fifty;
  for (int i = 0; i < 30; ++i) thirty += "\u4E2D";
  for (int i = 0; i < 50; ++i) fifty += "\u4E2D";
  wrap_text(thirty + "\n", 0, 40, out);
  EXPECT_EQ(out, thirty + "\n");
  // The result holds this call's text alone, so wrap_text replaces what `out` held before and does
  // not append to it.
  wrap_text(fifty + "\n", 2, 40, out);
  std::string first, rest;
  for (int i = 0; i < 40; ++i) first += "\u4E2D";
  for (int i = 0; i < 10; ++i) rest += "\u4E2D";
  EXPECT_EQ(out, first + "\n  " + rest + "\n");
  // A byte that is not UTF-8 is one character, as in the viewer.
  wrap_text(std::string(4, '\xE9') + "\n", 0, 3, out);
  EXPECT_EQ(out, "\xE9\xE9\xE9\n\xE9\n");
  wrap_text("\u00E9\u00E9\u00E9\n", 0, 3, out);  // four characters: no break
  EXPECT_EQ(out, "\u00E9\u00E9\u00E9\n");
}

TEST(PageLines, SpaceBetweenLinesDoublesTheLineCount) {
  PageSettings s;
  s.spacebetweenlines = 1;
  Printed p(s);
  p.layout.begin_file("a");
  p.layout.print_line("one\n");
  p.layout.print_line("two\n");
  EXPECT_EQ(p.rec.out, "\n\none\n\ntwo\n\n");
  EXPECT_EQ(p.layout.state().page_lines, 2 + 4);
  Printed full(s);
  const auto pages = pages_of(full.file(31));
  ASSERT_EQ(pages.size(), 2u);  // 30 lines on the first page instead of 59
  EXPECT_EQ(pages[0][2 + 58], "line 30");
  EXPECT_EQ(pages[1][3], "line 31");
}

TEST(PageLines, ALastLineWithoutNewlineIsAPieceOfItsOwn) {
  PageSettings s;
  s.topbottommargin = 0;
  s.pagefooter = true;
  s.footer_text = "f";
  s.linesperpage = 30;
  Printed p(s);
  p.layout.begin_file("a");
  p.layout.print_line("end");
  EXPECT_EQ(p.layout.state().page_lines, 1);
  p.layout.end_file();
  EXPECT_EQ(p.rec.out, "end" + std::string(28, '\n') + centred_line(s, "f") + "\f\r");
}

TEST(PageGeometry, WithoutAMarginTheFooterStillEndsThePage) {
  // It was put two lines past the page end, onto the next sheet.
  for (bool header : {false, true}) {
    PageSettings s;
    s.topbottommargin = 0;
    s.linesperpage = 30;
    s.pageheader = header ? 3 : 0;
    s.pagefooter = true;
    s.footer_text = "end";
    Printed p(s);
    const auto pages = pages_of(p.file(40));
    ASSERT_EQ(pages.size(), 2u) << header;
    for (const auto& page : pages) {
      EXPECT_EQ(int(page.size()), 30) << header;
      EXPECT_EQ(page.back(), centred_line(s, "end")) << header;
    }
  }
}

// ---- page ends and file ends -------------------------------------------------

TEST(PageEnds, AFileThatFillsItsLastPageGetsOneFooterAndOneFormFeed) {
  PageSettings s;
  s.pagefooter = true;
  s.footer_text = "foot";
  Printed p(s);
  const std::string out = p.file(59);
  EXPECT_EQ(count(out, "\f\r"), 1);
  EXPECT_EQ(count(out, "foot"), 1);
  EXPECT_TRUE(p.layout.state().footer_done);
  EXPECT_TRUE(p.layout.state().page_ejected);
}

TEST(PageEnds, AFileEndingMidPageGetsItsFooterAndFormFeed) {
  PageSettings s;
  s.pagefooter = true;
  s.footer_text = "foot";
  Printed p(s);
  const auto pages = pages_of(p.file(10));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].size(), 64u);
  EXPECT_EQ(pages[0].back(), centred_line(s, "foot"));
}

struct EmptyFileCase {
  const char* what;
  int lines_before;  // lines of the file printed before the empty one; -1 none
  bool footer;
  std::string expected_after;  // what the empty file adds
};

TEST(PageEnds, AnEmptyFileAddsNoHeader) {
  PageSettings f;
  f.pagefooter = true;
  f.footer_text = "foot";
  const std::string footer_page = std::string(63, '\n') + centred_line(f, "foot") + "\f\r";
  const EmptyFileCase cases[] = {
      {"first file, footer", -1, true, footer_page},
      {"first file, no footer", -1, false, "\f\r"},
      {"after a file that ended mid-page", 3, true, footer_page},
      {"after a file that ended at a page end", 56, true, ""},
      {"after a page end, no footer", 56, false, ""},
  };
  for (const EmptyFileCase& c : cases) {
    PageSettings s = f;
    s.pagefooter = c.footer;
    s.pageheader = 3;  // 56 lines a page
    Printed p(s);
    if (c.lines_before >= 0) p.file(c.lines_before);
    // The recorder still holds the earlier file, so what the empty file adds is taken from this
    // point on.
    const std::size_t before = p.rec.out.size();
    const int dates = p.rec.dates;
    p.layout.begin_file("empty.txt");
    p.layout.end_file();
    EXPECT_EQ(p.rec.out.substr(before), c.expected_after) << c.what;
    // Header layout 3 shows the date, so an unchanged count proves that no header was even
    // prepared.
    EXPECT_EQ(p.rec.dates, dates) << c.what;
  }
}

TEST(PageEnds, StopEachPagePausesAfterEveryFormFeedOfAPageEnd) {
  PageSettings s;
  s.stopeachpage = true;
  s.linesperpage = 30;
  s.topbottommargin = 0;
  Printed p(s);
  const std::string out = p.file(60);  // 29 lines a page: two full pages and two lines
  EXPECT_EQ(p.rec.pauses, 2);
  EXPECT_EQ(count(out, "\f\r<pause>"), 2);
  EXPECT_EQ(out.substr(out.size() - 2), "\f\r") << "no pause at the end of the file";
}

TEST(PageEnds, ANewRunForgetsHowThePreviousOneEnded) {
  PageSettings s;
  Printed p(s);
  p.file(59);
  ASSERT_TRUE(p.layout.state().page_ejected);
  // Sets page_ejected back. Without that the empty file would count as following a page end and
  // add nothing, as in the table of the test above for empty files.
  p.layout.start_run(s, 600);
  p.rec.out.clear();
  p.layout.begin_file("empty.txt");
  p.layout.end_file();
  EXPECT_EQ(p.rec.out, "\f\r");
}

TEST(PageEnds, WrappedReportsAreNeverPaginated) {
  PageSettings s;
  s.pageheader = 3;
  s.pagefooter = true;
  s.rightmargin = 40;
  s.leftmargin = 2;
  Printed p(s);
  p.layout.begin_file("a");
  for (int i = 0; i < 100; ++i) p.layout.print_wrapped("File : a\n");
  p.layout.print_wrapped(std::string(50, 'z') + "\n");
  std::string expected;
  for (int i = 0; i < 100; ++i) expected += "File : a\n";
  // print_wrapped adds no margin, header or footer to the 100 short lines. The left margin appears
  // only in front of a continued row: 40 letters, a break with 2 blanks, then the other 10.
  EXPECT_EQ(p.rec.out, expected + std::string(40, 'z') + "\n  " + std::string(10, 'z') + "\n");
}

// ---- buffers -------------------------------------------------------------------

TEST(PageBuffers, TheBoundHoldsTheWidestLineTheSettingsAllow) {
  for (int left : {0, 40})
    for (int right : {40, 192})
      for (int between : {0, 10})
        for (bool numbers : {false, true}) {
          PageSettings s;
          s.leftmargin = left;
          s.rightmargin = right;
          s.spacebetweenlines = between;
          s.linenumbers = numbers;
          s.linesperpage = 100;
          // With no top margin and no header, nothing is written ahead of the line to be measured.
          s.topbottommargin = 0;
          Printed p(s);
          p.layout.begin_file("a");
          p.layout.print_line(std::string(512, 'q') + "\n");  // LINELENGTH 512
          // The bound is asked for 513 bytes, the 512 letters and their newline. It must cover
          // what wrapping adds as well: line breaks, margins, numbers and blank lines.
          EXPECT_LE(p.rec.out.size(), wrapped_bound(s, 513))
              << left << " " << right << " " << between << " " << numbers;
        }
  PageSettings widest;
  widest.leftmargin = 40;
  widest.rightmargin = 40;
  widest.spacebetweenlines = 10;
  widest.linenumbers = true;
  // 512 letters after a margin of 40 make 552 characters, or 14 rows of 40. The 13 breaks add a
  // newline and 40 blanks each, 533 bytes, so the line needs over 1024 even before its number and
  // the blank lines.
  EXPECT_GT(wrapped_bound(widest, 513), 1024u);
}

}  // namespace

// ---- many lines at once ----------------------------------------------------

// print_lines lays out a stretch of lines exactly as print_line does line by
// line: page ends, headers, footers and stops fall on the same lines, a line
// that needs a wrap is wrapped, whatever the page and wherever the stretch
// begins on it.
TEST(PageLines, AStretchOfLinesPrintsAsLineByLine) {
  // 400 numbered lines and 80 empty ones, 480 in all, so a usual page of 59 lines is filled many
  // times and page ends fall at different places in the stretches.
  std::string text;
  for (int i = 1; i <= 400; ++i) {
    text += "line " + std::to_string(i);
    if (i % 37 == 0) text += std::string(150, 'x');       // needs a wrap
    if (i % 41 == 0) text += std::string(70, 'y') + "z";  // exactly at the margin
    if (i % 43 == 0) text += "\u00E9\u4E2D" + std::string(76, 'e');  // bytes over, characters not
    if (i % 5 == 0) text += "\n";                         // an empty line follows
    text += "\n";
  }
  struct Case {
    const char* name;
    void (*set)(PageSettings&);
  };
  const Case cases[] = {
      {"the usual page", [](PageSettings&) {}},
      {"header, footer, stops",
       [](PageSettings& s) {
         s.pageheader = 2;
         s.pagefooter = true;
         s.footer_text = "end";
         s.stopeachpage = true;
       }},
      {"no top and bottom margin", [](PageSettings& s) { s.topbottommargin = 0; }},
      {"a page of one line", [](PageSettings& s) { s.linesperpage = 6; }},
      {"a page shorter than its margins", [](PageSettings& s) { s.linesperpage = 3; }},
      {"no right margin", [](PageSettings& s) { s.rightmargin = 0; }},
      {"a narrow margin", [](PageSettings& s) { s.rightmargin = 12; }},
      {"a left margin", [](PageSettings& s) { s.leftmargin = 4; }},
      {"line numbers", [](PageSettings& s) { s.linenumbers = true; }},
      {"blank lines between", [](PageSettings& s) { s.spacebetweenlines = 1; }},
  };
  for (const Case& c : cases) {
    PageSettings s;
    c.set(s);
    // Both layouts live through all three splits, so each later file also starts from the state
    // the one before left, and the comparison covers everything printed so far.
    Printed one_by_one(s), stretches(s);
    for (std::size_t split : {std::size_t(0), std::size_t(7), std::size_t(1234)}) {
      one_by_one.layout.begin_file("notes.txt");
      stretches.layout.begin_file("notes.txt");
      for (std::string_view rest = text; !rest.empty();) {
        // The text ends in a newline, so the search finds one as long as `rest` is not empty, and
        // the piece keeps its newline.
        const std::size_t len = rest.find('\n') + 1;
        one_by_one.layout.print_line(rest.substr(0, len));
        rest.remove_prefix(len);
      }
      // Two stretches, the first ending after the first `split` lines.
      std::size_t at = 0;
      // A split of 0 makes the first stretch empty. 1234 is more than the 480 lines, so the loop
      // stops at the end of the text and the second stretch is empty; print_lines has to accept
      // both.
      for (std::size_t i = 0; i < split && at < text.size(); ++i) at = text.find('\n', at) + 1;
      stretches.layout.print_lines(std::string_view(text).substr(0, at));
      stretches.layout.print_lines(std::string_view(text).substr(at));
      one_by_one.layout.end_file();
      stretches.layout.end_file();
      EXPECT_EQ(stretches.rec.out, one_by_one.rec.out) << c.name << ", split " << split;
      EXPECT_EQ(stretches.rec.pauses, one_by_one.rec.pauses) << c.name;
    }
  }
}

// The wrap copies runs of ASCII at once: the breaks still fall every
// rightmargin characters where ASCII and UTF-8 mix.
TEST(PageLines, WrappingMixedTextBreaksEveryMarginCharacters) {
  std::string text, expected;
  // 10 two-byte letters, 3 three-byte letters and 17 pairs of ASCII make 47 characters: four full
  // rows of 10 and a rest of 7, so no break falls right before the final newline.
  for (int i = 0; i < 30; ++i) text += i % 3 == 0 ? "\u00E9" : (i % 7 == 0 ? "\u4E2D" : "ab");
  text += "\n";
  // The same by hand, character by character, 10 to a row.
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size();) {
    // The first byte gives the length of the character. Three cases are enough because the text
    // above has characters of one, two and three bytes and no stray bytes.
    const std::size_t n = static_cast<unsigned char>(text[i]) < 0x80   ? 1
                          : static_cast<unsigned char>(text[i]) < 0xE0 ? 2
                                                                       : 3;
    expected += text.substr(i, n);
    i += n;
    if (++count == 10) {
      expected += "\n  ";
      count = 0;
    }
  }
  std::string out;
  wrap_text(text, 2, 10, out);
  EXPECT_EQ(out, expected);
}
