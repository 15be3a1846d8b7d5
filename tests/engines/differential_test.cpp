// The engines against the GNU tools, on real text of this machine, where the
// two agree by design: lines that fit LINELENGTH, no CR or Ctrl-Z bytes, and
// (for the matchers) exact case and no quotes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine_helpers.h"
#include "engines/file_engine.h"

using namespace textproc;
using engine_test::read_file;
using engine_test::RecordingSink;
using engine_test::TempDir;
using engine_test::write_file;
namespace fs = std::filesystem;

namespace {

// The filters of the tests keep lines well below this length, so that the engines never have to
// split one.
constexpr int linelength = 512;

// Lines of the machine's headers and licence texts that pass `keep`.
std::string corpus(const std::function<bool(const std::string&)>& keep) {
  std::string text;
  for (const char* dir : {"/usr/include", "/usr/share/common-licenses"}) {
    // With an error code a directory that does not exist yields no entries instead of an
    // exception.
    std::error_code ec;
    std::vector<fs::path> files;
    for (auto& e : fs::directory_iterator(dir, ec))
      if (e.is_regular_file()) files.push_back(e.path());
    // Directory order is unspecified; sorting keeps the text the same from run to run, also where
    // the size limit ends it.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
      std::istringstream in(read_file(f.string()));
      // Lines with a backspace are left out as well, because expand moves its column back for one.
      // The lines kept all get a newline, even a last one that had none.
      for (std::string line; std::getline(in, line);)
        if (line.find_first_of("\r\x1a\b") == std::string::npos && keep(line))
          text += line + "\n";
      // Checked after a whole file, so the text may end up larger than the limit.
      if (text.size() > 2'000'000) return text;
    }
  }
  return text;
}

std::string run_tool(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[65536];
  // Appending by count keeps NUL bytes, which the toupper test sends through. The exit status is
  // not looked at: grep exits with 1 when nothing matches, a normal result here.
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  pclose(p);
  return out;
}

struct EngineRun {
  std::string written, report;
};

EngineRun run_engine(const std::string& input_path, const EngineParams& p, const std::string& out_path) {
  RecordingSink sink;
  EngineRun r;
  if (p.code == code_fgrep) {
    // The search writes no output file, so `written` stays empty for it and the report is all
    // there is to compare.
    EXPECT_EQ(scan_file("in", input_path, p, sink), 1);
  } else {
    EXPECT_EQ(process_file("in", input_path, out_path, p, sink), 1);
    r.written = read_file(out_path);
  }
  EXPECT_TRUE(sink.errors.empty());
  r.report = sink.report_text;
  return r;
}

EngineParams params(int code) { return engine_test::params(code, linelength); }

// "File : in\n" then "  123 : text" lines -> grep's "123:text" lines.
std::string as_grep_output(const std::string& report) {
  std::istringstream in(report);
  std::string line, out;
  std::getline(in, line);  // the heading
  while (std::getline(in, line)) {
    // The first " : " is the one after the number, so "   12 : a : b" becomes "12:a : b". An empty
    // report gives an empty text, like grep without a match.
    auto colon = line.find(" : ");
    out += std::to_string(std::stoll(line.substr(0, colon))) + ":" + line.substr(colon + 3) + "\n";
  }
  return out;
}

class Differential : public ::testing::Test {
 protected:
  // Must stay ahead of the two paths, since members are initialized in order of declaration and
  // both paths are made from it.
  TempDir dir;
  std::string in = dir.file("in.txt"), out = dir.file("out.txt");
  void SetUp() override {
    if (!fs::exists("/usr/include/stdio.h")) GTEST_SKIP() << "no system headers to compare on";
  }
  std::string tool(const std::string& command) { return run_tool(command + " < '" + in + "'"); }
};

TEST_F(Differential, UntabAgreesWithExpand) {
  // Lines whose expansion, newline included, fits LINELENGTH.
  write_file(in, corpus([](const std::string& l) { return l.size() < 100; }));
  // At worst 99 tabs become 396 blanks, 397 characters with the newline, which fits into 512.
  EXPECT_EQ(run_engine(in, params(code_untab), out).written, tool("expand -t4"));
}

TEST_F(Differential, ToupperAgreesWithTr) {
  std::string text = corpus([](const std::string& l) { return l.size() < 400; });
  // One more line holds the 253 byte values other than CR, LF and 0x1a, so bytes outside a-z are
  // shown to pass unchanged.
  for (int c = 0; c < 256; ++c)
    if (c != '\r' && c != '\n' && c != 0x1a) text += char(c);
  text += "\n";
  write_file(in, text);
  EXPECT_EQ(run_engine(in, params(code_toupper), out).written, tool("tr a-z A-Z"));
}

TEST_F(Differential, MutaAgreesWithSed) {
  write_file(in, corpus([](const std::string& l) { return l.size() < 100; }));
  struct Case {
    std::string search, replace;
  };
  // The search texts hold no special characters, because sed reads them as a regular expression.
  // Growth stays within the limit: 99 characters hold "in" at most 49 times, giving 49 * 6 + 1 =
  // 295.
  for (const Case& c : {Case{"the", "THE"}, Case{"in", "IN OUT"}, Case{"int ", ""}}) {
    auto p = params(code_muta);
    p.search_text = c.search;
    p.replace_text = c.replace;
    EngineRun r = run_engine(in, p, out);
    EXPECT_EQ(r.written, tool("sed 's/" + c.search + "/" + c.replace + "/g'")) << c.search;
    // The report lists the lines that had a match, as grep numbers them.
    std::string numbers;
    std::istringstream rep(r.report);
    std::string line;
    std::getline(rep, line);
    while (std::getline(rep, line)) numbers += std::to_string(std::stoll(line)) + "\n";
    EXPECT_EQ(numbers, run_tool("grep -n -F '" + c.search + "' '" + in + "' | cut -d: -f1"))
        << c.search;
  }
}

TEST_F(Differential, FgrepAgreesWithGrep) {
  // Without tabs the report shows each line as it is.
  write_file(in, corpus([](const std::string& l) {
               return l.size() < 400 && l.find('\t') == std::string::npos;
             }));
  for (const char* s : {"the", "include", "#define", "zzzz"}) {
    auto p = params(code_fgrep);
    p.fgrep.text = {s, "", ""};
    EXPECT_EQ(as_grep_output(run_engine(in, p, out).report), tool(std::string("grep -n -F '") + s + "'"))
        << s;
  }
}

}  // namespace
