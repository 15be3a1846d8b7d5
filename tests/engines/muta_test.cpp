#include "engines/muta.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_helpers.h"
#include "engines/pattern.h"
#include "engines/report_format.h"

using namespace textproc;

namespace {

TEST(Unquote, Table) {
  const std::pair<std::string, std::string> cases[] = {
      {"' x '", " x "}, {"\"ab\"", "ab"}, {"'a'", "a"},   {"''", "''"},  {"\"\"", "\"\""},
      {"'", "'"},       {"'ab\"", "'ab\""}, {"abc", "abc"}, {"", ""},     {"'a'b'", "a'b"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(unquote(in), out) << in;
}

struct FindCase {
  std::string text, pattern;
  int caseflag;
  std::size_t expected;
};

TEST(FindPattern, Table) {
  constexpr auto none = Pattern::npos;
  const FindCase cases[] = {
      {"xa?cx", "a?c", 0, 1},         // wild character is literal with CASEFLAG 0
      {"abc", "a?c", 0, none},
      {"abc", "a?c", 1, 0},           // ... and stands for any character otherwise
      {"xAXC", "a?c", 1, 1},
      {"a-c", "a?c", 1, 0},
      {"HELLO world", "WORLD", 1, 6},
      {"HELLO world", "WORLD", 0, none},
      {"ab", "ab?", 1, none},         // never reads past the text
      {"abc", "", 0, none},           // an empty pattern never matches
      {"abc", "", 1, none},
      {"\xe4x", "\xc4X", 1, none},    // only ASCII letters fold
      {"the end", "end", 0, 4},
      {"aaab", "aab", 0, 1},
      {"aaab", "AAB", 1, 1},
      {"fizz BUZZ", "buzz", 1, 5},    // the last letter folds as the first
      {"FIZZ", "fizz", 1, 0},
      {"a[z", "A{Z", 1, none},        // and the bytes beside the letters do not
      {"@", "`", 1, none},
  };
  for (const auto& c : cases) {
    Pattern p(c.pattern, MatchParams{c.caseflag, '?'});
    EXPECT_EQ(find_pattern(c.text, p), c.expected)
        << "'" << c.pattern << "' in '" << c.text << "' caseflag " << c.caseflag;
  }
}

// The wild character stands for a character of the line, never for its end:
// a replacement would join two lines, and FGREP would report a line for a
// match that runs into the next one.
TEST(FindPattern, TheWildCharacterNeverTakesTheLineEnd) {
  constexpr auto none = Pattern::npos;
  const FindCase cases[] = {
      {"data\n", "ta?", 1, none},
      {"data\r\n", "ta?", 1, none},       // the CR of CR LF is the line end too
      {"data\r\n", "ta??", 1, none},
      {"da\rta\n", "a?t", 1, 1},          // a CR inside the line is a character
      {"data\r", "ta?", 1, 2},             // ... and so is a last CR without LF
      {"\n", "?", 1, none},
      {"ab\n", "?", 1, 0},
      {"data\nnext", "a?n", 1, none},
  };
  for (const auto& c : cases) {
    Pattern p(c.pattern, MatchParams{c.caseflag, '?'});
    EXPECT_EQ(find_pattern(c.text, p), c.expected) << "'" << c.pattern << "' in '" << c.text << "'";
  }
}

TEST(ReplaceMatches, TheWildCharacterNeverJoinsTwoLines) {
  const std::pair<std::string, std::string> cases[] = {
      {"data\n", "dXa\n"},       // "a?" takes "at", not "a\n"
      {"da\n", "da\n"},
      {"da\r\n", "da\r\n"},
      {"aaa\n", "Xa\n"},
  };
  for (const auto& [line, expected] : cases) {
    Pattern p("a?", MatchParams{1, '?'});
    std::vector<char> out(64);
    EXPECT_EQ(std::string(replace_matches(line, p, "X", 64, out.data()).text), expected) << line;
  }
}

struct ReplaceCase {
  const char* what;
  std::string line, pattern, replacement;
  std::size_t linelength;
  std::string expected;
  bool matched;
};

TEST(ReplaceMatches, TheWildCharacterTakesAWholeUtf8Character) {
  struct Case {
    std::string line, pattern, expected;
  } cases[] = {
      {"Andr\u00E9!\n", "Andr?", "X!\n"},                 // é's two bytes, not one
      {"\u65E5\u672C", "?", "XX"},                          // three bytes each, never from the middle
      {"a\u00E9b a\u00FCb\n", "a?b", "X X\n"},
      {"\xE9t\u00E9\n", "?t", "X\u00E9\n"},               // a byte that is not UTF-8 is one character
      {"\u00E9\u00E9\n", "?\u00E9", "X\n"},
  };
  for (const Case& c : cases) {
    Pattern p(c.pattern, MatchParams{1, '?'});
    std::vector<char> out(64);
    const Replaced r = replace_matches(c.line, p, "X", 64, out.data());
    EXPECT_EQ(std::string(r.text), c.expected) << c.line << " / " << c.pattern;
  }
}

TEST(ReplaceMatches, Table) {
  const ReplaceCase cases[] = {
      {"no overlap", "aaaa\n", "aa", "b", 255, "bb\n", true},
      {"odd rest stays", "aaa\n", "aa", "b", 255, "ba\n", true},
      {"inserted text is not searched again", "abc abc\n", "abc", "abcabc", 255,
       "abcabc abcabc\n", true},
      {"empty replacement deletes", "a-b-c\n", "-", "", 255, "abc\n", true},
      {"no match", "xyz\n", "q", "r", 255, "xyz\n", false},
      {"LINELENGTH+1 line, same length: unchanged but matched", "0123456789\n", "5", "X", 10,
       "0123456789\n", true},
      // Shrinking makes it fit: the length rules only refuse what passes LINELENGTH.
      {"LINELENGTH+1 line, shorter replacement fits", "0123456789\n", "56", "X", 10,
       "01234X789\n", true},
      {"text before a match passes the limit", "abcdefgh\n", "g", "G", 5, "abcdefgh\n", true},
      {"replacement passes the limit", "ab\n", "a", "xxxxxxx", 6, "ab\n", true},
      {"rest passes the limit", "aXbcde\n", "X", "YY", 5, "aXbcde\n", true},
      {"exactly LINELENGTH fits", "aXbc\n", "X", "YY", 6, "aYYbc\n", true},
      {"the newline counts", "aXbc\n", "X", "YY", 5, "aXbc\n", true},
  };
  for (const auto& c : cases) {
    Pattern p(c.pattern, MatchParams{});
    std::vector<char> out(c.linelength);
    Replaced r = replace_matches(c.line, p, c.replacement, c.linelength, out.data());
    EXPECT_EQ(std::string(r.text), c.expected) << c.what;
    EXPECT_EQ(r.matched, c.matched) << c.what;
  }
}

EngineParams muta_params(std::string search, std::string replace) {
  EngineParams p;
  p.code = code_muta;
  p.linelength = 255;
  p.search_text = std::move(search);
  p.replace_text = std::move(replace);
  return p;
}

// Muta over a file's lines: what it writes and what it reports.
TEST(Muta, Table) {
  struct Case {
    const char* what;
    std::string search, replace;
    MatchParams match;
    std::vector<std::string> lines;
    std::string written, report;
  };
  const Case cases[] = {
      {"heading at the first match, then numbered lines with tabs expanded (the file keeps them)",
       "x", "y", {}, {"none\n", "a\tx\n", "plain\n", "xx\n"},
       "none\na\ty\nplain\nyy\n", "h\n    2 : a   y\n    4 : yy\n"},
      {"a reported line without a newline still ends its report line (the file gets none)",
       "x", "y", {}, {"ax\n", "last x"}, "ay\nlast y", "h\n    1 : ay\n    2 : last y\n"},
      {"a file without a match reports nothing", "zzz", "y", {}, {"a\n", "b\n"}, "a\nb\n", ""},
      {"a quoted pattern keeps its blanks", "' x '", "'_'", {}, {"a x b\n", "axb\n"},
       "a_b\naxb\n", "h\n    1 : a_b\n"},
      {"CASEFLAG and the wild character apply", "a.c", "#", {1, '.'}, {"xAbC a-c\n"},
       "x# #\n", "h\n    1 : x# #\n"},
      {"an empty search text changes nothing", "", "y", {}, {"abc\n"}, "abc\n", ""},
  };
  for (const Case& c : cases) {
    engine_test::RecordingSink sink;
    EngineParams p = muta_params(c.search, c.replace);
    p.match = c.match;
    Muta muta(p, sink, "h");
    std::vector<char> out(512);
    std::string written;
    for (const auto& l : c.lines) written += muta.replace_line(l, out.data());
    EXPECT_EQ(written, c.written) << c.what;
    EXPECT_EQ(sink.report_text, c.report) << c.what;
    EXPECT_EQ(muta.line_no(), static_cast<int>(c.lines.size())) << c.what;
  }
}

TEST(Muta, LineNumbersBeyond32767And99999TakeMoreColumns) {
  engine_test::RecordingSink sink;
  auto p = muta_params("hit", "HIT");
  Muta muta(p, sink, "h");
  std::vector<char> out(512);
  for (int i = 1; i <= 100000; ++i)
    muta.replace_line(i == 32768 || i == 100000 ? "hit\n" : "miss\n", out.data());
  EXPECT_EQ(sink.report_text, "h\n32768 : HIT\n100000 : HIT\n");
}

TEST(MutaHeading, PiecesInOrder) {
  auto pieces = muta_heading("MUTA", "Search: ", "'a'", "Replace: ", "b");
  std::string joined;
  for (auto& s : pieces) joined += s;
  EXPECT_EQ(joined, "MUTA\n\nSearch: 'a'\nReplace: b\n\n");
}

}  // namespace

namespace {

TEST(FindPattern, ExactSearchAgreesWithANaiveSearchOnRandomText) {
  // Small alphabets give many near misses, where a fast search goes wrong.
  std::uint32_t seed = 12345;
  auto next = [&](std::uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  for (int round = 0; round < 20000; ++round) {
    std::string text, pat;
    std::size_t tlen = next(40), plen = 1 + next(5);
    for (std::size_t i = 0; i < tlen; ++i) text += char('a' + next(3));
    for (std::size_t i = 0; i < plen; ++i) pat += char('a' + next(3));
    Pattern p(pat, MatchParams{});
    ASSERT_EQ(find_pattern(text, p), std::string_view(text).find(pat)) << pat << " in " << text;
  }
}

TEST(ReportFormat, LineNumbersRightAlignedInFiveColumns) {
  const std::pair<std::int64_t, std::string> cases[] = {
      {1, "    1 : "}, {99999, "99999 : "}, {100000, "100000 : "}, {0, "    0 : "}};
  for (const auto& [n, text] : cases) {
    char buf[line_number_room];
    EXPECT_EQ(std::string(buf, format_line_number(n, buf)), text);
  }
}

}  // namespace

// The exact search runs 32, 16 and 8 positions at a time, then one by one:
// a match at every offset of texts of every length up to past two wide
// steps, and near-misses (first and last bytes right, the middle wrong),
// must be found exactly where std::string_view::find finds them.
TEST(FindPattern, ExactSearchAgreesWithFindAtEveryOffsetAndLength) {
  for (const std::string pat : {"ab", "zqx", "zqxjv", "the quick brown fox jumps over!"}) {
    Pattern p(pat, MatchParams{0, '?'});
    std::string miss = pat;
    if (miss.size() > 2) miss[1] = '#';
    for (std::size_t len = 0; len < 80; ++len)
      for (std::size_t at = 0; at + pat.size() <= len; ++at) {
        std::string text(len, '.');
        if (at > 0 && miss.size() <= at) text.replace(0, miss.size(), miss);
        text.replace(at, pat.size(), pat);
        EXPECT_EQ(find_pattern(text, p), std::string_view(text).find(pat))
            << "'" << pat << "' at " << at << " of " << len;
        std::string only_miss(len, '.');
        only_miss.replace(at, miss.size(), miss);
        EXPECT_EQ(find_pattern(only_miss, p), std::string_view(only_miss).find(pat))
            << "near-miss of '" << pat << "' at " << at << " of " << len;
      }
  }
}
