/*
 * Checks how configuration bytes become lines, numbers and key values, from the line reader up to
 * the whole loader. Tables pin the rules for line ends, tabs, cuts and conversion; a fuzz test
 * then feeds random bytes to read_config and checks ranges and lengths. The last part holds a slow
 * reference reader that goes back to the top for each key, and compares its answers with
 * find_key_values, which looks up all keys together.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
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
  // A tab fills up to the next multiple of four: ab and a tab give two blanks, abcd and a tab give
  // four. Lines stop at 256 characters, so after 254 x a tab adds two blanks and y is lost.
  // Literals are split after \x1a because the hex escape would swallow a following a or b.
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
  // Values wrap modulo 65536 into a signed 16-bit number: 65616 - 65536 = 80, and 32768 becomes
  // -32768. A hundred nines are 10^100 - 1, which leaves -1. A sign counts only directly before a
  // digit, so "- 5" is 0.
  const std::pair<std::string, int> cases[] = {
      {"80", 80},     {"  -12x", -12}, {"+7", 7},         {"x", 0},         {"", 0},
      {"- 5", 0},     {"\t\v\f\r 5", 5}, {"32767", 32767}, {"32768", -32768}, {"65616", 80},
      {"-65456", 80}, {"=80", 0},
      {std::string(100, '9'), -1},  // 10^100 is a multiple of 2^16
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(settings::decimal_value(text), value) << text;
}

TEST(FindKeyValue, AKeyBeginsItsLineAndBlanksAroundItDoNotCount) {
  // The value is upper-cased and loses its leading blanks but keeps trailing ones. DIRECTORYX
  // fails because only blanks may stand between the name and the = sign.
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
  // The first TAB_WIDTH is on the title line, so 8 is the answer. Asking for CASEFLAG, which
  // stands above that 8, shows that a call starts at the top and not where the last one stopped.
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
  // The s suffix keeps the NUL in the middle; as a plain C string the text would end there.
  const std::string alphabet = "LINELENGTH=TAB_WIDTH=DIRECTORY=EXTENTION= \t\r\n\x1a\0-+0123456789abc\xff"s;
  for (int round = 0; round < 400; ++round) {
    std::string bytes;
    const std::size_t size = std::uniform_int_distribution<std::size_t>(0, round % 40 == 0 ? 70000 : 600)(rng);
    const bool from_alphabet = round % 2 == 0;
    for (std::size_t i = 0; i < size; ++i)
      bytes.push_back(from_alphabet ? alphabet[rng() % alphabet.size()]
                                    : static_cast<char>(rng() & 0xFF));
    // Random bytes seldom spell a key, so every third round gets a title and a key in front, which
    // sends the bytes into the number or the text conversion.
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

namespace {

// The loader as it was before it read the file once: every key rescans the
// stream from the top with a peek and a get per character. The one-pass
// loader must give exactly its values.
namespace rescan {

bool read_line(std::istream& in, std::string& line, std::size_t max_chars, int tab_width) {
  line.clear();
  const int first = in.peek();
  if (first == EOF || first == 0x1A) return false;
  for (;;) {
    const int c = in.peek();
    // Ctrl-Z is only peeked at and stays in the stream, so the next call stops at it too.
    if (c == EOF || c == 0x1A) return true;
    in.get();
    if (c == '\r' || c == '\n') {
      // CR LF and LF CR count as one line end, CR CR as two, which leaves an empty line between.
      if (in.peek() == (c == '\r' ? '\n' : '\r')) in.get();
      return true;
    }
    if (c == '\t' && tab_width > 0) {
      // The do loop adds a blank before it tests, so a tab already on a multiple of the width
      // moves a full width on.
      do
        if (line.size() < max_chars) line.push_back(' ');
      while (line.size() < max_chars && line.size() % std::size_t(tab_width) != 0);
      continue;
    }
    // Characters past the limit are read and dropped, so the next call begins at the next line and
    // not inside this one.
    if (line.size() < max_chars) line.push_back(char(c));
  }
}

std::optional<std::string> value(std::istream& in, std::string_view key) {
  // A scan that ran to the end can leave the stream failed, and seekg does nothing on a failed
  // stream.
  in.clear();
  in.seekg(0);
  std::string line;
  read_line(in, line, settings::config_line_max - 1, settings::config_tab_width);
  const std::string_view name = key.substr(0, key.size() - 1);
  auto blanks = [&](std::size_t at) {
    while (at < line.size() && line[at] == ' ') ++at;
    return at;
  };
  while (read_line(in, line, settings::config_line_max, settings::config_tab_width)) {
    line.resize(std::min(line.size(), line.find('\0')));
    settings::upper_ascii(line);
    std::size_t at = blanks(0);
    if (line.compare(at, name.size(), name) != 0) continue;
    at = blanks(at + name.size());
    // Without the check for = the key EXTENTION would match a line EXTENTIONFLAG=1. On a mismatch
    // the scan goes on to later lines; the first full match wins.
    if (at < line.size() && line[at] == '=') return line.substr(blanks(at + 1));
  }
  return std::nullopt;
}

}  // namespace rescan

std::vector<std::string_view> all_keys() {
  std::vector<std::string_view> keys;
  for (const settings::NumberKey& k : settings::number_keys) keys.push_back(k.key);
  for (const settings::TextKey& k : settings::text_keys) keys.push_back(k.key);
  return keys;
}

void expect_same_values(const std::string& bytes, const std::string& what) {
  const std::vector<std::string_view> keys = all_keys();
  std::istringstream one(bytes), each(bytes);
  const auto values = settings::find_key_values(one, keys);
  ASSERT_EQ(values.size(), keys.size());
  for (std::size_t k = 0; k < keys.size(); ++k)
    EXPECT_EQ(values[k], rescan::value(each, keys[k])) << keys[k] << " in " << what;
}

TEST(OnePassLoader, GivesWhatARescanPerKeyGave) {
  const std::string long_line(300, 'x');
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"title only", "LINELENGTH=7"},
      {"first of two wins", "t\nTAB_WIDTH=3\ntab_width = 9\n"},
      {"prefix of a longer key", "t\nEXTENTIONFLAG=1\nEXTENTION=ABC\nEXTENTION =X\n"},
      {"key inside a value", "t\nDIRECTORY=C:\\LINELENGTH=5\nLINELENGTH=6\n"},
      {"line ends mixed", "t\r\nSOUND=1\n\rCASEFLAG=1\r\rDIRFLAG=0\n\nSCRFILPRT=2"},
      {"tabs and blanks", "t\n\tLINESPERPAGE\t=\t60\n  PAGEHEADER  =  3  \n"},
      {"Ctrl-Z ends it", "t\nLEFTMARGIN=4\n\x1ARIGHTMARGIN=70\n"},
      {"NUL ends a line", std::string("t\nFILE_SPEC=*.C\0.H\nOUTPUT_FILE=A\n", 31)},
      {"long lines cut", "t\n" + long_line + "SOUND=1\nWILD_CHARACTER=" + long_line + "\n"},
      {"long title", long_line + "\nSOUND=1\n"},
      {"no = sign", "t\nSOUND 1\nSOUND\n=1\nSOUND=\n"},
      {"lower case everywhere", "t\nfile_spec=*.txt\ndirectory=c:\\my docs\n"},
  };
  for (const auto& [what, bytes] : cases) expect_same_values(bytes, what);
  // Files of key fragments in any order, blanks, line ends and stray bytes.
  const std::vector<std::string> pieces = {
      "LINELENGTH", "TAB_WIDTH", "EXTENTION", "EXTENTIONFLAG", "DIRECTORY", "SOUND", "=",
      " ",          "\t",        "\r",        "\n",            "\r\n",      "\n\r",  "12",
      "-3",         "x",         "y z",       std::string(1, '\0'), "\x1A",  long_line.substr(0, 90)};
  // Pieces of 90 x let three in a row pass the 256-character cut, and EXTENTION beside
  // EXTENTIONFLAG tries the shared prefix. The fixed seed repeats the same 300 files on each run.
  std::mt19937 random(21);
  for (int file = 0; file < 300; ++file) {
    std::string bytes;
    const int n = int(random() % 60);
    for (int i = 0; i < n; ++i) bytes += pieces[random() % pieces.size()];
    expect_same_values(bytes, "random file " + std::to_string(file));
  }
}

}  // namespace
