#pragma once
#include <string>
#include <vector>

// The user's language as the locale variables name it, for the translated
// resource files (texmill.de.msg, texmill.de_DE.hlp, ...). Only the
// variables are read, never setlocale: a translation is chosen whether or
// not the system has that locale installed.
namespace platform {

// LANGUAGE (a colon-separated list), else the first set of LC_ALL,
// LC_MESSAGES and LANG; each entry gives "ll_CC" and then "ll" (codeset and
// modifier dropped). C and POSIX give nothing: English.
std::vector<std::string> language_tags();
// The same from given values (tests).
std::vector<std::string> language_tags_from(const std::string& language, const std::string& lc_all,
                                            const std::string& lc_messages, const std::string& lang);

// The files that stand for `file` (a name such as "texmill.msg" or
// "texmill.hl!") in the folder `dir` (ending in "/"), best first: the
// translations for the tags that exist as regular files, then `file`
// itself (whether it exists or not).
std::vector<std::string> localized_files(const std::string& dir, const std::string& file,
                                         const std::vector<std::string>& tags);
// The first of them.
std::string localized_file(const std::string& dir, const std::string& file);

}  // namespace platform
