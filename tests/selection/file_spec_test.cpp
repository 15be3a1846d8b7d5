// F2 in the file list: checking and completing the typed pattern.
#include "selection/file_spec.h"

#include <cctype>
#include <string>
#include <vector>

#include "config/settings.h"
#include "kit/choice_list.h"
#include "kit/screen.h"
#include "platform/keycodes.h"
#include "selection/selection.h"
#include "selection_fixture.h"

namespace selection_test {
namespace {

using Rows = std::vector<std::string>;

struct SpecCase {
  std::string typed;  // upper-cased, as the form leaves it
  int error;
  std::string pattern;  // the completed pattern when accepted
};

class FileSpecCheck : public ::testing::TestWithParam<SpecCase> {};

TEST_P(FileSpecCheck, RefusesOrCompletes) {
  const SpecCase& c = GetParam();
  EXPECT_EQ(selection::detail::file_spec_error(c.typed), c.error) << c.typed;
  if (c.error == 0) {
    EXPECT_EQ(selection::detail::completed_file_spec(c.typed), c.pattern) << c.typed;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileSpecCheck,
    ::testing::Values(SpecCase{"TXT", 0, "TXT."}, SpecCase{".TXT", 0, "*.TXT"},
                      SpecCase{"*.*", 0, "*.*"}, SpecCase{"A?C.D*", 0, "A?C.D*"},
                      SpecCase{"NOTES.", 0, "NOTES."}, SpecCase{"  *.DOC  ", 0, "*.DOC"},
                      SpecCase{"\\DOS\\*.*", 2, ""}, SpecCase{"SUB\\*.TXT", 2, ""},
                      SpecCase{"..", 2, ""}, SpecCase{"A:\\*.TXT", 2, ""}, SpecCase{"", 3, ""},
                      SpecCase{"   ", 3, ""}, SpecCase{"A:", 3, ""}, SpecCase{"A:*.TXT", 4, ""}));

class FileSpecForm : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    make_dir("sub");
    for (const char* f : {"a.txt", "b.doc", "TXT", "txt.bak"}) make_file(f);
  }
  void clear_field() {
    for (int i = 0; i < 13; ++i) term.feed({key::del});
  }
};

struct AcceptedCase {
  const char* typed;
  const char* pattern;  // the setting, completed
  const char* shown;  // the one file the list shows besides [sub]
};

class FileSpecAccepted : public FileSpecForm, public ::testing::WithParamInterface<AcceptedCase> {};

TEST_P(FileSpecAccepted, IsCompletedStoredAndListed) {
  term.feed({key::down, key::f2});
  clear_field();
  term.feed_text(GetParam().typed);
  term.feed({key::enter, key::esc});
  selection::select_files();
  EXPECT_EQ(settings::current().file_spec, GetParam().pattern);
  EXPECT_EQ(file_rows(), (Rows{"*FILES", dir_row("sub"), unmarked(GetParam().shown)}));
  EXPECT_TRUE(seen("Files:"));
  EXPECT_TRUE(seen(status_text(3)));
}

// A name alone gets an empty extension; an extension alone matches every name.
INSTANTIATE_TEST_SUITE_P(Cases, FileSpecAccepted,
                         ::testing::Values(AcceptedCase{"txt", "TXT.", "TXT"},
                                           AcceptedCase{".txt", "*.TXT", "a.txt"}));

TEST_F(FileSpecForm, AfterAChangeTheListStartsAgainAtItsFirstRow) {
  // Down to a.txt, F2, accept *.* unchanged, Ins: the first row is [sub],
  // so nothing is marked unless the list failed to start again.
  term.feed({key::down, key::f2, key::enter, key::ins, key::esc});
  selection::select_files();
  for (const std::string& row : file_rows())
    EXPECT_NE(row[0], static_cast<char>(selection::mark_char));
}

struct RefusedCase {
  const char* typed;
  int error;
};

class FileSpecRefused : public FileSpecForm, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(FileSpecRefused, ShowsTheErrorAndKeepsTheFormWithTheTextUpperCased) {
  selection::rebuild_file_list("*.*");
  const Rows before = file_rows();
  term.feed({key::f2});
  clear_field();
  term.feed_text(GetParam().typed);
  term.feed({key::enter});
  term.feed({key::enter});  // closes the error window; the form is processed again
  term.feed({key::esc, key::esc});
  selection::select_files();
  std::string upper = GetParam().typed;
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  while (!upper.empty() && upper.back() == ' ') upper.pop_back();

  std::size_t error_at = 0;
  while (error_at < screens.size() &&
         screens[error_at].find(error_text(GetParam().error)) == std::string::npos)
    ++error_at;
  ASSERT_LT(error_at, screens.size()) << "no error window";
  ASSERT_LT(error_at + 1, screens.size());
  const std::string& again = screens[error_at + 1];  // the form, processed again
  EXPECT_NE(again.find("Files:"), std::string::npos) << again;
  EXPECT_NE(again.find(upper), std::string::npos) << again;
  EXPECT_EQ(again.find(error_text(GetParam().error)), std::string::npos) << again;
  // Esc in the form: the list is not rebuilt; the refused text stays in the setting.
  EXPECT_EQ(file_rows(), before);
  EXPECT_EQ(settings::current().file_spec, upper);
}

INSTANTIATE_TEST_SUITE_P(Cases, FileSpecRefused,
                         ::testing::Values(RefusedCase{"a:*.txt", 4}, RefusedCase{"\\dos\\*.*", 2},
                                           RefusedCase{" ", 3}));

}  // namespace
}  // namespace selection_test
