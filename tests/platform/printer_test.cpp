// Printer labels and what they name; opening and closing a destination.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/fileops.h"
#include "platform/printer.h"
#include "temp_tree.h"

namespace {

using platform::printer::Destination;

// One row of the label table: what goes in, and the Destination expected back. The serial flag
// goes with the label, not the value: COM1 sent to "|cat" still expects true.
struct LabelCase {
  std::string label;
  const char* env;  // TEXMILL_<label>, or nullptr
  bool command;
  std::vector<std::string> argv;
  std::string path;
  bool serial;
};

class PrinterLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(PrinterLabelTest, NamesItsDestination) {
  const LabelCase& c = GetParam();
  const std::string env = c.env ? c.env : "";
  // Unset is passed as nullptr and set-but-empty as a pointer to "", so the two stay distinct
  // inputs, though the table expects the default for both.
  const Destination d = platform::printer::destination_of(c.label, c.env ? &env : nullptr);
  EXPECT_EQ(d.command, c.command);
  EXPECT_EQ(d.argv, c.argv);
  EXPECT_EQ(d.path, c.path);
  EXPECT_EQ(d.serial, c.serial);
}

// A value without a leading '|' is a path. After a '|', plain words are split at runs of spaces
// and tabs, so "lpr  -P office\t-o x" gives five arguments, while a '>', '|' or quote sends the
// whole text to /bin/sh -c. The unknown LPT9 gives an empty destination.
INSTANTIATE_TEST_SUITE_P(
    Labels, PrinterLabelTest,
    ::testing::Values(LabelCase{"LPT1", nullptr, true, {"lp"}, "", false},
                      LabelCase{"LPT2", nullptr, false, {}, "/dev/lp0", false},
                      LabelCase{"COM1", nullptr, false, {}, "/dev/ttyS0", true},
                      LabelCase{"COM2", nullptr, false, {}, "/dev/ttyS1", true},
                      LabelCase{"LPT1", "|lpr  -P office\t-o x", true, {"lpr", "-P", "office", "-o", "x"}, "", false},
                      LabelCase{"LPT2", "/tmp/printed", false, {}, "/tmp/printed", false},
                      LabelCase{"COM1", "|cat", true, {"cat"}, "", true},
                      LabelCase{"LPT1", "", true, {"lp"}, "", false},  // an empty value keeps the default
                      // Shell syntax goes to the shell, whole.
                      LabelCase{"LPT1", "|cat > /tmp/x", true, {"/bin/sh", "-c", "cat > /tmp/x"}, "", false},
                      LabelCase{"LPT2", "|a2ps -o - | lpr", true, {"/bin/sh", "-c", "a2ps -o - | lpr"}, "", false},
                      LabelCase{"LPT1", "|lpr -T 'my report'", true, {"/bin/sh", "-c", "lpr -T 'my report'"}, "", false},
                      LabelCase{"LPT9", nullptr, false, {}, "", false}),
    [](const auto& p) { return "case" + std::to_string(p.index); });

// A file that cannot be opened also reads as "", so a comparison with "" does not show that the
// file exists.
std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(PrinterOpen, PathAndCommandDestinationsReceiveTheText) {
  const TempTree tree;  // removed afterwards, with what the destinations wrote
  const std::string path = tree.path("printer_path.txt");
  const std::string piped = tree.path("printer_pipe.txt");
  const std::string redirected = tree.path("printer_redirected.txt");
  // One value for each route: a path, a command split into words, and a command that needs the
  // shell.
  for (const std::string& value : {path, "|tee " + piped, "|cat > '" + redirected + "'"}) {
    setenv("TEXMILL_LPT2", value.c_str(), 1);
    std::string error;
    std::FILE* f = platform::printer::open("LPT2", error);
    ASSERT_NE(f, nullptr) << error;
    std::fputs("printed\n", f);
    // The files are read right after the loop, so the close must not return before the command has
    // finished writing.
    EXPECT_TRUE(platform::printer::close(f, error)) << error;
  }
  unsetenv("TEXMILL_LPT2");
  EXPECT_EQ(slurp(path), "printed\n");
  EXPECT_EQ(slurp(piped), "printed\n");
  EXPECT_EQ(slurp(redirected), "printed\n");
}

TEST(PrinterOpen, FailuresSayWhy) {
  std::string error;
  // A single plain word is run without a shell, so the missing program shows at the open; a shell
  // would have started well and failed later.
  setenv("TEXMILL_LPT2", "|no-such-command-here", 1);
  EXPECT_EQ(platform::printer::open("LPT2", error), nullptr);
  EXPECT_NE(error.find("no-such-command-here"), std::string::npos);

  setenv("TEXMILL_LPT2", "/no/such/dir/file", 1);
  EXPECT_EQ(platform::printer::open("LPT2", error), nullptr);

  // A spooler that reads nothing and fails: writing must not kill the
  // program (SIGPIPE), and the close reports it.
  setenv("TEXMILL_LPT2", "|false", 1);
  // `false` exists and starts, so the open succeeds and its exit status is left for the close to
  // report.
  std::FILE* f = platform::printer::open("LPT2", error);
  ASSERT_NE(f, nullptr);
  // 10000 lines of 37 bytes are 370,000 bytes, too many to stay in the stream's buffer, so writes
  // do reach the dead pipe. Single results are ignored, as some may fail.
  for (int i = 0; i < 10000; ++i) std::fputs("some text for a printer that is gone\n", f);
  EXPECT_FALSE(platform::printer::close(f, error));
  EXPECT_FALSE(error.empty());
  unsetenv("TEXMILL_LPT2");
}

// The wait hook as a run's Esc: it gives up after `calls_left` questions.
int calls_left = 0;
int hook_calls = 0;
bool give_up_later() {
  ++hook_calls;
  // Counts down before it compares: from 3 the answers are true, true, false, so the third
  // question gives up and hook_calls stands at 3.
  return --calls_left > 0;
}

// Keeps the hook installed for one test. The destructor also clears TEXMILL_LPT2, so a test that
// stops at a failed ASSERT leaves neither behind for the next one.
struct WaitHookScope {
  explicit WaitHookScope(int calls) {
    calls_left = calls;
    hook_calls = 0;
    platform::printer::set_wait_hook(give_up_later);
  }
  ~WaitHookScope() {
    platform::printer::set_wait_hook(nullptr);
    unsetenv("TEXMILL_LPT2");
  }
};

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The child of the last command opened is gone: no zombie, no sleeper left.
bool no_children_left() {
  // With WNOHANG, 0 means a child still runs and a pid means a zombie was just reaped; -1 with
  // ECHILD means no child at all. Grandchildren are not seen here.
  return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

// `sleep` does not read its input, so the pipe fills and a write has to wait, asking the hook
// until the third answer makes fputs fail. The close must then end the command instead of waiting
// out its 25 seconds.
TEST(PrinterStall, ACommandThatStopsReadingGivesUpAtTheHookAndIsEnded) {
  setenv("TEXMILL_LPT2", "|sleep 25", 1);
  WaitHookScope hook(3);
  std::string error;
  std::FILE* f = platform::printer::open("LPT2", error);
  ASSERT_NE(f, nullptr) << error;
  const auto start = std::chrono::steady_clock::now();
  const std::string line(1000, 'x');
  bool failed = false;
  for (int i = 0; i < 1000 && !failed; ++i)  // far more than a pipe holds
    failed = std::fputs((line + "\n").c_str(), f) < 0;
  EXPECT_TRUE(failed);
  EXPECT_EQ(hook_calls, 3);
  EXPECT_FALSE(platform::printer::close(f, error));
  EXPECT_LT(seconds_since(start), 5.0);
  EXPECT_TRUE(no_children_left());
}

TEST(PrinterStall, ACommandThatDoesNotEndIsEndedWhenTheHookGivesUp) {
  setenv("TEXMILL_LPT2", "|sleep 25", 1);
  WaitHookScope hook(2);
  std::string error;
  std::FILE* f = platform::printer::open("LPT2", error);
  ASSERT_NE(f, nullptr) << error;
  // One line fits in the pipe, so this write succeeds and the waiting happens in the close, which
  // is why the clock starts after it.
  std::fputs("one line\n", f);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(platform::printer::close(f, error));
  EXPECT_EQ(error, "the printer command was ended");
  EXPECT_LT(seconds_since(start), 5.0);
  EXPECT_TRUE(no_children_left());
}

// A process still running (a zombie waits only for its reaping).
bool running(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), {});
  // The name in parentheses may itself hold spaces or ')', so the last ')' is the one to find; the
  // state letter stands two further on, as in "123 (sleep) S". For a process that is gone the text
  // is empty and the result is false.
  const std::size_t paren = text.rfind(')');
  return paren != std::string::npos && paren + 2 < text.size() && text[paren + 2] != 'Z';
}

// A shell command is ended whole: the processes it started go with it.
TEST(PrinterStall, AShellCommandIsEndedWhole) {
  TempTree t;
  const std::string pid_file = t.path("sleeper");
  // The sleeper is the shell's child, not the test's, so its pid goes through a file. `wait` keeps
  // the shell alive until it is ended.
  setenv("TEXMILL_LPT2", ("|sleep 25 & echo $! > '" + pid_file + "'; wait").c_str(), 1);
  WaitHookScope hook(3);
  std::string error;
  std::FILE* f = platform::printer::open("LPT2", error);
  ASSERT_NE(f, nullptr) << error;
  std::fputs("one line\n", f);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(platform::printer::close(f, error));
  EXPECT_LT(seconds_since(start), 5.0);
  std::ifstream in(pid_file);
  pid_t sleeper = 0;
  ASSERT_TRUE(in >> sleeper);
  // A killed process takes a moment to go.
  usleep(200 * 1000);
  EXPECT_FALSE(running(sleeper));
  if (running(sleeper)) kill(sleeper, SIGKILL);
  EXPECT_TRUE(no_children_left());
}

TEST(PrinterStall, ACommandThatEndsEarlyFailsTheNextWrite) {
  setenv("TEXMILL_LPT2", "|true", 1);
  // So many questions that the hook does not give up first: the failure has to come from the
  // command's end.
  WaitHookScope hook(1000);
  std::string error;
  std::FILE* f = platform::printer::open("LPT2", error);
  ASSERT_NE(f, nullptr) << error;
  usleep(300 * 1000);  // `true` has ended by now
  EXPECT_LT(std::fputs("a line\n", f), 0);  // now, not at the close
  EXPECT_FALSE(platform::printer::close(f, error));
  EXPECT_TRUE(no_children_left());
}

// A device or FIFO that nobody drains blocks no more than a command does.
TEST(PrinterStall, AFifoThatStopsReadingGivesUpAtTheHook) {
  TempTree t;
  const std::string fifo = t.path("printer.fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The reader is opened first and held until after the close: without one the writer would fail
  // or wait at its open, and losing it later would break the pipe instead of stalling it.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);  // reads nothing
  ASSERT_GE(reader, 0);
  setenv("TEXMILL_LPT2", fifo.c_str(), 1);
  WaitHookScope hook(2);
  std::string error;
  std::FILE* f = platform::printer::open("LPT2", error);
  ASSERT_NE(f, nullptr) << error;
  const std::string line(1000, 'x');
  bool failed = false;
  for (int i = 0; i < 1000 && !failed; ++i) failed = std::fputs((line + "\n").c_str(), f) < 0;
  EXPECT_TRUE(failed);
  EXPECT_FALSE(platform::printer::close(f, error));
  ::close(reader);
}

// The command inherits its standard streams and nothing else the program has
// open (a report file, the viewer's file).
TEST(PrinterOpen, TheCommandInheritsOnlyItsStandardStreams) {
  TempTree t;
  t.file("viewed.txt", "x\n");
  // 3 to 9: the shell keeps its own descriptors from 10 up.
  t.file("list-fds",
         "#!/bin/sh\nfor fd in 3 4 5 6 7 8 9; do [ -e /proc/$$/fd/$fd ] && echo $fd; done > \"$1\"\n"
         "cat > /dev/null\n");
  chmod(t.path("list-fds").c_str(), 0700);
  int err = 0;
  // This stream and the file below stay open across the printer's open, so that an inherited
  // descriptor would show up in the script's list.
  std::FILE* viewed = platform::fileops::open_read_stream(t.path("viewed.txt"), err);
  ASSERT_NE(viewed, nullptr);
  platform::fileops::File out = platform::fileops::create(t.path("out.txt"), err);
  ASSERT_TRUE(out.is_open());
  setenv("TEXMILL_LPT2", ("|" + t.path("list-fds") + " " + t.path("fds")).c_str(), 1);
  std::string error;
  std::FILE* f = platform::printer::open("LPT2", error);
  ASSERT_NE(f, nullptr) << error;
  EXPECT_TRUE(platform::printer::close(f, error)) << error;
  unsetenv("TEXMILL_LPT2");
  // A higher descriptor would lie outside the 3 to 9 that the script looks at, and the test would
  // prove nothing.
  ASSERT_LT(fileno(viewed), 10);
  std::fclose(viewed);
  // The list must exist before its emptiness means anything: it shows that the script ran.
  EXPECT_TRUE(std::ifstream(t.path("fds")).good());
  EXPECT_EQ(slurp(t.path("fds")), "");
}

}  // namespace
