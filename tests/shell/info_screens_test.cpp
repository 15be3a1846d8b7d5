// The about screen and the settings screen.
#include <gtest/gtest.h>

#include "config/settings.h"
#include "platform/keycodes.h"
#include "shell/app.h"
#include "shell/info_screens.h"
#include "shell_screen_fixture.h"
#include "texts/messages.h"
#include "ui/program_state.h"
#include "ui/status.h"

namespace {

class InfoScreens : public shell_test::ShellScreenTest {
 protected:
  // The screen as it is while the screen waits for the key after `keys`.
  void open(int (*screen)(), std::initializer_list<int> keys) {
    // The fed keys are used up first; the next wait for a key then throws, which unwinds out of
    // the screen and leaves its drawing in place for the checks. A screen that returns by itself
    // also ends up here, with its result dropped.
    term.feed(keys);
    try {
      screen();
    } catch (const std::runtime_error&) {
    }
  }
  std::string settings_row(int r) { return kit_test::text_plane(6 + r, 3, 1, 74); }
};

TEST_F(InfoScreens, AboutScreenListsTheSubprogramsAndIgnoresEnter) {
  open(shell::about_screen, {key::enter, 'x'});
  EXPECT_EQ(kit_test::text_plane(4, 1, 1, 41), "This program consists of 11 subprograms :");
  EXPECT_EQ(kit_test::text_plane(6, 1, 1, 59), "MUTA         : Replace the search string with a new string.");
  EXPECT_EQ(kit_test::text_plane(16, 1, 1, 46), "UNSCRAMBLE   : Unscramble files with password.");
  // The fixture starts help_context at 0, so the 4 comes from the open screen; after Esc the next
  // test finds 1.
  EXPECT_EQ(ui::help_context, 4);
}

TEST_F(InfoScreens, AboutScreenLeavesWithEscOnly) {
  term.feed({key::enter, key::esc});
  EXPECT_EQ(shell::about_screen(), -1);
  EXPECT_EQ(ui::help_context, 1);
}

TEST_F(InfoScreens, SettingsScreenShowsEveryRow) {
  settings::Settings& s = settings::current();
  s.caseflag = 1;
  s.tab_width = 8;
  s.scrfilprt = 2;
  s.formatprint = 0;
  s.sound = 1;
  open(shell::settings_screen, {});
  using texts::Group;
  for (int r = 0; r < 16; ++r)
    EXPECT_EQ(kit_test::text_plane(6 + r, 4, 1, static_cast<int>(texts::msg(Group::settings_display, r).size())),
              texts::msg(Group::settings_display, r));
  // Values are compared with their padding: a tab width of 8 stands right-aligned in three
  // columns, and the destination fills seven.
  const char* values[16] = {"*.*", "OFF", ".", "  8", "C:\\TEXMILL.PRT", "TMP", "C:\\", "255",
                            "NO ", "NO ", "FILE   ", "OFF", "OFF", "NO ", "YES", "OFF"};
  for (int r = 0; r < 16; ++r)
    EXPECT_EQ(kit_test::text_plane(6 + r, 32, 1, static_cast<int>(std::string(values[r]).size())), values[r])
        << "row " << r;
  // 0x2F is the colour the fixture gives palette entry 10. Each further check takes the last
  // column of a field, so 32 + 11 shows the band reaching past the three characters of "*.*".
  EXPECT_EQ(attr_at(6, 32), 0x2F);
  EXPECT_EQ(attr_at(6, 32 + 11), 0x2F);   // FILE_SPEC coloured over 12 columns
  EXPECT_EQ(attr_at(10, 32 + 39), 0x2F);  // OUTPUT_FILE over 40
  EXPECT_EQ(attr_at(12, 32 + 43), 0x2F);  // DIRECTORY over 44
  EXPECT_EQ(attr_at(7, 6), 0x70);         // labels in entry 28
}

TEST_F(InfoScreens, SettingsScreenShowsNothingForAnUnknownDestination) {
  // At 0 no destination name applies, so the seven columns on row 16 (6 + 10, where FILE stands
  // above) must be blank.
  settings::current().scrfilprt = 0;
  open(shell::settings_screen, {});
  EXPECT_EQ(kit_test::text_plane(16, 32, 1, 7), "       ");
}

}  // namespace
