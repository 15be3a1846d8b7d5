#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "config/config.h"
#include "config/config_keys.h"

namespace {

std::vector<std::string> lines_of(const std::string& bytes) {
  std::istringstream in(bytes);
  std::vector<std::string> lines;
  std::string line;
  while (settings::read_kit_line(in, line, settings::config_line_max, settings::config_tab_width))
    lines.push_back(line);
  return lines;
}

struct LineCase {
  std::string bytes;
  std::vector<std::string> lines;
};

TEST(KitLineReader, LineEndsTabsCtrlZAndTheCut) {
  const std::string x254(254, 'x'), x256(256, 'x');
  const LineCase cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\rb", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\n\rb", {"a", "b"}},
      {"a\r\n", {"a"}},
      {"a\r\rb", {"a", "", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"\r\n\r\n", {"", ""}},
      {"a\x1a" "b\r\nc", {"a"}},
      {"\x1a" "a", {}},
      {"\tx", {"    x"}},
      {"ab\tx", {"ab  x"}},
      {"abcd\tx", {"abcd    x"}},
      {x256 + "yyy\r\nb", {x256, "b"}},
      {x254 + "\ty\nb", {x254 + "  ", "b"}},
  };
  for (const auto& c : cases) EXPECT_EQ(lines_of(c.bytes), c.lines) << c.bytes;
}

TEST(DecimalValue, ReadsAsAtoiAndKeepsTheLow16Bits) {
  const std::pair<std::string, int> cases[] = {
      {"80", 80},     {"  -12x", -12}, {"+7", 7},         {"x", 0},         {"", 0},
      {"- 5", 0},     {"\t\v\f\r 5", 5}, {"32767", 32767}, {"32768", -32768}, {"65616", 80},
      {"-65456", 80}, {"=80", 0},
      {std::string(100, '9'), -1},  // 10^100 is a multiple of 2^16
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(settings::decimal_value(text), value) << text;
}

TEST(FindKeyValue, AKeyBeginsItsLineAndBlanksAroundItDoNotCount) {
  const struct {
    const char* line;
    std::optional<std::string> value;
  } cases[] = {
      {"DIRECTORY=C:\\MY DOCS", "C:\\MY DOCS"},
      {"  directory  =  c:\\my docs  ", "C:\\MY DOCS  "},
      {"DIRECTORY=", ""},
      {"OUTPUT_FILE=C:\\DIRECTORY=X", std::nullopt},
      {"DIRECTORYX=1", std::nullopt},
      {"DIR ECTORY=1", std::nullopt},
      {"; DIRECTORY=1", std::nullopt},
      {"DIRECTORY 1", std::nullopt},
  };
  for (const auto& c : cases) {
    std::istringstream in(std::string("title\r\n") + c.line + "\r\n");
    EXPECT_EQ(settings::find_key_value(in, "DIRECTORY="), c.value) << c.line;
  }
}

TEST(FindKeyValue, RewindsAndSkipsTheTitleLine) {
  std::istringstream in("TAB_WIDTH=1\r\nCASEFLAG=1\r\nTAB_WIDTH=8\r\n");
  EXPECT_EQ(settings::find_key_value(in, "TAB_WIDTH="), "8");
  EXPECT_EQ(settings::find_key_value(in, "CASEFLAG="), "1");
  EXPECT_EQ(settings::find_key_value(in, "TAB_WIDTH="), "8");
  EXPECT_EQ(settings::find_key_value(in, "SOUND="), std::nullopt);
}

// Whatever the bytes, the loader stays inside its buffers and leaves every
// setting inside its range, every text within its length, upper case and
// free of line ends, Ctrl-Z and NUL.
TEST(ConfigFuzz, AnyBytesGiveAValidRecord) {
  std::mt19937 rng(20070);
  using namespace std::string_literals;
  const std::string alphabet = "LINELENGTH=TAB_WIDTH=DIRECTORY=EXTENTION= \t\r\n\x1a\0-+0123456789abc\xff"s;
  for (int round = 0; round < 400; ++round) {
    std::string bytes;
    const std::size_t size = std::uniform_int_distribution<std::size_t>(0, round % 40 == 0 ? 70000 : 600)(rng);
    const bool from_alphabet = round % 2 == 0;
    for (std::size_t i = 0; i < size; ++i)
      bytes.push_back(from_alphabet ? alphabet[rng() % alphabet.size()]
                                    : static_cast<char>(rng() & 0xFF));
    if (round % 3 == 0) bytes = "title\r\n" + std::string(rng() % 2 ? "linelength = " : "EXTENTION=") + bytes;
    std::istringstream in(bytes);
    settings::Settings s;
    ASSERT_TRUE(settings::read_config(in, s));
    for (const auto& k : settings::number_keys) {
      const auto b = settings::bounds_of(k, s);
      EXPECT_GE(s.*(k.value), b.low) << k.key;
      EXPECT_LE(s.*(k.value), b.high) << k.key;
    }
    for (const auto& k : settings::text_keys) {
      const std::string& text = s.*(k.value);
      EXPECT_LE(text.size(), k.max_length) << k.key;
      EXPECT_EQ(text.find_first_of("abcdefghijklmnopqrstuvwxyz\r\n\x1a"), std::string::npos) << k.key;
      EXPECT_EQ(text.find('\0'), std::string::npos) << k.key;
    }
  }
}

}  // namespace
