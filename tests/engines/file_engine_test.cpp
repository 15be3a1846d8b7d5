#include "engines/file_engine.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine_helpers.h"
#include "engines/line_reader.h"
#include "engines/page_layout.h"
#include "platform/signals.h"

using namespace textproc;
using engine_test::params;
using engine_test::read_file;
using engine_test::RecordingSink;
using engine_test::TempDir;
using engine_test::write_file;
namespace fs = std::filesystem;

namespace {

struct CodeCase {
  const char* what;
  EngineParams p;
  std::string input, expected;
};

EngineParams with(EngineParams p, void (*change)(EngineParams&)) {
  change(p);
  return p;
}

TEST(ProcessFile, EveryCodeThroughTheLoop) {
  const CodeCase cases[] = {
      {"UNTAB keeps CR LF line ends", params(code_untab), "a\tb\r\n\tc\r\n", "a   b\r\n    c\r\n"},
      {"TOUPPER keeps each line's own end", params(code_toupper), "a\r\nb\nc\r\n", "A\r\nB\nC\r\n"},
      {"STRIP trailing keeps CR LF", with(params(code_strip), [](EngineParams& p) { p.strip_mode = 1; }),
       "a  \r\n", "a\r\n"},
      {"TRUNCATE keeps CR LF", with(params(code_truncate), [](EngineParams& p) { p.trunc = {2, false, ' '}; }),
       "abc\r\nx\r\n", "ab\r\nx\r\n"},
      {"TAB", params(code_tab), "ab      c\n", "ab\t\tc\n"},
      {"STRIP leading", with(params(code_strip), [](EngineParams& p) { p.strip_mode = 0; }),
       "  a  \n\tb\n", "a  \nb\n"},
      {"STRIP trailing", with(params(code_strip), [](EngineParams& p) { p.strip_mode = 1; }),
       "  a  \nb \t", "  a\nb\n"},
      {"STRIP both", with(params(code_strip), [](EngineParams& p) { p.strip_mode = 2; }),
       "  a  \n", "a\n"},
      {"TOUPPER", params(code_toupper), "abc \xe4z\n", "ABC \xe4Z\n"},
      {"TOLOWER", params(code_tolower), "ABC \xc4Z\n", "abc \xc4z\n"},
      {"TRUNCATE with fill",
       with(params(code_truncate), [](EngineParams& p) { p.trunc = {3, true, '.'}; }),
       "abcdef\nx\n", "abc\nx..\n"},
      {"MUTA", with(params(code_muta), [](EngineParams& p) {
         p.search_text = "aa";
         p.replace_text = "b";
       }),
       "aaaa\naaa\nc\n", "bb\nba\nc\n"},
      {"a CR LF line longer than LINELENGTH is cut once and keeps CR LF",
       with(params(code_truncate), [](EngineParams& p) {
         p.linelength = 4;
         p.trunc = {2, false, ' '};
       }),
       "abcdefgh\r\n", "ab\r\n"},
      {"a last line without an end after a stretch of unchanged CR LF lines gets CR LF",
       params(code_truncate), "ab\r\ncd\r\nlast", "ab\r\ncd\r\nlast\r\n"},
      {"a last line without an end gets CR LF in a CR LF file",
       with(params(code_strip), [](EngineParams& p) { p.strip_mode = 1; }), "a \r\nb ", "a\r\nb\r\n"},
      // "ok" goes out unchanged in a stretch of lines; its end still counts.
      {"a last line without an end takes the end of the line before",
       with(params(code_truncate), [](EngineParams& p) { p.trunc = {5, false, ' '}; }),
       "long line one\r\nok\nlast line longer", "long \r\nok\nlast \n"},
      {"... also when that is CR LF after LF",
       with(params(code_truncate), [](EngineParams& p) { p.trunc = {5, false, ' '}; }),
       "long line one\nok\r\nlast line longer", "long \nok\r\nlast \r\n"},
      {"a line longer than LINELENGTH is one line, truncated once",
       with(params(code_truncate), [](EngineParams& p) {
         p.linelength = 4;
         p.trunc = {2, false, ' '};
       }),
       "abcdefgh\n", "ab\n"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    write_file(dir.file("in.txt"), c.input);
    RecordingSink sink;
    EXPECT_EQ(process_file("in.txt", dir.file("in.txt"), dir.file("out.txt"), c.p, sink), 1)
        << c.what;
    EXPECT_EQ(read_file(dir.file("out.txt")), c.expected) << c.what;
    EXPECT_TRUE(sink.errors.empty()) << c.what;
    EXPECT_EQ(read_file(dir.file("in.txt")), c.input) << c.what;
  }
}

// A DOS file split at LINELENGTH 40 came back with a mix of CR LF and LF.
TEST(ProcessFile, ACrLfFileKeepsOneLineEndStyle) {
  std::string text;
  for (int n = 0; n < 120; n += 7) text += std::string(std::size_t(n), 'x') + " \r\n";
  text += "last line without an end ";
  auto truncate = params(code_truncate);
  truncate.trunc = {30, false, ' '};
  auto strip = params(code_strip);
  strip.strip_mode = 1;
  for (EngineParams p : {truncate, strip}) {
    p.linelength = 40;
    TempDir dir;
    write_file(dir.file("in.txt"), text);
    RecordingSink sink;
    ASSERT_EQ(process_file("in.txt", dir.file("in.txt"), dir.file("out.txt"), p, sink), 1);
    const std::string out = read_file(dir.file("out.txt"));
    std::size_t lf = 0, cr_lf = 0;
    for (std::size_t i = 0; i < out.size(); ++i)
      if (out[i] == '\n') ++(i > 0 && out[i - 1] == '\r' ? cr_lf : lf);
    EXPECT_EQ(lf, 0u) << "code " << p.code;
    EXPECT_GT(cr_lf, 18u) << "code " << p.code;
  }
}

TEST(ProcessFile, HeadingFirstExceptForMuta) {
  TempDir dir;
  write_file(dir.file("in.txt"), "x\n");
  RecordingSink sink;
  process_file("in.txt", dir.file("in.txt"), dir.file("o1"), params(code_untab), sink);
  EXPECT_EQ(sink.report_text, "File : in.txt\n");
  RecordingSink muta_sink;
  auto p = params(code_muta);
  p.search_text = "x";
  p.replace_text = "y";
  process_file("in.txt", dir.file("in.txt"), dir.file("o2"), p, muta_sink);
  EXPECT_EQ(muta_sink.report_text, "File : in.txt\n    1 : y\n");
}

TEST(ProcessFile, EmptyInputGivesEmptyOutputAndAFullBar) {
  TempDir dir;
  write_file(dir.file("in.txt"), "");
  RecordingSink sink;
  EXPECT_EQ(process_file("in.txt", dir.file("in.txt"), dir.file("out.txt"), params(code_untab),
                         sink),
            1);
  EXPECT_TRUE(fs::exists(dir.file("out.txt")));
  EXPECT_EQ(read_file(dir.file("out.txt")), "");
  EXPECT_EQ(sink.progress_calls, (decltype(sink.progress_calls){{60, 60}}));
  EXPECT_EQ(sink.end_files, 1);
  EXPECT_EQ(sink.polls, 0);
}

// The keys and the bar are looked at after the first line, then every 64
// lines (or megabyte), not after every line; the bar ends full.
TEST(ProcessFile, BarMovesEvery64LinesAndEndsFull) {
  TempDir dir;
  std::string text;
  for (int i = 0; i < 250; ++i) text += "a\tb\r\n";  // 5 bytes on disk, 4 characters read
  write_file(dir.file("in.txt"), text);
  RecordingSink sink;
  process_file("in.txt", dir.file("in.txt"), dir.file("out.txt"), params(code_untab), sink);
  EXPECT_EQ(sink.progress_calls, (decltype(sink.progress_calls){
                                     {4, 1250}, {260, 1250}, {516, 1250}, {772, 1250}, {1250, 1250}}));
  EXPECT_EQ(sink.polls, 4);
}

// Lines a subprogram leaves as they are go out in stretches: the keys are
// still looked at every megabyte.
TEST(ProcessFile, StretchesOfUnchangedLinesStillLookAtTheKeys) {
  TempDir dir;
  std::string text;
  while (text.size() < 5u << 20) text += "no tab on this line\n";
  write_file(dir.file("in.txt"), text);
  RecordingSink sink;
  process_file("in.txt", dir.file("in.txt"), dir.file("out.txt"), params(code_untab), sink);
  EXPECT_GE(sink.polls, 3);
  EXPECT_EQ(read_file(dir.file("out.txt")), text);
}

TEST(ProcessFile, TemporaryModeReplacesTheInputKeepingItsPermissionBits) {
  TempDir dir;
  write_file(dir.file("notes.txt"), "a\tb\n");
  write_file(dir.file("TMP1.$$$"), "somebody else's");
  fs::permissions(dir.file("notes.txt"), fs::perms(0640));
  auto p = params(code_untab);
  p.temporary = true;
  RecordingSink sink;
  EXPECT_EQ(process_file("notes.txt", dir.file("notes.txt"), "", p, sink), 1);
  EXPECT_EQ(read_file(dir.file("notes.txt")), "a   b\n");
  EXPECT_EQ(fs::status(dir.file("notes.txt")).permissions() & fs::perms::mask, fs::perms(0640));
  EXPECT_EQ(read_file(dir.file("TMP1.$$$")), "somebody else's");
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"TMP1.$$$", "notes.txt"}));
}

TEST(ProcessFile, TemporaryModeReplacesTheFileASymlinkPointsTo) {
  TempDir dir;
  fs::create_directory(dir.path / "real");
  write_file(dir.file("real/data.txt"), "x\n");
  fs::create_symlink(dir.path / "real/data.txt", dir.path / "link.txt");
  auto p = params(code_toupper);
  p.temporary = true;
  RecordingSink sink;
  EXPECT_EQ(process_file("link.txt", dir.file("link.txt"), "", p, sink), 1);
  EXPECT_TRUE(fs::is_symlink(dir.path / "link.txt"));
  EXPECT_EQ(read_file(dir.file("real/data.txt")), "X\n");
}

TEST(ProcessFile, AbortInTemporaryModeKeepsTheInputAndLeavesNoTemporaryFile) {
  TempDir dir;
  std::string text(6u << 20, 'x');  // the keys are looked at every megabyte
  for (std::size_t i = 9; i < text.size(); i += 10) text[i] = '\n';
  write_file(dir.file("in.txt"), text);
  auto p = params(code_toupper);
  p.temporary = true;
  RecordingSink sink;
  sink.abort_at_poll = 3;
  EXPECT_EQ(process_file("in.txt", dir.file("in.txt"), "", p, sink), 1);
  EXPECT_EQ(sink.polls, 3);
  EXPECT_EQ(read_file(dir.file("in.txt")), text);
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"in.txt"}));
  EXPECT_TRUE(sink.errors.empty());
}

TEST(ProcessFile, OutputNamingTheInputIsRefusedBeforeItIsOpened) {
  TempDir dir;
  write_file(dir.file("in.txt"), "a\tb\n");
  fs::create_hard_link(dir.path / "in.txt", dir.path / "hard.txt");
  fs::create_symlink(dir.path / "in.txt", dir.path / "soft.txt");
  for (const char* out : {"in.txt", "hard.txt", "soft.txt"}) {
    RecordingSink sink;
    EXPECT_EQ(process_file("in.txt", dir.file("in.txt"), dir.file(out), params(code_untab), sink),
              0)
        << out;
    ASSERT_EQ(sink.errors.size(), 1u) << out;
    EXPECT_EQ(sink.errors[0].first, error_output) << out;
    EXPECT_EQ(read_file(dir.file("in.txt")), "a\tb\n") << out;
  }
}

TEST(ProcessFile, RefusalsStopTheBatchWithTheirErrorNumbers) {
  TempDir dir;
  write_file(dir.file("in.txt"), "x\n");
  ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0600), 0);
  fs::create_directory(dir.path / "sub");
  struct Case {
    const char* what;
    std::string input, output;
    int error;
  };
  const Case cases[] = {
      {"missing input", dir.file("none.txt"), dir.file("o"), error_input},
      {"input is a FIFO (no hang)", dir.file("fifo"), dir.file("o"), error_input},
      {"input is a directory", dir.file("sub"), dir.file("o"), error_input},
      {"output is a FIFO (no hang)", dir.file("in.txt"), dir.file("fifo"), error_output},
      {"output is a directory", dir.file("in.txt"), dir.file("sub"), error_output},
      {"output directory missing", dir.file("in.txt"), dir.file("nodir/o"), error_output},
  };
  for (const auto& c : cases) {
    RecordingSink sink;
    EXPECT_EQ(process_file("x", c.input, c.output, params(code_untab), sink), 0) << c.what;
    ASSERT_EQ(sink.errors.size(), 1u) << c.what;
    EXPECT_EQ(sink.errors[0].first, c.error) << c.what;
  }
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"fifo", "in.txt", "sub"}));
}

TEST(ProcessFile, TooLittleFreeSpaceCreatesNoOutput) {
  // A sparse input larger than the free space of its disk.
  TempDir dir;
  write_file(dir.file("big.txt"), "x\n");
  auto free = fs::space(dir.path).available;
  fs::resize_file(dir.file("big.txt"), free + (std::uintmax_t(1) << 30));  // margin for other writers
  RecordingSink sink;
  EXPECT_EQ(process_file("big.txt", dir.file("big.txt"), dir.file("out.txt"),
                         params(code_untab), sink),
            0);
  ASSERT_EQ(sink.errors.size(), 1u);
  EXPECT_EQ(sink.errors[0].first, error_no_space);
  EXPECT_FALSE(fs::exists(dir.file("out.txt")));
}

TEST(ProcessFile, DateAndTimeKeptToTheNanosecond) {
  TempDir dir;
  write_file(dir.file("in.txt"), "x\n");
  auto stamp = fs::file_time_type(std::chrono::nanoseconds(1234567890123456789LL));
  fs::last_write_time(dir.file("in.txt"), stamp);
  auto p = params(code_untab);
  p.date_time = 0;
  RecordingSink sink;
  process_file("in.txt", dir.file("in.txt"), dir.file("kept.txt"), p, sink);
  EXPECT_EQ(fs::last_write_time(dir.file("kept.txt")), stamp);
  p.temporary = true;
  process_file("in.txt", dir.file("in.txt"), "", p, sink);
  EXPECT_EQ(fs::last_write_time(dir.file("in.txt")), stamp);
  p.temporary = false;
  p.date_time = 1;
  process_file("in.txt", dir.file("in.txt"), dir.file("now.txt"), p, sink);
  EXPECT_NE(fs::last_write_time(dir.file("now.txt")), stamp);
}

TEST(ProcessFile, TextAfterCtrlZIsNeverDroppedFromAReplacedInput) {
  TempDir dir;
  auto p = params(code_toupper);
  p.temporary = true;
  // A single closing Ctrl-Z, as DOS editors wrote it: the file is replaced.
  write_file(dir.file("a.txt"), "ab\r\n\x1a");
  RecordingSink sink;
  EXPECT_EQ(process_file("a.txt", dir.file("a.txt"), "", p, sink), 1);
  EXPECT_EQ(read_file(dir.file("a.txt")), "AB\r\n");
  // Text after the mark would be lost: the input stays.
  write_file(dir.file("b.txt"), "ab\n\x1a" "cd\n");
  RecordingSink refused;
  EXPECT_EQ(process_file("b.txt", dir.file("b.txt"), "", p, refused), 0);
  ASSERT_EQ(refused.errors.size(), 1u);
  EXPECT_EQ(refused.errors[0].first, error_output);
  EXPECT_EQ(read_file(dir.file("b.txt")), "ab\n\x1a" "cd\n");
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"a.txt", "b.txt"}));
}

// Written beside the input, the output keeps the DOS rule and ends at the
// Ctrl-Z, but the report says so: a 300-byte output of a 31 kB file once
// came with nothing but "Ready...".
TEST(ProcessFile, ACtrlZThatCutsTheInputShortIsReported) {
  struct Case {
    const char* what;
    std::string input, output, report_after_heading;
  };
  const Case cases[] = {
      {"text after the mark", "ab\r\n\x1a" "cd\n", "AB\r\n", "cut at 5\n"},
      {"mark inside a line", "abc\x1a" "def", "ABC", "cut at 4\n"},
      {"a closing mark loses nothing", "ab\n\x1a", "AB\n", ""},
      {"no mark", "ab\n", "AB\n", ""},
  };
  for (const Case& c : cases) {
    TempDir dir;
    write_file(dir.file("in.txt"), c.input);
    auto p = params(code_toupper);
    p.eof_mark_notice = "cut at ";
    RecordingSink sink;
    EXPECT_EQ(process_file("in.txt", dir.file("in.txt"), dir.file("out.txt"), p, sink), 1) << c.what;
    EXPECT_EQ(read_file(dir.file("out.txt")), c.output) << c.what;
    EXPECT_EQ(sink.report_text, "File : in.txt\n" + c.report_after_heading) << c.what;
    EXPECT_EQ(read_file(dir.file("in.txt")), c.input) << c.what;
    // The front end learns it too (the command line's exit status).
    EXPECT_EQ(sink.cut_short.size(), c.report_after_heading.empty() ? 0u : 1u) << c.what;
  }
}

// MUTA and FGREP report their heading only at a match: the notice of a file
// without one still names the file. FGREP and PRINT stop at the mark as the
// transforms do, and now say so too.
TEST(ProcessFile, EveryLineEngineSaysWhereACtrlZCutItShort) {
  struct Case {
    int code;
    std::string input, report;
  };
  const Case cases[] = {
      {code_muta, "ab\n\x1a" "xx\n", "File : in.txt\ncut at 4\n"},
      {code_muta, "xb\n\x1a" "xx\n", "File : in.txt\n    1 : yb\ncut at 4\n"},
      {code_fgrep, "xb\nab\n\x1a" "x\n", "File : in.txt\n    1 : xb\ncut at 7\n"},
      {code_fgrep, "ab\n\x1a" "x\n", "File : in.txt\ncut at 4\n"},
      {code_print, "ab\n\x1a" "cd\n", "ab\ncut at 4\n"},
      {code_print, "ab\n\x1a", "ab\n"},  // a closing mark cuts nothing
  };
  for (const Case& c : cases) {
    TempDir dir;
    write_file(dir.file("in.txt"), c.input);
    auto p = params(c.code);
    p.eof_mark_notice = "cut at ";
    p.search_text = "x";
    p.replace_text = "y";
    p.fgrep.text = {"x", "", ""};
    RecordingSink sink;
    const int rc = c.code == code_muta
                       ? process_file("in.txt", dir.file("in.txt"), dir.file("out.txt"), p, sink)
                       : scan_file("in.txt", dir.file("in.txt"), p, sink);
    EXPECT_EQ(rc, 1) << c.code << " " << c.input;
    EXPECT_EQ(sink.report_text, c.report) << c.code << " " << c.input;
    EXPECT_EQ(sink.cut_short.size(), c.report.find("cut at") == std::string::npos ? 0u : 1u);
  }
}

// Runs `body` in a child process; returns its exit status (or 128 + signal).
int in_child(const std::function<int()>& body) {
  pid_t pid = fork();
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string big_text() {
  std::string text;
  while (text.size() < 1 << 20) text += "the quick\tbrown fox jumps over the lazy dog\n";
  return text;
}

TEST(ProcessFile, FileSizeLimitRemovesTheOutputAndKeepsTheInput) {
  for (bool temporary : {false, true}) {
    TempDir dir;
    const std::string text = big_text();
    write_file(dir.file("in.txt"), text);
    int status = in_child([&] {
      struct rlimit lim {64 * 1024, 64 * 1024};
      setrlimit(RLIMIT_FSIZE, &lim);
      auto p = params(code_untab);
      p.temporary = temporary;
      RecordingSink sink;
      int rc = process_file("in.txt", dir.file("in.txt"), dir.file("out.txt"), p, sink);
      bool reported = sink.errors.size() == 1 && sink.errors[0].first == error_output &&
                      sink.errors[0].second.find("too large") != std::string::npos;
      return rc == 0 && reported ? 0 : 1;
    });
    EXPECT_EQ(status, 0) << "temporary " << temporary;
    EXPECT_EQ(read_file(dir.file("in.txt")), text);
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"in.txt"})) << "temporary " << temporary;
  }
}

extern "C" void die_like_the_program(int sig) {
  platform::run_emergency_cleanup();
  signal(sig, SIG_DFL);
  raise(sig);
}

TEST(ProcessFile, KilledMidFileLeavesTheInputAndNoTemporaryFile) {
  for (int sig : {SIGTERM, SIGHUP}) {
    TempDir dir;
    const std::string text = big_text();
    write_file(dir.file("in.txt"), text);
    int status = in_child([&] {
      signal(sig, die_like_the_program);
      auto p = params(code_untab);
      p.temporary = true;
      RecordingSink sink;
      sink.on_poll = [sig](int n) {
        if (n == 100) kill(getpid(), sig);
      };
      process_file("in.txt", dir.file("in.txt"), "", p, sink);
      return 0;
    });
    EXPECT_EQ(status, 128 + sig);
    EXPECT_EQ(read_file(dir.file("in.txt")), text);
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"in.txt"})) << "signal " << sig;
  }
}

// Directory and extension mode write beside the output's name and rename at
// the end: a file already there keeps its content until the new one is
// complete, so a full disk (here the file size limit) loses nothing.
TEST(ProcessFile, AnExistingOutputKeepsItsContentWhenTheNewOneFails) {
  TempDir dir;
  const std::string text = big_text();
  write_file(dir.file("in.txt"), text);
  write_file(dir.file("out.txt"), "the old output\n");
  int status = in_child([&] {
    struct rlimit lim {64 * 1024, 64 * 1024};
    setrlimit(RLIMIT_FSIZE, &lim);
    RecordingSink sink;
    int rc = process_file("in.txt", dir.file("in.txt"), dir.file("out.txt"), params(code_untab),
                          sink);
    return rc == 0 && sink.errors.size() == 1 && sink.errors[0].first == error_output ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(read_file(dir.file("out.txt")), "the old output\n");
  EXPECT_EQ(read_file(dir.file("in.txt")), text);
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"in.txt", "out.txt"}));  // no temporary
}

TEST(ProcessFile, AnOutputReplacedWholeKeepsTheOldFilesPermissionBits) {
  TempDir dir;
  write_file(dir.file("in.txt"), "a\n");
  write_file(dir.file("out.txt"), "old\n");
  fs::permissions(dir.file("out.txt"), fs::perms(0640));
  RecordingSink sink;
  ASSERT_EQ(process_file("in.txt", dir.file("in.txt"), dir.file("out.txt"), params(code_toupper),
                         sink), 1);
  EXPECT_EQ(read_file(dir.file("out.txt")), "A\n");
  EXPECT_EQ(int(fs::status(dir.file("out.txt")).permissions() & fs::perms::all), 0640);
  // A new output: 0666 less the umask, as a created file.
  const mode_t mask = umask(022);
  ASSERT_EQ(process_file("in.txt", dir.file("in.txt"), dir.file("new.txt"), params(code_toupper),
                         sink), 1);
  umask(mask);
  EXPECT_EQ(int(fs::status(dir.file("new.txt")).permissions() & fs::perms::all), 0644);
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"in.txt", "new.txt", "out.txt"}));
}

// Esc: an output that existed keeps its content; where there was none, the
// partial output stays as before.
TEST(ProcessFile, AbortKeepsAnExistingOutputAsItWas) {
  TempDir dir;
  std::string text;
  for (int i = 0; i < 500; ++i) text += "line\n";
  write_file(dir.file("in.txt"), text);
  write_file(dir.file("old.txt"), "old\n");
  for (const char* out : {"old.txt", "new.txt"}) {
    RecordingSink sink;
    sink.abort_at_poll = 1;
    EXPECT_EQ(process_file("in.txt", dir.file("in.txt"), dir.file(out), params(code_toupper), sink),
              1);
  }
  EXPECT_EQ(read_file(dir.file("old.txt")), "old\n");
  const std::string partial = read_file(dir.file("new.txt"));
  EXPECT_LE(partial.size(), text.size());
  EXPECT_EQ(partial.find_first_not_of("LINE\n"), std::string::npos);
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"in.txt", "new.txt", "old.txt"}));
}

// A log appended to, or rewritten in place, while the run reads it: replacing
// it would lose what was added. It stays, the temporary goes, error 7 says so.
TEST(ProcessFile, AnInputThatChangesWhileReadIsNotReplaced) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> change;
    std::string after;
  };
  std::string text;
  for (int i = 0; i < 500; ++i) text += "line\n";
  const Case cases[] = {
      {"appended", [](const std::string& f) { std::ofstream(f, std::ios::app) << "more\n"; },
       text + "more\n"},
      {"time changed",
       [](const std::string& f) {
         fs::last_write_time(f, fs::file_time_type(std::chrono::seconds(1000000000)));
       },
       text},
  };
  for (const Case& c : cases) {
    TempDir dir;
    write_file(dir.file("in.txt"), text);
    auto p = params(code_toupper);
    p.temporary = true;
    RecordingSink sink;
    sink.on_poll = [&](int n) {
      if (n == 1) c.change(dir.file("in.txt"));
    };
    EXPECT_EQ(process_file("in.txt", dir.file("in.txt"), "", p, sink), 0) << c.what;
    ASSERT_EQ(sink.errors.size(), 1u) << c.what;
    EXPECT_EQ(sink.errors[0].first, error_output);
    EXPECT_NE(sink.errors[0].second.find("changed while it was read"), std::string::npos)
        << sink.errors[0].second;
    EXPECT_EQ(read_file(dir.file("in.txt")), c.after) << c.what;
    EXPECT_EQ(dir.names(), std::vector<std::string>{"in.txt"}) << c.what;
  }
}

// The file replaced is the file that was read: a symbolic link put in its
// place during the run does not send the output to the file it names.
TEST(ProcessFile, ALinkSwappedInDuringTheRunDoesNotRedirectTheReplacement) {
  TempDir dir;
  std::string text;
  for (int i = 0; i < 500; ++i) text += "line\n";
  write_file(dir.file("in.txt"), text);
  write_file(dir.file("other.txt"), "other\n");
  auto p = params(code_toupper);
  p.temporary = true;
  RecordingSink sink;
  sink.on_poll = [&](int n) {
    if (n != 1) return;
    fs::rename(dir.file("in.txt"), dir.file("moved.txt"));
    fs::create_symlink(dir.file("other.txt"), dir.file("in.txt"));
  };
  EXPECT_EQ(process_file("in.txt", dir.file("in.txt"), "", p, sink), 0);
  ASSERT_EQ(sink.errors.size(), 1u);
  EXPECT_EQ(sink.errors[0].first, error_output);
  EXPECT_EQ(read_file(dir.file("other.txt")), "other\n");
  EXPECT_EQ(read_file(dir.file("moved.txt")), text);
  EXPECT_TRUE(fs::is_symlink(dir.file("in.txt")));
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"in.txt", "moved.txt", "other.txt"}));
}

TEST(ScanFile, FgrepReportsPrintForwardsEveryLine) {
  TempDir dir;
  write_file(dir.file("in.txt"), "one\r\ntwo\r\nthree");
  auto fgrep = params(code_fgrep);
  fgrep.fgrep.text = {"t", "", ""};
  RecordingSink sink;
  EXPECT_EQ(scan_file("in.txt", dir.file("in.txt"), fgrep, sink), 1);
  EXPECT_EQ(sink.report_text, "File : in.txt\n    2 : two\n    3 : three\n");
  RecordingSink print;
  auto p = params(code_print);
  p.progress_every_line = true;
  EXPECT_EQ(scan_file("in.txt", dir.file("in.txt"), p, print), 1);
  // The last line ends its line in the report, newline or not.
  EXPECT_EQ(print.report_text, "one\ntwo\nthree\n");
  EXPECT_EQ(print.progress_calls,
            (decltype(print.progress_calls){{4, 15}, {8, 15}, {13, 15}, {15, 15}}));
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"in.txt"}));
}

namespace {

// PRINT's report laid out on pages, as a front end does it: line by line,
// or many lines at once where the engine hands on a stretch.
struct PagedSink : RecordingSink, PageOutput {
  PageLayout layout{*this};
  std::string pages;
  int stretches = 0;
  PagedSink() {
    PageSettings s;
    s.linesperpage = 20;
    s.rightmargin = 40;
    layout.start_run(s, 600);
  }
  void report(std::string_view text) override { layout.print_line(text); }
  void report_lines(std::string_view lines) override {
    ++stretches;
    layout.print_lines(lines);
  }
  void write(std::string_view bytes) override { pages.append(bytes); }
  std::string date_text() override { return ""; }
  void page_pause() override {}
};

}  // namespace

// PRINT hands on stretches of whole lines at once; the pages are those of a
// run line by line (PRINT to the printer, which moves the bar every line):
// a CR LF line is one line, a line longer than the reader takes whole is
// printed in its pieces, nothing after a Ctrl-Z, a lone CR is a character.
TEST(ScanFile, PrintInStretchesGivesThePagesOfLineByLine) {
  std::string many;
  for (int i = 0; i < 3000; ++i)
    many += "line " + std::to_string(i) + (i % 9 ? "\n" : " wraps at forty characters, or so\n");
  const std::string huge(LineReader::whole_line_limit + 100, 'h');
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"short lines", many},
      {"CR LF in the middle", many + "dos\r\nline\r\n" + many},
      {"all CR LF", "a\r\nb\r\nc\r\n"},
      {"a lone CR", "a\rb\n" + many},
      {"a line too long to take whole", many + huge + "\n" + many},
      {"a Ctrl-Z", many + "end\n\x1a" + "after\n"},
      {"no newline at the end", many + "last"},
  };
  TempDir dir;
  for (const auto& [name, text] : cases) {
    write_file(dir.file("in.txt"), text);
    auto p = params(code_print);
    PagedSink stretched;
    EXPECT_EQ(scan_file("in.txt", dir.file("in.txt"), p, stretched), 1) << name;
    p.progress_every_line = true;
    PagedSink by_line;
    EXPECT_EQ(scan_file("in.txt", dir.file("in.txt"), p, by_line), 1) << name;
    EXPECT_TRUE(stretched.pages == by_line.pages) << name;
    EXPECT_EQ(by_line.stretches, 0) << name;
    if (text.size() > 1000) {
      EXPECT_GT(stretched.stretches, 0) << name;
    }
  }
}

// PRINT over files that end without a newline: the report's last line still
// ends, so the next file does not run on from it; the pieces of an over-long
// line stay one line.
TEST(ScanFile, PrintEndsAnUnterminatedLastLine) {
  struct Case {
    const char* text;
    int linelength;
    const char* report;
  };
  const Case cases[] = {
      {"last", 255, "last\n"},
      {"one\nlast", 255, "one\nlast\n"},
      {"ends\n", 255, "ends\n"},
      {"abcdefgh", 3, "abcdefgh\n"},  // pieces of 4: abcd, efgh
      {"abcdefg\n", 3, "abcdefg\n"},
      {"", 255, ""},
  };
  for (const Case& c : cases) {
    TempDir dir;
    write_file(dir.file("in.txt"), c.text);
    auto p = params(code_print);
    p.linelength = c.linelength;
    RecordingSink print;
    EXPECT_EQ(scan_file("in.txt", dir.file("in.txt"), p, print), 1);
    EXPECT_EQ(print.report_text, c.report) << c.text;
  }
}

TEST(ScanFile, MissingInputStopsTheBatch) {
  RecordingSink sink;
  EXPECT_EQ(scan_file("x", "/nonexistent/x", params(code_fgrep), sink), 0);
  ASSERT_EQ(sink.errors.size(), 1u);
  EXPECT_EQ(sink.errors[0].first, error_input);
  EXPECT_TRUE(sink.files.empty());
}

}  // namespace

// A line longer than LINELENGTH+1 bytes is one line for every subprogram:
// never cut into pieces that each go through the rule on their own.
TEST(ProcessFile, ALineLongerThanLinelengthIsOneLine) {
  const std::string x300(300, 'x');
  struct Case {
    const char* what;
    EngineParams p;
    std::string input, expected;
  };
  const Case cases[] = {
      {"STRIP keeps the blank at the old cut and makes no second line",
       with(params(code_strip), [](EngineParams& p) { p.strip_mode = 2; }),
       "  " + x300.substr(0, 254) + " y  \n", x300.substr(0, 254) + " y\n"},
      {"TRUNCATE writes the start of the line once",
       with(params(code_truncate), [](EngineParams& p) { p.trunc = {5, false, ' '}; }),
       x300 + "\nab\n", "xxxxx\nab\n"},
      {"UNTAB leaves a line whose result passes LINELENGTH as it is",
       params(code_untab), x300 + "\ta\n", x300 + "\ta\n"},
      {"TAB counts the columns of the whole line",
       with(params(code_tab), [](EngineParams& p) { p.embspace = 0; }),
       x300 + "a   b\n", x300 + "a\tb\n"},
      {"MUTA finds a match across the old cut; the result would pass LINELENGTH",
       with(params(code_muta), [](EngineParams& p) {
         p.search_text = "XY";
         p.replace_text = "ZZ";
       }),
       std::string(254, 'a') + "XY" + std::string(50, 'b') + "\n",
       std::string(254, 'a') + "XY" + std::string(50, 'b') + "\n"},
      {"MUTA whose result fits LINELENGTH again replaces",
       with(params(code_muta), [](EngineParams& p) {
         p.search_text = "aaaa";
         p.replace_text = "b";
       }),
       std::string(400, 'a') + "\n", std::string(100, 'b') + "\n"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    write_file(dir.file("in.txt"), c.input);
    RecordingSink sink;
    EXPECT_EQ(process_file("in.txt", dir.file("in.txt"), dir.file("out.txt"), c.p, sink), 1)
        << c.what;
    EXPECT_EQ(read_file(dir.file("out.txt")), c.expected) << c.what;
  }
}

// A line too long to hold (several megabytes) is streamed in pieces and
// still comes out as the whole line's result.
TEST(ProcessFile, ALineTooLongToHoldIsStreamedAsOneLine) {
  const std::size_t n = 3 * LineReader::whole_line_limit + 12345;
  std::string body;
  body.reserve(n);
  for (std::size_t i = 0; i < n; ++i) body += "ab \t"[i % 4];
  // Blanks across every piece border, and a long run of them at the end.
  const std::string blanks(LineReader::whole_line_limit + 7, ' ');
  const std::string line = "  \t" + body + "z" + blanks + "\r\n";
  const std::string next = "  next  \r\n";
  std::string stripped = body + "z";
  const std::string upper_body = [&] {
    std::string u = line;
    for (char& ch : u) ch = ch >= 'a' && ch <= 'z' ? char(ch - 32) : ch;
    return u;
  }();
  struct Case {
    const char* what;
    EngineParams p;
    std::string expected;
  };
  const Case cases[] = {
      {"STRIP both", with(params(code_strip), [](EngineParams& p) { p.strip_mode = 2; }),
       stripped + "\r\nnext\r\n"},
      {"STRIP trailing",
       with(params(code_strip), [](EngineParams& p) { p.strip_mode = 1; }),
       "  \t" + stripped + "\r\n  next\r\n"},
      {"STRIP leading", with(params(code_strip), [](EngineParams& p) { p.strip_mode = 0; }),
       body + "z" + blanks + "\r\nnext  \r\n"},
      {"TRUNCATE", with(params(code_truncate), [](EngineParams& p) { p.trunc = {6, false, ' '}; }),
       "  \tab \r\n  next\r\n"},
      {"UNTAB", params(code_untab), line + next},
      {"TOUPPER", params(code_toupper), upper_body + "  NEXT  \r\n"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    write_file(dir.file("in.txt"), line + next);
    RecordingSink sink;
    EXPECT_EQ(process_file("in.txt", dir.file("in.txt"), dir.file("out.txt"), c.p, sink), 1)
        << c.what;
    const std::string got = read_file(dir.file("out.txt"));
    EXPECT_TRUE(got == c.expected) << c.what << ": " << got.size() << " bytes, "
                                   << c.expected.size() << " expected";
  }
}

// FGREP searches stretches of lines at once: the line numbers stay those of
// the lines, a hit in the last line without an end is found, and a hit that
// would run over a line end is no hit.
TEST(ScanFile, FgrepLineNumbersAcrossStretchesOfLines) {
  std::string text;
  for (int i = 1; i <= 200000; ++i) text += i == 150001 ? "rare needle here\r\n" : "plain line\n";
  text += "nee\ndle\nlast needle";
  TempDir dir;
  write_file(dir.file("in.txt"), text);
  auto p = params(code_fgrep);
  p.fgrep.text = {"needle", "", ""};
  RecordingSink sink;
  EXPECT_EQ(scan_file("in.txt", dir.file("in.txt"), p, sink), 1);
  EXPECT_EQ(sink.report_text, "File : in.txt\n150001 : rare needle here\n200003 : last needle\n");
}
