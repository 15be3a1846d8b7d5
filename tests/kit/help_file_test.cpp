// Reading the help file into a memory file, and finding its topics.
#include <string>
#include <utility>
#include <vector>

#include "kit/help_window.h"
#include "kit/kit_error.h"
#include "kit/memfile.h"
#include "kit/mf_load.h"
#include "support/kit_fixture.h"
#include "support/special_files.h"

namespace {

// A file of the running test's own: ctest runs the tests in parallel processes.
std::string own_file(const std::string& name, std::string_view bytes) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return kit_test::write_temp_file(
      std::string(info->test_suite_name()) + "_" + info->name() + "_" + name, bytes);
}

class HelpFileTest : public kit_test::KitTest {
 protected:
  // The rows a file of these bytes reads into (its whole text, no topic limit).
  std::vector<std::string> rows_of(std::string_view bytes) {
    kit::MemFile* mf = kit::mf_create(500, kit::help_row_width);
    EXPECT_EQ(kit::mf_rd(own_file("help.hlp", bytes), mf), 1);
    std::vector<std::string> out;
    for (int r = 0; r < kit::mf_rows(mf); ++r) out.push_back(kit::mf_rowget(mf, r));
    kit::mf_free(mf);
    return out;
  }

  // The rows of a keyword's topic in the installed text; empty when not found.
  std::vector<std::string> topic(kit::MemFile* mf, const char* keyword) {
    std::vector<std::string> out;
    if (!kit::mf_kwdset(keyword, mf)) return out;
    const int first = kit::mf_topic_first(mf);
    for (int r = first; r < first + kit::mf_topic_rows(mf); ++r) out.push_back(kit::mf_rowget(mf, r));
    return out;
  }

  kit::MemFile* load(std::string_view bytes) {
    return kit::mf_load(own_file("help.hlp", bytes), 500);
  }

  std::string numbered_lines(int n) {
    std::string s = "*TOPIC\n";
    for (int i = 1; i < n; ++i) s += "line " + std::to_string(i) + "\n";
    return s;
  }
};

using Rows = std::vector<std::string>;

TEST_F(HelpFileTest, LineEndsAndCtrlZ) {
  const struct {
    const char* what;
    std::string bytes;
    Rows rows;
  } cases[] = {
      {"LF", "a\nb\n", {"a", "b"}},
      {"CR", "a\rb\r", {"a", "b"}},
      {"CR LF is one end", "a\r\nb\r\n", {"a", "b"}},
      {"LF CR is one end", "a\n\rb\n\r", {"a", "b"}},
      {"CR CR gives an empty row", "a\r\rb", {"a", "", "b"}},
      {"LF LF gives an empty row", "a\n\nb", {"a", "", "b"}},
      {"no final line end", "a\nb", {"a", "b"}},
      {"Ctrl-Z at a line start ends the file", "a\n\x1A" "b\nc\n", {"a"}},
      {"Ctrl-Z inside a line splits it", "ab\x1A" "cd\ne\n", {"ab", "cd", "e"}},
      {"empty file", "", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(rows_of(c.bytes), c.rows) << c.what;
}

TEST_F(HelpFileTest, TabsGoToMultiplesOfEightAndLongLinesAreCut) {
  EXPECT_EQ(rows_of("abcde\tX\n\tY\n"), (Rows{"abcde   X", "        Y"}));
  const Rows rows = rows_of(std::string(600, 'x') + "\nnext\n");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], std::string(512, 'x'));
  EXPECT_EQ(rows[1], "next");  // the rest of the long line is skipped, not a row of its own
}

TEST_F(HelpFileTest, FiveHundredLinesLoadAndTheFiveHundredFirstInstallsNothing) {
  kit::MemFile* mf = load(numbered_lines(500));
  ASSERT_NE(mf, nullptr);
  EXPECT_EQ(kit::mf_rows(mf), 500);
  EXPECT_EQ(kit::help_text(), mf);

  kit::kit_init(term);  // a fresh kit: no help text
  EXPECT_EQ(load(numbered_lines(501)), nullptr);
  EXPECT_EQ(kit::help_text(), nullptr);
}

TEST_F(HelpFileTest, ErrorsGoToTheErrorHook) {
  std::vector<std::pair<std::string, int>> errors;
  kit::kit_error_hook([&](const std::string& op, int e) { errors.emplace_back(op, e); });
  EXPECT_EQ(kit::mf_load("/nonexistent/help.hlp", 500), nullptr);
  EXPECT_EQ(load(numbered_lines(501)), nullptr);
  kit::MemFile* mf = load("*A\ntext\n");
  EXPECT_EQ(kit::mf_kwdset("*B", mf), 0);
  using E = std::pair<std::string, int>;
  EXPECT_EQ(errors, (std::vector<E>{{"mf_rd", kit::err_open}, {"mf_rd", kit::err_too_long},
                                    {"mf_kwdset", kit::err_no_keyword}}));
}

// A help file that is a FIFO (which would wait for a writer) or a directory
// cannot be opened, the error of a missing one.
TEST_F(HelpFileTest, ANameThatIsNoRegularFileCannotBeOpened) {
  std::vector<int> errors;
  kit::kit_error_hook([&](const std::string&, int e) { errors.push_back(e); });
  special_files::SpecialFiles special;
  ASSERT_TRUE(special.made());
  for (const std::string& path : special.all()) EXPECT_EQ(kit::mf_load(path, 500), nullptr) << path;
  EXPECT_EQ(errors, std::vector<int>(special.all().size(), kit::err_open));
}

TEST_F(HelpFileTest, KeywordRowsMatchWholeAndExactly) {
  kit::MemFile* mf = load(
      "before any topic\n"
      "*MUTA \n"
      "trailing blank\n"
      "*muta\n"
      "lower case\n"
      "*MUTA\n"
      "first\n"
      "\n"
      "*MUTA\n"
      "second\n"
      "*EMPTY\n"
      "*LAST\n"
      "runs\n"
      "to the end\n");
  ASSERT_NE(mf, nullptr);
  EXPECT_EQ(topic(mf, "*MUTA"), (Rows{"first", ""}));  // the first of two equal keywords
  EXPECT_EQ(topic(mf, "*MUTA "), (Rows{"trailing blank"}));
  EXPECT_EQ(topic(mf, "*muta"), (Rows{"lower case"}));
  EXPECT_EQ(topic(mf, "*MUT"), Rows{});
  EXPECT_EQ(kit::mf_kwdset("*EMPTY", mf), 1);
  EXPECT_EQ(kit::mf_topic_rows(mf), 0);
  EXPECT_EQ(topic(mf, "*LAST"), (Rows{"runs", "to the end"}));
}

TEST_F(HelpFileTest, ANullKeywordOrANewReadRemovesTheLimit) {
  const std::string path = own_file("help.hlp", "*A\none\n*B\ntwo\n");
  kit::MemFile* mf = kit::mf_load(path, 500);
  ASSERT_EQ(kit::mf_kwdset("*B", mf), 1);
  EXPECT_EQ(kit::mf_kwdset("*MISSING", mf), 0);
  EXPECT_EQ(kit::mf_topic_first(mf), 3);  // a failed search keeps the limit
  EXPECT_EQ(kit::mf_kwdset(nullptr, mf), 1);
  EXPECT_EQ(kit::mf_topic_first(mf), 0);
  EXPECT_EQ(kit::mf_topic_rows(mf), 4);
  kit::mf_kwdset("*B", mf);
  EXPECT_EQ(kit::mf_rd(path, mf), 1);
  EXPECT_EQ(kit::mf_topic_rows(mf), 4);
}

}  // namespace
