/*
 * Saves the settings through the real file system, then looks at the bytes written, the errors and
 * notices logged, and what lies beside the file. A good save logs notice_saved, a failed one error
 * 5 and no such notice. The round-trip tests save, go back to the defaults and load again, so that
 * a changed value can return only by way of the file. The failure tests also check that whatever
 * stood at the target is still there.
 */
#include "config_fixture.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>

namespace settings_test {
namespace {

TEST_F(ConfigTest, DefaultsAreWrittenByteForByte) {
  settings::save_config();
  const std::string file = read_bytes(cfg);
  // The title is checked by its opening words, the settings after it byte for byte, so the file is
  // split at the first CR LF; the +2 below steps over those two bytes.
  const auto title_end = file.find("\r\n");
  ASSERT_NE(title_end, std::string::npos);
  const std::string title = file.substr(0, title_end);
  EXPECT_EQ(title.rfind("TexMILL setup file  -  ", 0), 0u) << title;
  EXPECT_GT(title.size(), std::string("TexMILL setup file  -  ").size());  // the credit line
  // The split looked for CR LF, so a bare LF inside the title would otherwise go unnoticed.
  EXPECT_EQ(title.find('\n'), std::string::npos);
  EXPECT_EQ(file.substr(title_end + 2), default_lines);
  EXPECT_EQ(log.notices, std::vector<int>{settings::notice_saved});
  EXPECT_TRUE(log.errors.empty());
}

TEST_F(ConfigTest, NumberAndTextLines) {
  std::ostringstream out;
  EXPECT_TRUE(settings::write_number_line(out, "LEFTMARGIN=", -32768));
  EXPECT_TRUE(settings::write_number_line(out, "RIGHTMARGIN=", 192));
  // The blank after B belongs to the value and must not be trimmed; an empty value still gets its
  // key and line end.
  EXPECT_TRUE(settings::write_text_line(out, "EXTENTION=", "B "));
  EXPECT_TRUE(settings::write_text_line(out, "EXTENTION=", ""));
  EXPECT_EQ(out.str(), "LEFTMARGIN=-32768\r\nRIGHTMARGIN=192\r\nEXTENTION=B \r\nEXTENTION=\r\n");
}

TEST_F(ConfigTest, SaveThenLoadReproducesEveryStoredSetting) {
  settings::Settings& s = settings::current();
  set_non_defaults(s);
  // A copy, because s refers to the live settings that the reset below overwrites.
  const settings::Settings saved = s;
  settings::save_config();
  // Without this reset a load that did nothing would pass.
  settings::restore_defaults(false);
  settings::load_config();
  EXPECT_TRUE(log.errors.empty());
  EXPECT_EQ(settings::config_text(s), settings::config_text(saved));
  // Zero and the empty text are checked by name, since a loader could easily take them for missing
  // values and keep the default.
  EXPECT_EQ(s.pagenumbers, 0);
  EXPECT_EQ(s.extention, "");
}

// Texts the forms accept must come back as they were saved.
TEST_F(ConfigTest, SaveThenLoadGivesBackTheTextsTheFormsAccept) {
  struct Case {
    const char* what;
    // A pointer to member, so that one loop can set and read back a different field for each row.
    std::string settings::Settings::*field;
    std::string value;
  };
  const Case cases[] = {
      {"F2 pattern without an extension, 14 characters", &settings::Settings::file_spec,
       "QUARTERLY_REP."},
      {"a directory with a blank", &settings::Settings::directory, "C:\\MY DOCS"},
      {"a report file with blanks", &settings::Settings::output_file, "C:\\MY DOCS\\A B.PRT"},
      {"a value holding a later key", &settings::Settings::output_file, "C:\\DIRECTORY=\\R.PRT"},
      {"a value holding a number key", &settings::Settings::output_file, "C:\\SOUND=1.PRT"},
  };
  for (const Case& c : cases) {
    settings::restore_defaults(false);
    settings::Settings& s = settings::current();
    s.*(c.field) = c.value;
    const settings::Settings saved = s;
    settings::save_config();
    settings::restore_defaults(false);
    settings::load_config();
    EXPECT_EQ(s.*(c.field), c.value) << c.what;
    // Comparing the whole text catches side effects: C:\SOUND=1.PRT could come back intact in its
    // own field and still have changed the sound setting.
    EXPECT_EQ(settings::config_text(s), settings::config_text(saved)) << c.what;
  }
}

TEST_F(ConfigTest, SaveReplacesTheOldFileAndLeavesNothingBeside) {
  write_config("LINELENGTH=80\r\n");
  // Mode 0600 has to survive the save, or a file private to its owner could become readable by
  // others.
  fs::permissions(cfg, fs::perms::owner_read | fs::perms::owner_write);
  settings::save_config();
  EXPECT_EQ(read_bytes(cfg).substr(read_bytes(cfg).find("\r\n") + 2), default_lines);
  EXPECT_EQ(fs::status(cfg).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(strays().empty());
}

TEST_F(ConfigTest, SaveIntoAMissingDirectoryFailsVisibly) {
  const fs::path missing = dir / "gone" / "texmill.cfg";
  // With false as the second member the save may not create the directory; the last line of the
  // test checks that it did not.
  settings::set_config_location({missing.string(), false});
  settings::save_config();
  EXPECT_EQ(log.errors, std::vector<int>{5});
  EXPECT_TRUE(log.notices.empty());  // no "saved" after a failure
  EXPECT_FALSE(fs::exists(dir / "gone"));
}

TEST_F(ConfigTest, SaveCreatesThePerUserDirectoryWhenAsked) {
  // Two directory levels, xdg and texmill, have to be made here, not just the last one.
  const fs::path xdg = dir / "xdg" / "texmill" / "texmill.cfg";
  settings::set_config_location({xdg.string(), true});
  settings::save_config();
  EXPECT_TRUE(log.errors.empty());
  EXPECT_EQ(log.notices, std::vector<int>{settings::notice_saved});
  EXPECT_NE(read_bytes(xdg).find(default_lines), std::string::npos);
}

TEST_F(ConfigTest, FailedSaveIntoReadOnlyDirectoryKeepsTheOldFile) {
  write_config("LINELENGTH=80\r\n");
  const std::string old = read_bytes(cfg);
  // Without write permission on the directory no new name can be created in it, though the old
  // file can still be read.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  {
    Unprivileged as_a_user(dir);
    // Root is not bound by permission bits. If the probe can be created, the save would succeed
    // too, so the test stops here.
    ASSERT_FALSE(std::ofstream(dir / "probe"));
    settings::save_config();
  }
  EXPECT_EQ(log.errors, std::vector<int>{5});
  EXPECT_TRUE(log.notices.empty());
  EXPECT_EQ(read_bytes(cfg), old);
  EXPECT_TRUE(strays().empty());
}

// Renaming over a directory fails for every user, root included.
TEST_F(ConfigTest, FailedRenameKeepsWhatWasThereAndCleansUp) {
  fs::create_directory(cfg);
  // A file inside shows that the directory was neither emptied nor replaced.
  write_bytes(cfg / "keep", "kept");
  settings::save_config();
  EXPECT_EQ(log.errors, std::vector<int>{5});
  EXPECT_EQ(read_bytes(cfg / "keep"), "kept");
  EXPECT_TRUE(strays().empty());
}

// The file itself read-only in a directory the user may write: renaming a
// new file over it would get round its permissions.
TEST_F(ConfigTest, AFileTheUserMayNotWriteIsError5AndStays) {
  write_config("LINELENGTH=80\r\n");
  const std::string old = read_bytes(cfg);
  fs::permissions(cfg, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  {
    Unprivileged as_a_user(dir);
    settings::save_config();
  }
  EXPECT_EQ(log.errors, std::vector<int>{5});
  EXPECT_TRUE(log.notices.empty());
  EXPECT_EQ(read_bytes(cfg), old);
  EXPECT_TRUE(strays().empty());
}

// A link is followed to a regular file or a name not taken yet (the link
// stays a link); to a FIFO, device or directory it is error 5 and nothing
// changes (renaming over a device node destroys it).
TEST_F(ConfigTest, ALinkedFileIsFollowedOnlyToARegularFileOrAMissingName) {
  fs::create_directory(dir / "real");
  write_bytes(dir / "real/kept.cfg", "TexMILL setup file\r\nLINELENGTH=80\r\n");
  // Opening a FIFO for writing normally blocks until a reader comes, so a save that opened it
  // before looking at its type would hang the test.
  ASSERT_EQ(mkfifo((dir / "real/fifo").c_str(), 0600), 0);
  fs::create_directory(dir / "real/subdir");
  // Making a device node normally takes root's rights, so this case joins the table only if mknod
  // succeeded.
  const bool have_device = mknod((dir / "real/null").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
  struct Case {
    const char* target;  // below dir/real
    bool saved;
  };
  std::vector<Case> cases = {{"kept.cfg", true}, {"new.cfg", true}, {"fifo", false},
                             {"subdir", false}};
  if (have_device) cases.push_back({"null", false});
  for (const Case& c : cases) {
    log = HookLog{};
    // Removes the link of the previous round and not its target; create_symlink fails on a name
    // that is taken.
    fs::remove(cfg);
    fs::create_symlink(dir / "real" / c.target, cfg);
    // For new.cfg the type is not_found, which does no harm because the types are compared only
    // for targets that must be refused.
    const auto type_before = fs::symlink_status(dir / "real" / c.target).type();
    settings::save_config();
    EXPECT_TRUE(fs::is_symlink(cfg)) << c.target;
    if (c.saved) {
      EXPECT_TRUE(log.errors.empty()) << c.target;
      EXPECT_NE(read_bytes(dir / "real" / c.target).find(default_lines), std::string::npos) << c.target;
    } else {
      EXPECT_EQ(log.errors, std::vector<int>{5}) << c.target;
      EXPECT_EQ(fs::symlink_status(dir / "real" / c.target).type(), type_before) << c.target;
    }
  }
  std::vector<std::string> real;
  for (const auto& entry : fs::directory_iterator(dir / "real")) real.push_back(entry.path().filename());
  // Directory iteration has no fixed order, so the names are sorted. In that order "null" falls
  // between "new.cfg" and "subdir", hence its insertion at index 3.
  std::sort(real.begin(), real.end());
  std::vector<std::string> expected = {"fifo", "kept.cfg", "new.cfg", "subdir"};
  if (have_device) expected.insert(expected.begin() + 3, "null");
  EXPECT_EQ(real, expected);  // nothing left beside them
}

TEST_F(ConfigTest, SaveWithoutALocationFailsVisibly) {
  // An empty location gives the save no path to write to; it must report that and not return
  // silently.
  settings::set_config_location({});
  settings::save_config();
  EXPECT_EQ(log.errors, std::vector<int>{5});
}

}  // namespace
}  // namespace settings_test
