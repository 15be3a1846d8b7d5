// The table of subprograms: what every reader of a row relies on, so a new
// row that breaks it fails here rather than in a menu or on the command line.
#include "engines/subprograms.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

using namespace textproc;

namespace {

TEST(Subprograms, EveryNameFindsItsOwnRowInAnyCase) {
  for (const Subprogram& sp : subprograms()) {
    std::string upper = sp.name;
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(find_subprogram(sp.name), &sp) << sp.name;
    EXPECT_EQ(find_subprogram(upper), &sp) << upper;
    EXPECT_EQ(&subprogram(sp.code), &sp) << sp.name;
  }
  EXPECT_EQ(find_subprogram("untabs"), nullptr);
  EXPECT_EQ(find_subprogram(""), nullptr);
}

// Two rows on one menu label or description would show one item twice.
TEST(Subprograms, MenuTextsAndHelpPagesAreEachRowsOwn) {
  std::set<int> labels, descriptions;
  std::set<std::string> helps;
  for (const Subprogram& sp : subprograms()) {
    EXPECT_TRUE(labels.insert(sp.label).second) << sp.name;
    EXPECT_TRUE(descriptions.insert(sp.description).second) << sp.name;
    if (sp.help) {
      EXPECT_TRUE(helps.insert(sp.help).second) << sp.name;
    }
  }
}

// The file loop writes an output only for rows that write files, and the
// line step calls a rule only for rows that have one.
TEST(Subprograms, EngineHeadingAndOutputsAgree) {
  for (const Subprogram& sp : subprograms()) {
    EXPECT_EQ(sp.writes_files, sp.entry != Entry::scan) << sp.name;
    EXPECT_EQ(sp.line != nullptr, sp.entry == Entry::lines) << sp.name;
    if (sp.printed) {
      EXPECT_EQ(sp.entry, Entry::scan) << sp.name;
    }
    const bool by_notice = sp.heading == Heading::notice || sp.heading == Heading::strip_mode;
    EXPECT_EQ(heading_notice(sp.code, strip_trail) >= 0, by_notice) << sp.name;
    if (sp.question == Question::password) {
      EXPECT_EQ(sp.entry, Entry::scramble) << sp.name;
    }
  }
  EXPECT_EQ(heading_notice(-1, 0), -1);
  EXPECT_EQ(heading_notice(int(subprograms().size()), 0), -1);
}

TEST(Subprograms, StripBlanksHeadsItsReportByMode) {
  EXPECT_EQ(heading_notice(code_strip, strip_lead), 6);
  EXPECT_EQ(heading_notice(code_strip, strip_trail), 7);
  EXPECT_EQ(heading_notice(code_strip, strip_both), 8);
}

}  // namespace
