// What the configuration routines ask of the screen: notices, errors, the
// output check mark, the pick lists and the beeps.
#include "config_fixture.h"

namespace settings_test {
namespace {

// The tones expected once the defaults are back; silent is what a sound setting of 1 must give.
const settings::BeepTones audible{{{500, 30}, {100, 10}, {0, 0}}};
const settings::BeepTones silent{};

bool same(const settings::BeepTones& a, const settings::BeepTones& b) {
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].frequency_hz != b[i].frequency_hz || a[i].duration_cs != b[i].duration_cs) return false;
  return true;
}

TEST_F(ConfigTest, RestoreDefaultsResetsTheScreenAndShowsItsNotice) {
  // The values are moved off their defaults first, so that the rows, mark and tones logged below
  // show a real reset.
  auto& s = settings::current();
  s.scrfilprt = 2;
  s.pageheader = 4;
  s.printerport = 3;
  s.sound = 1;
  s.header_text = "kept";
  EXPECT_EQ(settings::restore_defaults(true), 0);
  EXPECT_EQ(log.marks, std::vector<int>{1});
  EXPECT_EQ(log.header_rows, std::vector<int>{0});
  EXPECT_EQ(log.port_rows, std::vector<int>{0});
  EXPECT_EQ(s.header_choice_text, header_label(0));
  EXPECT_EQ(s.printer_device, "LPT1");
  // The header text is the user's own and survives the reset, while the label of the chosen header
  // goes back to row 0.
  EXPECT_EQ(s.header_text, "kept");
  ASSERT_EQ(log.tones.size(), 1u);
  EXPECT_TRUE(same(log.tones[0], audible));
  EXPECT_EQ(log.notices, std::vector<int>{settings::notice_defaults});
}

TEST_F(ConfigTest, RestoreDefaultsResetsEveryStoredSetting) {
  settings::Settings& s = settings::current();
  set_non_defaults(s);
  settings::restore_defaults(false);
  const std::string text = settings::config_text(s);
  // The comparison starts after the title line, which is not part of default_lines.
  EXPECT_EQ(text.substr(text.find("\r\n") + 2), default_lines);
  // The argument false suppresses the notice but not the reset itself.
  EXPECT_TRUE(log.notices.empty());
}

TEST_F(ConfigTest, LoadSetsMarkPickListsAndBeepsFromTheFile) {
  write_config("SCRFILPRT=2\r\nPAGEHEADER=4\r\nPRINTERPORT=2\r\nSOUND=1\r\n");
  settings::load_config();
  const auto& s = settings::current();
  // Calling back() on an empty vector is undefined, so the test stops here if no mark was set.
  // Only the last entry counts, because a load may first show the defaults and then the values of
  // the file.
  ASSERT_FALSE(log.marks.empty());
  EXPECT_EQ(log.marks.back(), 2);
  EXPECT_EQ(log.header_rows.back(), 4);
  EXPECT_EQ(log.port_rows.back(), 2);
  EXPECT_EQ(s.header_choice_text, header_label(4));
  EXPECT_EQ(s.printer_device, "COM1");
  ASSERT_FALSE(log.tones.empty());
  EXPECT_TRUE(same(log.tones.back(), silent));
  EXPECT_EQ(log.notices, std::vector<int>{settings::notice_loaded});
  EXPECT_TRUE(log.errors.empty());
  EXPECT_EQ(log.starting_up_cleared, 1);
}

TEST_F(ConfigTest, MissingFileGivesDefaultsWithoutANotice) {
  // A value other than the default 255 shows that the load itself resets the settings.
  settings::current().linelength = 80;
  settings::load_config();
  EXPECT_EQ(settings::current().linelength, 255);
  EXPECT_TRUE(log.notices.empty());
  EXPECT_TRUE(log.errors.empty());
  EXPECT_EQ(log.marks.back(), 1);
  EXPECT_EQ(log.starting_up_cleared, 1);
  EXPECT_FALSE(fs::exists(cfg));  // loading never creates the file
}

TEST_F(ConfigTest, DirectoryInPlaceOfTheFileIsError5AndDefaults) {
  // On Linux a directory can be opened for reading and fails only when it is read, so a successful
  // open does not prove there is a file to load.
  fs::create_directory(cfg);
  settings::current().linelength = 80;
  settings::load_config();
  EXPECT_EQ(log.errors, std::vector<int>{5});
  EXPECT_TRUE(log.notices.empty());
  EXPECT_EQ(settings::current().linelength, 255);
  // The starting-up state is cleared after a failed load too, exactly once.
  EXPECT_EQ(log.starting_up_cleared, 1);
}

TEST_F(ConfigTest, UnreadableFileIsError5AndIsLeftAsItWas) {
  write_config("LINELENGTH=80\r\n");
  const std::string old = read_bytes(cfg);
  fs::permissions(cfg, fs::perms::none);
  {
    Unprivileged as_a_user(dir);
    // Root can read a file of mode 000; if the open works, the load would too, and the test stops.
    ASSERT_FALSE(std::ifstream(cfg));
    settings::load_config();
  }
  EXPECT_EQ(log.errors, std::vector<int>{5});
  EXPECT_EQ(settings::current().linelength, 255);
  // Read permission has to come back before the test can compare the bytes itself.
  fs::permissions(cfg, fs::perms::owner_read);
  EXPECT_EQ(read_bytes(cfg), old);
}

TEST_F(ConfigTest, SoundOutsideBothChoicesLeavesTheBeepsAlone) {
  settings::current().sound = 2;
  settings::apply_sound();
  EXPECT_TRUE(log.tones.empty());
  // A valid choice does reach the hook, so the empty log above means that the value 2 was skipped.
  settings::current().sound = 1;
  settings::apply_sound();
  ASSERT_EQ(log.tones.size(), 1u);
  EXPECT_TRUE(same(log.tones[0], silent));
}

TEST_F(ConfigTest, PickListLabelsAreCutToTheirFields) {
  // Forty characters are cut to 26, and "LPT1:extra" comes out as "LPT1".
  settings::config_hooks().header_label = [](int) { return std::string(40, 'h'); };
  settings::config_hooks().port_label = [](int) { return std::string("LPT1:extra"); };
  settings::restore_defaults(false);
  EXPECT_EQ(settings::current().header_choice_text, std::string(26, 'h'));
  EXPECT_EQ(settings::current().printer_device, "LPT1");
}

TEST_F(ConfigTest, ClearedHooksAreSkipped) {
  settings::config_hooks() = settings::ConfigHooks{};
  // Set to null by hand, so that the test holds whatever a fresh ConfigHooks puts there.
  settings::config_hooks().show_notice = nullptr;
  settings::config_hooks().header_label = nullptr;
  settings::restore_defaults(true);
  settings::save_config();
  settings::load_config();
  EXPECT_EQ(settings::current().header_choice_text, "");
}

}  // namespace
}  // namespace settings_test
