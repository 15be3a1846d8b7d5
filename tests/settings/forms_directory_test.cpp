// The directory form and the output-file item: a directory that cannot be
// made current gives error 1 and the question whether to create it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "config/settings.h"
#include "forms_fixture.h"
#include "kit/menu.h"
#include "platform/dos.h"
#include "platform/keycodes.h"
#include "settings/settings_forms.h"
#include "settings/settings_items.h"
#include "shell/menus.h"
#include "ui/menu_state.h"

namespace settings_test {
namespace {

using settings::current;

// The question as it stands on the screen: prompt 13 in the create-directory form.
const int question_row = 14, question_col = 17;

// Keys are queued before the form is called, because the call returns only when the form is done.
// The checks then work on the recorded waits, or on the settings and menus as the form left them.
class DirectoryForm : public FormsTest {
 protected:
  // Types a name over the field's start (the rest of it blanked) and Enter.
  void type_name(const std::string& name, int width) {
    // Home first, so typing begins at the field's first column. The padding wipes out what an
    // older, longer value would leave behind: c:\out in a field of 44 is sent as 6 characters and
    // 38 blanks. A name longer than the width would be cut.
    term.feed(key::home);
    std::string text = name;
    text.resize(static_cast<std::size_t>(width), ' ');
    term.feed_text(text);
    term.feed(key::enter);
  }
  // Counts appearances of the error window, not waits: only a change from absent to present adds
  // one. Waits showing it as yes, yes, no, yes give 2.
  int errors_shown() const {
    int n = 0;
    bool up = false;
    for (const Wait& w : waits) {
      const bool now_up = w.screen.find(error_text(1)) != std::string::npos;
      if (now_up && !up) ++n;
      up = now_up;
    }
    return n;
  }
  // The pointers lead into the recorded waits, so take them after the form has returned and
  // recording is over.
  std::vector<const Wait*> questions() const { return waits_showing(prompt(13)); }
  // Counts from 1 to match scrfilprt, where 2 is the file; 0 means no item is checked.
  static int checked_output_item() {
    for (int i = 0; i < 3; ++i)
      if (kit::mi_checked(kit::mn_item(ui::menus().output, i))) return i + 1;
    return 0;
  }
};

TEST_F(DirectoryForm, AnExistingDirectoryIsTakenWithoutAQuestion) {
  // Made in mixed case and typed in lower case: the name must still be found, and is stored in
  // upper case.
  make_dir("Out");
  const std::string before = cwd();
  type_name("c:\\out", 44);
  settings::edit_directory();
  EXPECT_EQ(current().directory, "C:\\OUT");
  EXPECT_EQ(errors_shown(), 0);
  EXPECT_TRUE(questions().empty());
  // Trying a directory means making it current, so the form has to go back to where it was.
  EXPECT_EQ(cwd(), before);
}

TEST_F(DirectoryForm, YesCreatesTheDirectoryAndEnterThenPasses) {
  type_name("c:\\new", 44);
  term.feed(key::enter);                 // the error window
  term.feed({key::space, key::enter});   // No -> Yes, accepted
  term.feed(key::enter);                 // the directory form again, now it passes
  settings::edit_directory();

  EXPECT_TRUE(exists("NEW"));
  EXPECT_EQ(current().directory, "C:\\NEW");
  EXPECT_EQ(errors_shown(), 1);
  ASSERT_EQ(questions().size(), 2u);  // before and after Space
  const Wait& q = *questions()[0];
  // The answer field starts right behind the prompt, hence the prompt's length is added to the
  // column. It is three wide to hold Yes, so No carries a blank.
  EXPECT_EQ(at(q, question_row, question_col + static_cast<int>(prompt(13).size()), 3), "No ");
  EXPECT_EQ(at(q, 24, 0, static_cast<int>(status_text(7).size())), status_text(7));
  // Back in the directory form, with the form's status line again.
  const Wait& again = last_wait();
  EXPECT_NE(again.screen.find(prompt(5) + "C:\\NEW"), std::string::npos);
  EXPECT_EQ(again.screen.find(prompt(13)), std::string::npos);
  EXPECT_EQ(at(again, 24, 0, static_cast<int>(status_text(3).size())), status_text(3));
  // The answer outlives the form and becomes the default of the next question.
  EXPECT_EQ(settings::create_dir_answer, 1);
}

TEST_F(DirectoryForm, NoKeepsTheNameWithoutCreatingIt) {
  type_name("c:\\missing", 44);
  // No third Enter is queued: after No the form must end by itself, without trying the name again.
  term.feed({key::enter, key::enter});  // the error window; No accepted
  settings::edit_directory();
  EXPECT_FALSE(exists("MISSING"));
  EXPECT_EQ(current().directory, "C:\\MISSING");
  EXPECT_EQ(errors_shown(), 1);
  EXPECT_EQ(now(8, 8, static_cast<int>(prompt(5).size())), std::string(prompt(5).size(), ' ')) << "the form is off the screen";
}

// Enter had already stored the name when the question came up, so Esc there can no longer undo it.
TEST_F(DirectoryForm, EscInTheQuestionEndsTheFormAndTheAcceptedNameStays) {
  type_name("c:\\missing", 44);
  term.feed({key::enter, key::esc});
  settings::edit_directory();
  EXPECT_FALSE(exists("MISSING"));
  EXPECT_EQ(current().directory, "C:\\MISSING");
}

// The typed x is dropped with the edit, but the old value is still put into upper case on the way
// out.
TEST_F(DirectoryForm, EscInTheFormStoresNothingButUpperCases) {
  current().directory = "c:\\keep";
  term.feed_text("x");
  term.feed(key::esc);
  settings::edit_directory();
  EXPECT_EQ(current().directory, "C:\\KEEP");
  EXPECT_EQ(errors_shown(), 0);
}

TEST_F(DirectoryForm, TheLastAnswerIsWhereTheNextQuestionOpens) {
  // With Yes preset, a plain Enter accepts it; no Space is needed as in the case that starts from
  // No.
  settings::create_dir_answer = 1;
  type_name("c:\\made", 44);
  term.feed({key::enter, key::enter});  // error; Yes as last time
  term.feed(key::enter);
  settings::edit_directory();
  EXPECT_TRUE(exists("MADE"));
  const Wait& q = *questions().at(0);
  EXPECT_EQ(at(q, question_row, question_col + static_cast<int>(prompt(13).size()), 3), "Yes");
}

TEST_F(DirectoryForm, ADirectoryOnAnotherDriveLeavesBothCurrentDirectories) {
  std::filesystem::create_directories(drive_e + "/sub");
  make_dir("here");
  ASSERT_TRUE(platform::dos::change_dir("\\here"));
  type_name("e:\\sub", 44);
  settings::edit_directory();
  EXPECT_EQ(errors_shown(), 0);
  EXPECT_EQ(cwd(), "C:\\here");
  // Drives count from 0 for A:, so 4 is E:, and an empty string is its root. The form must restore
  // the directory of the drive it tried as well as that of the current drive.
  EXPECT_EQ(platform::dos::current_dir(4), "");
}

TEST(ReportDirectory, DriveAndDirectoryOfTheOutputFile) {
  struct Case {
    const char* file;
    const char* dir;
  };
  // The separator before the file name is dropped unless it is the root's own: C:\OUT\R.PRT gives
  // C:\OUT, but C:\TEXMILL.PRT keeps C:\. A name ending in a backslash has no file part, a drive
  // alone stays D:, and a bare name gives an empty string.
  const Case cases[] = {
      {"C:\\TEXMILL.PRT", "C:\\"},  {"C:\\OUT\\R.PRT", "C:\\OUT"}, {"\\R.PRT", "\\"},
      {"\\OUT\\R.PRT", "\\OUT"},    {"OUT\\R.PRT", "OUT"},         {"D:R.PRT", "D:"},
      {"R.PRT", ""},                {"C:\\A\\B\\", "C:\\A\\B"},    {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(settings::report_directory(c.file), c.dir) << c.file;
}

TEST_F(DirectoryForm, OutputFileInAnExistingDirectorySwitchesToTheFile) {
  make_dir("REP");
  type_name("c:\\rep\\out.prt", 40);
  settings::output_to_file();
  EXPECT_EQ(current().output_file, "C:\\REP\\OUT.PRT");
  EXPECT_EQ(current().scrfilprt, 2);
  EXPECT_EQ(checked_output_item(), 2);
  EXPECT_EQ(errors_shown(), 0);
}

// A bare name has an empty report directory, so there is nothing to try and no error to show.
TEST_F(DirectoryForm, OutputFileWithABareNameAsksNothing) {
  type_name("out.prt", 40);
  settings::output_to_file();
  EXPECT_EQ(current().output_file, "OUT.PRT");
  EXPECT_EQ(current().scrfilprt, 2);
  EXPECT_EQ(errors_shown(), 0);
}

TEST_F(DirectoryForm, OutputFileAnsweredNoStillSwitchesToTheFile) {
  type_name("c:\\nodir\\out.prt", 40);
  term.feed({key::enter, key::enter});  // error; No
  settings::output_to_file();
  EXPECT_FALSE(exists("NODIR"));
  EXPECT_EQ(errors_shown(), 1);
  EXPECT_EQ(current().scrfilprt, 2);
  EXPECT_EQ(checked_output_item(), 2);
  // The question serves the report file too: its message line says nothing
  // of the output directory of the transforms.
  ASSERT_EQ(questions().size(), 1u);
  // Row 23 is the message line, just above the status line on row 24.
  EXPECT_EQ(at(*questions()[0], 23, 0, 80), std::string(80, ' '));
}

TEST_F(DirectoryForm, OutputFileAnsweredYesCreatesTheDirectory) {
  type_name("c:\\newrep\\out.prt", 40);
  // In order: close the error window, turn No into Yes, accept it, and pass the output form, which
  // comes back once the directory exists.
  term.feed({key::enter, key::space, key::enter, key::enter});
  settings::output_to_file();
  EXPECT_TRUE(exists("NEWREP"));
  EXPECT_EQ(current().scrfilprt, 2);
}

TEST_F(DirectoryForm, EscLeavesTheDestinationAsItWas) {
  struct Case {
    const char* name;
    bool question;  // Esc in the question rather than in the form
  };
  // Both ways out start from destination 3, set in the settings and in the menu mark alike, so a
  // change to either one shows up.
  for (const Case c : {Case{"form", false}, Case{"question", true}}) {
    current().scrfilprt = 3;
    ui::set_output_mark(3);
    if (c.question) {
      type_name("c:\\nodir\\out.prt", 40);
      term.feed({key::enter, key::esc});
    } else {
      // No Enter here, so the form is left with the text still being edited; type_name in the
      // other branch sends its own Enter and gets as far as the question.
      term.feed_text("d:\\x");
      term.feed(key::esc);
    }
    settings::output_to_file();
    EXPECT_EQ(current().scrfilprt, 3) << c.name;
    EXPECT_EQ(checked_output_item(), 3) << c.name;
  }
}

}  // namespace
}  // namespace settings_test
