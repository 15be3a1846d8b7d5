// Every shipped translation is complete and fits, and the program speaks
// the language the locale variables name, each resource falling back to
// English on its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/keycodes.h"
#include "support/program_fixture.h"
#include "support/resource_files.h"

namespace {

namespace fs = std::filesystem;

// The endings of the help pages, as in texmill.de.mnu. An entry added here is at once demanded of
// every shipped language.
const char* const page_kinds[] = {"mnu", "frm", "chl", "viw", "fvw", "rvw", "hl!"};

// Drops one '\r' at the end of a line, so both kinds of line ending give the same lengths. A file
// that cannot be opened gives no lines, which is why callers check that it exists.
std::vector<std::string> lines_of(const fs::path& p) {
  std::vector<std::string> out;
  std::ifstream in(p, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx): "Menüs" has 6 bytes and
// counts as 5.
std::size_t chars(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

// The languages shipped: every texmill.<ll>.msg.
std::vector<std::string> shipped_languages() {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(resource_files::source_dir() / "resources")) {
    const std::string name = e.path().filename().string();
    // "texmill." and ".msg" take 12 characters, so "texmill.de.msg" with 14 yields "de". The
    // length test keeps out the English "texmill.msg", whose 11 characters match both ends by
    // sharing the dot.
    if (name.rfind("texmill.", 0) == 0 && name.size() > 12 && name.compare(name.size() - 4, 4, ".msg") == 0)
      out.push_back(name.substr(8, name.size() - 12));
  }
  return out;
}

// Collects the lines that start with '*'. As a set it ignores order and repeats, but the
// comparison fails on a topic that is missing, added or translated.
std::set<std::string> keywords(const fs::path& p) {
  std::set<std::string> out;
  for (const std::string& l : lines_of(p))
    if (!l.empty() && l[0] == '*') out.insert(l);
  return out;
}

TEST(Translations, EachHasTheHelpFileAndEveryHelpPageAndTheyFit) {
  const fs::path res = resource_files::source_dir() / "resources";
  // With no language found the loop below would pass without checking anything.
  ASSERT_FALSE(shipped_languages().empty());
  for (const std::string& lang : shipped_languages()) {
    // The help file: every topic of the English one, rows that fit the window.
    const fs::path help = res / ("texmill." + lang + ".hlp");
    ASSERT_TRUE(fs::is_regular_file(help)) << help;
    EXPECT_EQ(keywords(help), keywords(res / "texmill.hlp")) << help;
    const auto rows = lines_of(help);
    EXPECT_LE(rows.size(), 500u) << help;
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_LE(chars(rows[i]), 78u) << help << " row " << i + 1;
    // The pages: what the 20 x 58 window shows.
    for (const char* kind : page_kinds) {
      const fs::path page = res / ("texmill." + lang + "." + kind);
      ASSERT_TRUE(fs::is_regular_file(page)) << page;
      const auto page_rows = lines_of(page);
      EXPECT_LE(page_rows.size(), 20u) << page;
      for (std::size_t i = 0; i < page_rows.size(); ++i) {
        EXPECT_LE(chars(page_rows[i]), 58u) << page << " row " << i + 1;
        // chars() counts a tab as one character, so the limit of 58 alone would not catch the
        // columns it takes up.
        EXPECT_EQ(page_rows[i].find('\t'), std::string::npos) << page << " row " << i + 1;
      }
    }
  }
}

// The locale variables for one test, put back afterwards.
class Locale {
 public:
  // Saves and clears all four variables before setting the given ones, so the tester's own locale
  // cannot leak in. Keep the object in a named variable: a temporary would put the old values back
  // before run().
  Locale(std::initializer_list<std::pair<const char*, const char*>> values) {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
      const char* v = std::getenv(name);
      saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
      ::unsetenv(name);
    }
    for (const auto& [name, value] : values) ::setenv(name, value, 1);
  }
  // A variable that was not set is removed again, not left behind as an empty one.
  ~Locale() {
    for (const auto& [name, value] : saved_)
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class Language : public testsupport::ProgramTest {};

TEST_F(Language, LangNamesTheMenusLanguage) {
  Locale german{{"LANG", "de_DE.UTF-8"}};
  ASSERT_EQ(run().kind, testsupport::ProgramEnd::waiting);
  EXPECT_NE(row(0).find("Dateien"), std::string::npos) << row(0);
  EXPECT_NE(row(0).find("Einstellungen"), std::string::npos) << row(0);
  // The help page of the menus too.
  term.feed({key::shift_f1});
  // This run starts the program anew, so it needs the German locale still in force.
  ASSERT_EQ(run().kind, testsupport::ProgramEnd::waiting);
  EXPECT_TRUE(screen_has("Tasten in den Menüs")) << screen_text();
}

TEST_F(Language, LanguageComesBeforeTheOtherVariables) {
  {
    // No French is expected to be shipped, so a German menu bar can come only from LANGUAGE.
    Locale l{{"LANGUAGE", "de"}, {"LANG", "fr_FR.UTF-8"}};
    ASSERT_EQ(run().kind, testsupport::ProgramEnd::waiting);
    EXPECT_NE(row(0).find("Einstellungen"), std::string::npos) << row(0);
  }
}

TEST_F(Language, AnUnknownLanguageKeepsEnglish) {
  // LC_ALL outranks LANG, and its unknown language leads to English, not onward to the German that
  // LANG names.
  Locale l{{"LC_ALL", "fr_FR.UTF-8"}, {"LANG", "de_DE.UTF-8"}};
  ASSERT_EQ(run().kind, testsupport::ProgramEnd::waiting);
  EXPECT_NE(row(0).find("Settings"), std::string::npos) << row(0);
}

TEST_F(Language, AMissingTranslatedFileFallsBackToEnglishOnItsOwn) {
  const std::string dir = own_resources();
  // Only the menu help page loses its translation: the bar must stay German while the page comes
  // up in English.
  fs::remove(dir + "texmill.de.mnu");
  Locale german{{"LANG", "de_DE.UTF-8"}};
  ASSERT_EQ(run().kind, testsupport::ProgramEnd::waiting);
  EXPECT_NE(row(0).find("Einstellungen"), std::string::npos) << row(0);
  term.feed({key::shift_f1});
  ASSERT_EQ(run().kind, testsupport::ProgramEnd::waiting);
  EXPECT_TRUE(screen_has("Keys in the menus")) << screen_text();
}

TEST_F(Language, ATranslationThatCannotBeReadGivesWayToEnglish) {
  const std::string dir = own_resources();
  // Cuts the German message file down to one line. The program must still reach its menus, with
  // the English labels.
  std::ofstream(dir + "texmill.de.msg", std::ios::binary | std::ios::trunc) << "too short\n";
  Locale german{{"LANG", "de_DE.UTF-8"}};
  ASSERT_EQ(run().kind, testsupport::ProgramEnd::waiting);
  EXPECT_NE(row(0).find("Settings"), std::string::npos) << row(0);
}

}  // namespace
