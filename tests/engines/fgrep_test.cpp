/*
 * Checks how FGREP combines three search strings, from the bare condition up to the report it
 * lists. A table fixes the expression text for the operators and the grouping; a small evaluator
 * then reads that same text and must agree with the engine's own condition, so that the heading
 * cannot promise something the search does not do. The later tests feed lines to a fresh engine
 * and compare the complete report, in which the numbers count the lines passed in.
 */
#include "engines/fgrep.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine_helpers.h"

using namespace textproc;

namespace {

TEST(FgrepExpression, Table) {
  struct Case {
    bool op1, op2, group;
    const char* text;
  };
  // True stands for AND, false for OR. The group flag brackets the first two strings if true and
  // the last two if false, and shows only when the operators differ. The eight rows are all the
  // combinations.
  const Case cases[] = {
      {false, false, false, "1 OR 2 OR 3"},     {false, false, true, "1 OR 2 OR 3"},
      {true, true, false, "1 AND 2 AND 3"},     {true, true, true, "1 AND 2 AND 3"},
      {true, false, true, "(1 AND 2) OR 3"},    {false, true, true, "(1 OR 2) AND 3"},
      {true, false, false, "1 AND (2 OR 3)"},   {false, true, false, "1 OR (2 AND 3)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fgrep_expression(c.op1, c.op2, c.group), c.text)
        << c.op1 << c.op2 << c.group;
}

// Evaluates an expression text as the heading shows it.
bool evaluate(const std::string& text, const std::array<bool, 3>& hit) {
  // Splits at blanks and then takes the brackets off the words, so "(1 AND 2) OR 3" becomes ( 1
  // AND 2 ) OR 3, seven tokens.
  std::istringstream in(text);
  std::vector<std::string> tokens;
  for (std::string w; in >> w;) {
    while (!w.empty() && w.front() == '(') tokens.push_back("("), w.erase(0, 1);
    // Closing brackets are counted first and pushed after the word they follow.
    int closes = 0;
    while (!w.empty() && w.back() == ')') ++closes, w.pop_back();
    tokens.push_back(w);
    while (closes--) tokens.push_back(")");
  }
  std::size_t i = 0;
  // The two call each other, so both must be declared before either gets its body.
  std::function<bool()> term, expr;
  term = [&] {
    if (tokens[i] == "(") {
      ++i;
      bool v = expr();
      ++i;  // ")"
      return v;
    }
    return hit[std::size_t(tokens[i++][0] - '1')];
  };
  // Works from left to right without giving AND precedence over OR. That is enough because texts
  // with mixed operators carry brackets.
  expr = [&] {
    bool v = term();
    while (i < tokens.size() && tokens[i] != ")") {
      bool is_and = tokens[i++] == "AND";
      // Read into a variable first: inside the && or || below, the call could be skipped and its
      // tokens left unread.
      bool rhs = term();
      v = is_and ? (v && rhs) : (v || rhs);
    }
    return v;
  };
  return expr();
}

TEST(FgrepCondition, AgreesWithTheExpressionShownForEveryCombination) {
  // The bits of ops are op1, op2 and group, those of h the hits of strings 1 to 3; h = 5 means
  // that strings 1 and 3 hit. Together that makes 64 checks.
  for (int ops = 0; ops < 8; ++ops) {
    bool op1 = ops & 1, op2 = ops & 2, group = ops & 4;
    std::string text = fgrep_expression(op1, op2, group);
    for (int h = 0; h < 8; ++h) {
      std::array<bool, 3> hit{bool(h & 1), bool(h & 2), bool(h & 4)};
      EXPECT_EQ(fgrep_qualifies(hit, op1, op2, group), evaluate(text, hit))
          << text << " hits " << h;
    }
  }
}

EngineParams fgrep_params(std::array<std::string, 3> text, bool op1, bool op2, bool group) {
  EngineParams p;
  p.code = code_fgrep;
  p.fgrep.text = std::move(text);
  p.fgrep.op1 = op1;
  p.fgrep.op2 = op2;
  p.fgrep.group = group;
  return p;
}

std::string listed(const EngineParams& p, const std::vector<std::string>& lines) {
  engine_test::RecordingSink sink;
  // A new object for each call starts the numbering at 1 again. The heading comes with the first
  // hit, so a search without one leaves the report empty.
  Fgrep f(p, sink, "File : f");
  for (const auto& l : lines) f.fgrep_line(l);
  return sink.report_text;
}

const std::vector<std::string> sample = {"apple\n", "banana\n", "apple banana\n", "cherry\n"};

TEST(FgrepLine, BlankStringsNeverHit) {
  struct Case {
    const char* what;
    EngineParams p;
    std::string expected;
  };
  // A blank string counts as a miss, not as absent. With both operators AND, "apple" alone
  // therefore lists nothing, while in 1 OR (2 AND 3) the blank pair is false and string 1 decides.
  const Case cases[] = {
      {"only string 1, both OR", fgrep_params({"apple", "", ""}, false, false, false),
       "File : f\n    1 : apple\n    3 : apple banana\n"},
      {"only string 1, both AND", fgrep_params({"apple", "", ""}, true, true, false), ""},
      {"only string 1, OR then AND, 1 (2 3)", fgrep_params({"apple", " ", "\t"}, false, true, false),
       "File : f\n    1 : apple\n    3 : apple banana\n"},
      {"1 AND 2, OR blank 3, (1 2) 3", fgrep_params({"apple", "banana", ""}, true, false, true),
       "File : f\n    3 : apple banana\n"},
      {"1 AND 2, OR blank 3, 1 (2 3)", fgrep_params({"apple", "banana", ""}, true, false, false),
       "File : f\n    3 : apple banana\n"},
      {"all blank", fgrep_params({"", "  ", "\n"}, false, false, false), ""},
      {"string 3 alone", fgrep_params({"", "", "cherry"}, false, false, false),
       "File : f\n    4 : cherry\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(listed(c.p, sample), c.expected) << c.what;
}

TEST(FgrepLine, NumberAndLineAreLaidOutTogether) {
  // The tab stops count from the start of the report line, number included.
  auto p = fgrep_params({"x", "", ""}, false, false, false);
  // The number takes five columns and " : " three, so the tab starts at column 8 and runs to the
  // stop at 12, which gives four blanks.
  EXPECT_EQ(listed(p, {"\tx\n"}), "File : f\n    1 :     x\n");
}

// The last line of a file without a newline, and the pieces of an over-long
// line, still end their report line: the next heading starts a line of its own.
TEST(FgrepLine, EveryReportedLineEndsTheReportLine) {
  auto p = fgrep_params({"x", "", ""}, false, false, false);
  p.linelength = 3;  // "xxxxx" arrives as the pieces "xxxx" and "x"
  // The pieces are numbered like lines of their own, so the line after them gets 3.
  EXPECT_EQ(listed(p, {"xxxx", "x", "end x"}),
            "File : f\n    1 : xxxx\n    2 : x\n    3 : end x\n");
}

TEST(FgrepLine, QuotesCaseAndWildCharacter) {
  // The quotes keep the leading blank in the search, so "ab" does not match.
  auto p = fgrep_params({"' b'", "", ""}, false, false, false);
  EXPECT_EQ(listed(p, {"a b\n", "ab\n"}), "File : f\n    1 : a b\n");
  p = fgrep_params({"A.C", "", ""}, false, false, false);
  // With 1 the case is ignored and the dot stands for one character: "A.C" finds "abc" inside
  // "xabc". With 0 below, the case must agree.
  p.match = MatchParams{1, '.'};
  EXPECT_EQ(listed(p, {"xabc\n", "abd\n", "a-c\n"}), "File : f\n    1 : xabc\n    3 : a-c\n");
  p.match = MatchParams{0, '.'};
  EXPECT_EQ(listed(p, {"xabc\n", "A.C\n"}), "File : f\n    2 : A.C\n");
}

TEST(FgrepLine, TheWildCharacterNeverTakesTheLineEnd) {
  auto p = fgrep_params({"ta.", "", ""}, false, false, false);
  p.match = MatchParams{1, '.'};
  // After "ta" the first two lines have only their line end, LF or CR LF. If the wild character
  // took that, they would be listed too.
  EXPECT_EQ(listed(p, {"data\n", "data\r\n", "tab\n"}), "File : f\n    3 : tab\n");
}

TEST(FgrepHeading, PiecesInOrderWithTheExpression) {
  auto p = fgrep_params({"'a'", "b", ""}, true, false, true);
  // The heading shows string 1 with its quotes as typed, and the empty string 3 still gets its
  // line.
  auto pieces = fgrep_heading({"FGREP", "1: ", "2: ", "3: ", "Expr: "}, p.fgrep);
  std::string joined;
  for (auto& s : pieces) joined += s;
  EXPECT_EQ(joined, "FGREP\n\n1: 'a'\n2: b\n3: \nExpr: (1 AND 2) OR 3\n\n");
}

}  // namespace
