// The status line, the error window, notices, lock indicators and the clock.
#include <gtest/gtest.h>

#include "config/settings.h"
#include "kit/window.h"
#include "platform/keycodes.h"
#include "runs/run.h"
#include "shell/app.h"
#include "shell_screen_fixture.h"
#include "texts/messages.h"
#include "ui/program_state.h"
#include "ui/screen_objects.h"
#include "ui/status.h"

namespace {

using texts::Group;
using texts::msg;

// Puts up the windows behind rows 24 and 0, which these tests read back. The base set-up runs
// first, before the screen objects are used.
class Status : public shell_test::ShellScreenTest {
 protected:
  void SetUp() override {
    ShellScreenTest::SetUp();
    kit::win_up(ui::objects().status_line);
    kit::win_up(ui::objects().top_line);
  }
};

// One call of show_status: the mode given, the help context it must set and the index of the
// status_line message it must show.
struct ModeCase {
  int mode, context;
  int message;  // -1: the line stays empty
};

class StatusModes : public Status, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(StatusModes, TextAndHelpContext) {
  const ModeCase& c = GetParam();
  // No case expects 99, so a mode that fails to set the context is caught even where 0 is
  // expected.
  ui::help_context = 99;
  ui::show_status(c.mode);
  EXPECT_EQ(ui::help_context, c.context);
  std::string expected = c.message < 0 ? "" : msg(Group::status_line, c.message);
  // Mode 1 alone shows two messages, number 0 with number 1 straight after it.
  if (c.mode == 1) expected += msg(Group::status_line, 1);
  // Padding to the full 80 columns also checks that nothing else stands on the row; for message -1
  // the whole row must be blank.
  expected.resize(80, ' ');
  EXPECT_EQ(row_text(24), expected);
  EXPECT_EQ(attr_at(24, 0), 0x3F);
}

// Mode, context and message do not run in step: mode 2 has context 3, mode 3 has context 2. Modes
// 0 and 12 stand for those without a text, which blank the line and set context 0.
INSTANTIATE_TEST_SUITE_P(AllModes, StatusModes,
                         ::testing::Values(ModeCase{1, 1, 0}, ModeCase{2, 3, 2}, ModeCase{3, 2, 3},
                                           ModeCase{4, 4, 4}, ModeCase{5, 0, 5}, ModeCase{6, 0, 6},
                                           ModeCase{7, 0, 7}, ModeCase{8, 5, 8}, ModeCase{9, 6, 9},
                                           ModeCase{0, 0, -1}, ModeCase{12, 0, -1}),
                         [](const auto& param_info) { return "mode" + std::to_string(param_info.param.mode); });

TEST_F(Status, ErrorWindowShowsMessageBeepsAndWaitsForAKey) {
  std::string before = kit_test::text_plane(0, 0, 25, 80);
  // The key is queued beforehand because show_error() returns only after it has read one.
  term.feed(key::enter);
  // Tones are compared as a difference, so any sounded before this point do not matter.
  int tones = term.tones();
  ui::show_error(6);
  EXPECT_EQ(term.tones(), tones + 1);
  EXPECT_EQ(term.last_tone_hz(), 500);
  // Gone again, with what was beneath it.
  EXPECT_EQ(kit_test::text_plane(0, 0, 25, 80), before);
}

// During a run the status line said "Working... Esc Abort the run" while
// the error window waited; it names the window's keys, then comes back.
TEST_F(Status, WhileTheErrorWindowWaitsTheStatusLineShowsItsKeys) {
  // Mode 6 also sets help context 0, which must still hold after the window has gone.
  ui::show_status(6);
  const std::string working = kit_test::text_plane(24, 0, 1, 80);
  term.feed(key::esc);
  ui::show_error(6);
  std::string keys = msg(Group::further, 0);
  // An empty message would turn the expected row into 80 blanks, and the test would no longer show
  // that the keys are named.
  ASSERT_FALSE(keys.empty());
  keys.resize(80, ' ');
  // Two screens are compared. The terminal still holds the last frame flushed to it, with the
  // window's keys; the kit's own screen already has the old line back.
  EXPECT_EQ(kit_test::term_text_plane(term, 24, 0, 1, 80), keys);  // the frame it waited on
  EXPECT_EQ(kit_test::text_plane(24, 0, 1, 80), working);
  EXPECT_EQ(attr_at(24, 0), 0x3F);
  EXPECT_EQ(ui::help_context, 0);
}

TEST_F(Status, ErrorWindowDrawsCentredTextInRedOnBlack) {
  // Drawn directly instead of through show_error(), so no key is needed and the window stays up to
  // be examined.
  kit::Window* w = ui::objects().error_window;
  kit::win_up(w);
  kit::win_puts_centred(w, 0, msg(Group::error_message, 5), 6);
  std::string text = msg(Group::error_message, 5);
  // The inside of the window is columns 14 to 61 of row 12. A text of 20 characters starts at 14 +
  // (48 - 20) / 2 = 28.
  int start = 14 + (48 - static_cast<int>(text.size())) / 2;
  EXPECT_EQ(kit_test::text_plane(12, start, 1, static_cast<int>(text.size())), text);
  EXPECT_EQ(attr_at(12, start), 0x04);
  EXPECT_EQ(kit::screen_cell(11, 13).ch, U'\u2554');  // double border
  for (auto [row, col] : {std::pair{11, 13}, {13, 62}, {12, 13}, {12, 62}})
    EXPECT_EQ(attr_at(row, col), 0x04) << "frame at " << row << "," << col;  // in red on black too
}

// Codes of the system's own (66 and 67) take the texts of the nearest
// DOS ones; anything else unknown is the last text, "Unknown device error".
TEST_F(Status, CriticalErrorCodesChooseTheirText) {
  // Builds the whole inner row, so leftovers beside the text fail too. With an odd remainder the
  // extra blank falls on the right: 21 characters get 13 blanks before and 14 after.
  const auto shown = [this](int text) {
    const std::string& t = msg(Group::critical_error, text);
    std::string expected(48, ' ');
    expected.replace((48 - t.size()) / 2, t.size(), t);
    return kit_test::term_text_plane(term, 12, 14, 1, 48) == expected;
  };
  // Pairs of code and text index. 65 and -1 probe the values just outside the known ones; both
  // must give text 13.
  const std::pair<int, int> cases[] = {{0, 0}, {2, 2}, {12, 12}, {66, 11}, {67, 12},
                                       {13, 13}, {65, 13}, {-1, 13}};
  for (auto [code, text] : cases) {
    // The handler waits for a key each time, so each code needs its own Esc.
    term.feed(key::esc);
    shell::critical_error_handler(code);
    EXPECT_TRUE(shown(text)) << "code " << code << " showed "
                             << kit_test::term_text_plane(term, 12, 14, 1, 48);
  }
}

// The windows are made once and shown again for every message: a shorter
// message must not stand on the rest of the longer one shown before it.
TEST_F(Status, AShorterMessageLeavesNothingOfTheOneBefore) {
  const auto shown_row = [this](int row, int col, int cols, const std::string& text) {
    std::string expected(static_cast<std::size_t>(cols), ' ');
    expected.replace(static_cast<std::size_t>((cols - static_cast<int>(text.size())) / 2), text.size(), text);
    EXPECT_EQ(kit_test::term_text_plane(term, row, col, 1, cols), expected);
  };
  // One Esc for each of the two errors and one for the critical error. The notices need none, as
  // they wait on the clock.
  term.feed({key::esc, key::esc, key::esc});
  ui::show_error(8);
  ui::show_error(1);  // the terminal keeps the last frame drawn while it waited
  // show_error() counts from 1 and the message group from 0, so error 1 shows message 0.
  shown_row(12, 14, 48, msg(Group::error_message, 0));
  // A critical error shares the window.
  shell::critical_error_handler(2);
  shown_row(12, 14, 48, msg(Group::critical_error, 2));

  ui::show_notice(0);
  ui::show_notice(2);
  // The inside of the notice box is 26 columns wide, starting at column 25.
  shown_row(12, 25, 26, msg(Group::description, 43));
}

TEST_F(Status, ErrorBeepIsSilentWithSoundOff) {
  // The value 1 means sound off. The window still waits, so a key is needed all the same.
  settings::current().sound = 1;
  term.feed(key::esc);
  int tones = term.tones();
  ui::show_error(1);
  EXPECT_EQ(term.tones(), tones);
}

TEST_F(Status, NoticeIsSilentWhileStartingUp) {
  // While this is set the notice must not wait at all. The second call, with it cleared, sleeps
  // 2000 ms on the test clock and so shows that the first zero means something.
  ui::starting_up = 1;
  ui::show_notice(1);
  EXPECT_EQ(clock.slept_ms, 0);
  ui::starting_up = 0;
  ui::show_notice(1);
  EXPECT_EQ(clock.slept_ms, 2000);
}

TEST_F(Status, NoticeShowsItsDescriptionCentredWhileItWaits) {
  kit::Window* w = ui::objects().notice_box;
  kit::win_up(w);
  kit::win_puts_centred(w, 0, msg(Group::description, 43), 10);
  EXPECT_NE(row_text(12).find(msg(Group::description, 43)), std::string::npos);
  // Taking the window down must bring back the row beneath it, so the text may not be found any
  // more.
  kit::win_dn(w);
  EXPECT_EQ(row_text(12).find(msg(Group::description, 43)), std::string::npos);
}

struct LockCase {
  bool caps, num, scroll;
};

class LockIndicators : public Status, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockIndicators, OnInAttribute24OffAsBlanks) {
  const LockCase& c = GetParam();
  // The order here is caps, num, scroll; on the screen it is NL, CL, SL, at columns 63, 66 and 69.
  term.lock_state = {c.caps, c.num, c.scroll};
  ui::refresh_lock_indicators();
  struct {
    int col;
    const char* text;
    bool on;
  } marks[] = {{66, "CL", c.caps}, {63, "NL", c.num}, {69, "SL", c.scroll}};
  for (auto& m : marks) {
    EXPECT_EQ(kit_test::text_plane(0, m.col, 1, 2), m.on ? m.text : "  ") << m.text;
    // A lock that is off still has its cells checked: two blanks in 0x1F, so no red patch may
    // remain.
    EXPECT_EQ(attr_at(0, m.col), m.on ? 0x4F : 0x1F) << m.text;
  }
}

INSTANTIATE_TEST_SUITE_P(States, LockIndicators,
                         ::testing::Values(LockCase{true, false, false}, LockCase{false, true, true},
                                           LockCase{false, false, false}, LockCase{true, true, true}),
                         [](const auto& param_info) {
                           const LockCase& c = param_info.param;
                           // Joins the locks that are on, such as "NumScroll"; "None" stands in
                           // because a test name may not be empty.
                           return std::string(c.caps ? "Caps" : "") + (c.num ? "Num" : "") +
                                  (c.scroll ? "Scroll" : "") + (c.caps || c.num || c.scroll ? "" : "None");
                         });

TEST_F(Status, ClockTicksOnlyOutsideRuns) {
  ui::clock_hook(1);
  EXPECT_EQ(kit_test::text_plane(0, 72, 1, 8), "09:05:07");
  EXPECT_EQ(attr_at(0, 72), 0x1F);
  // A changed second would make a new drawing visible as 09:05:09. The area is blanked before the
  // hook is called, so blanks afterwards mean that it drew nothing during the run.
  clock.time.second = 9;
  ui::run_active = 1;
  ui::blank_clock_area();
  ui::clock_hook(1);
  EXPECT_EQ(kit_test::text_plane(0, 72, 1, 8), "        ");
}

TEST_F(Status, PagePauseWaitsForAnyKeyAndRemovesTheClock) {
  ui::run_active = 1;
  // Esc serves as the "any key" here. The pause must return with the run still active and columns
  // 72 to 79 blank.
  term.feed(key::esc);
  ui::page_pause();
  EXPECT_EQ(ui::run_active, 1);
  EXPECT_EQ(kit_test::text_plane(0, 72, 1, 8), "        ");
  EXPECT_EQ(term.last_tone_hz(), 1300);
}

}  // namespace
