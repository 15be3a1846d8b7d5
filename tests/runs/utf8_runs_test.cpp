// Text beyond ASCII typed into the run forms: FGREP finds the UTF-8 of the
// files, MUTA writes valid UTF-8, and the report shows it by width.
#include <algorithm>
#include <string>
#include <vector>

#include "config/settings.h"
#include "platform/keycodes.h"
#include "run_fixture.h"
#include "runs/run.h"
#include "runs/run_forms.h"

namespace runs_test {
namespace {

const std::string dashes(78, '-');
const std::string lines_file =
    "Andr\u00E9 wrote it\nplain line\nStra\u00DFe\n\u65E5\u672C\u8A9E text\nANDR\u00C9 shouts\n";

class Utf8RunTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    textproc::run_answers().fgrep_text1 = textproc::run_answers().fgrep_text2 = textproc::run_answers().fgrep_text3 = "";
    textproc::run_answers().search_text = textproc::run_answers().replace_text = "";
    textproc::run_answers().fgrep_op1 = textproc::run_answers().fgrep_op2 = 0;  // OR: the empty strings do not count
    textproc::run_answers().fgrep_group = 0;
  }
  settings::Settings& s = settings::current();
};

TEST_F(Utf8RunTest, FgrepFindsWhatIsTyped) {
  struct Case {
    std::vector<int> typed;
    int caseflag;
    std::vector<std::string> found;
  } cases[] = {
      {{0xE9}, 0, {"    1 : Andr\u00E9 wrote it"}},
      {{0xDF}, 0, {"    3 : Stra\u00DFe"}},
      {{0x65E5, 0x672C}, 0, {"    4 : \u65E5\u672C\u8A9E text"}},
      // Only A-Z and a-z fold: "andré" finds ANDRÉ's ASCII part, never its É.
      {{'a', 'n', 'd', 'r', 0xE9}, 1, {"    1 : Andr\u00E9 wrote it"}},
      {{0xC9}, 1, {"    5 : ANDR\u00C9 shouts"}},
  };
  make_file("a.txt", lines_file);
  select({"a.txt"});
  for (const Case& c : cases) {
    s.caseflag = static_cast<std::int16_t>(c.caseflag);
    std::vector<int> keys = c.typed;
    keys.push_back(key::enter);
    at_waits({keys, {key::space}});
    textproc::run_batch(0);
    std::vector<std::string> rows = result_image_rows();
    ASSERT_GE(rows.size(), 9u);  // heading, strings, expression, file name, lines, dashes
    const std::vector<std::string> found(rows.begin() + 8, rows.end() - 1);
    EXPECT_EQ(found, c.found) << rows[2];
    textproc::run_answers().fgrep_text1.clear();
  }
  EXPECT_EQ(read_file("a.txt"), lines_file);
}

TEST_F(Utf8RunTest, MutaWritesTheTypedCharactersAsUtf8) {
  make_file("a.txt", lines_file);
  select({"a.txt"});
  // é -> 日本ß; in the report the wide characters take two cells each.
  at_waits({{0xE9, key::down, 0x65E5, 0x672C, 0xDF, key::enter}, {key::space}});
  textproc::run_batch(3);
  EXPECT_EQ(read_file("a.txt"), "Andr\u65E5\u672C\u00DF wrote it\nplain line\nStra\u00DFe\n"
                                "\u65E5\u672C\u8A9E text\nANDR\u00C9 shouts\n");
  EXPECT_EQ(textproc::run_answers().search_text, "\u00E9");
  EXPECT_EQ(textproc::run_answers().replace_text, "\u65E5\u672C\u00DF");
  const std::vector<std::string> rows = result_image_rows();
  EXPECT_NE(std::find(rows.begin(), rows.end(), "    1 : Andr\u65E5\u672C\u00DF wrote it"), rows.end());
}

}  // namespace
}  // namespace runs_test
