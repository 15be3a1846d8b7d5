// Which language the locale variables name, and which resource files stand
// for it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/language.h"

#include <unistd.h>

namespace {

using Tags = std::vector<std::string>;

TEST(LanguageTags, TheFirstVariableThatNamesALanguageDecides) {
  struct Case {
    const char *language, *lc_all, *lc_messages, *lang;
    Tags tags;
  };
  const Case cases[] = {
      {"", "", "", "de_DE.UTF-8", {"de_DE", "de"}},
      {"", "", "", "de", {"de"}},
      {"", "", "", "de_AT@euro", {"de_AT", "de"}},
      {"", "", "fr_FR.UTF-8", "de_DE.UTF-8", {"fr_FR", "fr"}},
      {"", "de_CH.UTF-8", "fr_FR", "en_GB", {"de_CH", "de"}},
      {"fr:de_DE", "it_IT", "", "", {"fr", "de_DE", "de"}},
      {"", "", "", "C.UTF-8", {}},
      {"", "C", "", "de_DE.UTF-8", {}},      // LC_ALL set to C wins over LANG
      {"", "", "", "POSIX", {}},
      {"", "", "", "", {}},
      {"::", "", "", "de_DE", {"de_DE", "de"}},  // an empty list leaves it to the others
      {"", "", "", "../../etc/x", {}},            // never a path into another folder
      {"", "", "", "de_DE/x", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::language_tags_from(c.language, c.lc_all, c.lc_messages, c.lang), c.tags)
        << c.language << " / " << c.lc_all << " / " << c.lc_messages << " / " << c.lang;
}

TEST(LocalizedFiles, TranslationsThatExistComeFirstEachFileOnItsOwn) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("texmill-lang-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (const char* name : {"texmill.msg", "texmill.de.msg", "texmill.de_AT.msg", "texmill.hl!", "texmill.de.hl!"})
    std::ofstream(dir / name) << "x\n";
  fs::create_directories(dir / "texmill.fr.msg");  // a folder is no translation
  const std::string d = dir.string() + "/";
  EXPECT_EQ(platform::localized_files(d, "texmill.msg", {"de_AT", "de"}),
            (Tags{d + "texmill.de_AT.msg", d + "texmill.de.msg", d + "texmill.msg"}));
  EXPECT_EQ(platform::localized_files(d, "texmill.msg", {"de_DE", "de"}),
            (Tags{d + "texmill.de.msg", d + "texmill.msg"}));
  EXPECT_EQ(platform::localized_files(d, "texmill.msg", {"fr"}), (Tags{d + "texmill.msg"}));
  EXPECT_EQ(platform::localized_files(d, "texmill.hl!", {"de"}), (Tags{d + "texmill.de.hl!", d + "texmill.hl!"}));
  // A file without a translation: the English one, whether it is there or not.
  EXPECT_EQ(platform::localized_files(d, "texmill.mnu", {"de"}), (Tags{d + "texmill.mnu"}));
  EXPECT_EQ(platform::localized_files(d, "texmill.msg", {}), (Tags{d + "texmill.msg"}));
  fs::remove_all(dir);
}

}  // namespace
