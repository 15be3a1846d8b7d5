// Printer labels and what they name; opening and closing a destination.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/printer.h"

namespace {

using platform::printer::Destination;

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
  const Destination d = platform::printer::destination_of(c.label, c.env ? &env : nullptr);
  EXPECT_EQ(d.command, c.command);
  EXPECT_EQ(d.argv, c.argv);
  EXPECT_EQ(d.path, c.path);
  EXPECT_EQ(d.serial, c.serial);
}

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
                      LabelCase{"LPT9", nullptr, false, {}, "", false}),
    [](const auto& p) { return "case" + std::to_string(p.index); });

std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(PrinterOpen, PathAndCommandDestinationsReceiveTheText) {
  const std::string path = ::testing::TempDir() + "printer_path.txt";
  const std::string piped = ::testing::TempDir() + "printer_pipe.txt";
  for (const std::string& value : {path, "|tee " + piped}) {
    setenv("TEXMILL_LPT2", value.c_str(), 1);
    std::string error;
    std::FILE* f = platform::printer::open("LPT2", error);
    ASSERT_NE(f, nullptr) << error;
    std::fputs("printed\n", f);
    EXPECT_TRUE(platform::printer::close(f, error)) << error;
  }
  unsetenv("TEXMILL_LPT2");
  EXPECT_EQ(slurp(path), "printed\n");
  EXPECT_EQ(slurp(piped), "printed\n");
}

TEST(PrinterOpen, FailuresSayWhy) {
  std::string error;
  setenv("TEXMILL_LPT2", "|no-such-command-here", 1);
  EXPECT_EQ(platform::printer::open("LPT2", error), nullptr);
  EXPECT_NE(error.find("no-such-command-here"), std::string::npos);

  setenv("TEXMILL_LPT2", "/no/such/dir/file", 1);
  EXPECT_EQ(platform::printer::open("LPT2", error), nullptr);

  // A spooler that reads nothing and fails: writing must not kill the
  // program (SIGPIPE), and the close reports it.
  setenv("TEXMILL_LPT2", "|false", 1);
  std::FILE* f = platform::printer::open("LPT2", error);
  ASSERT_NE(f, nullptr);
  for (int i = 0; i < 10000; ++i) std::fputs("some text for a printer that is gone\n", f);
  EXPECT_FALSE(platform::printer::close(f, error));
  EXPECT_FALSE(error.empty());
  unsetenv("TEXMILL_LPT2");
}

}  // namespace
