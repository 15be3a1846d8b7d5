/*
 * Turns the values of the locale variables into an ordered list of language tags without
 * duplicates, and those tags into paths of resource files. language_tags_from splits LANGUAGE and
 * hands each piece to add_tags, which appends what it accepts; the order of the list is the order
 * of preference throughout. localized_files then checks the disk for each tag in that order.
 */
#include "platform/language.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

namespace platform {
namespace {

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// "de_DE.UTF-8@euro" gives "de_DE" and "de"; a name that is no language
// (C, POSIX, a path, anything but letters and one underscore) gives nothing.
void add_tags(std::string entry, std::vector<std::string>& out) {
  entry = entry.substr(0, entry.find_first_of(".@"));
  if (entry.empty() || entry == "C" || entry == "POSIX") return;
  const std::size_t bar = entry.find('_');
  const std::string ll = entry.substr(0, bar);
  auto letters = [](const std::string& s) {
    return !s.empty() && s.size() <= 8 &&
           std::all_of(s.begin(), s.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
  };
  if (!letters(ll)) return;
  // A bad part after the underscore drops the whole entry: "de_D1" gives not even "de".
  if (bar != std::string::npos) {
    if (!letters(entry.substr(bar + 1))) return;
    if (std::find(out.begin(), out.end(), entry) == out.end()) out.push_back(entry);
  }
  if (std::find(out.begin(), out.end(), ll) == out.end()) out.push_back(ll);
}

bool is_regular_file(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::vector<std::string> language_tags_from(const std::string& language, const std::string& lc_all,
                                            const std::string& lc_messages, const std::string& lang) {
  std::vector<std::string> tags;
  if (!language.empty()) {
    std::size_t start = 0;
    // With <= an empty last piece ("de:") is visited too, which add_tags ignores; start then
    // passes size() and the loop ends.
    while (start <= language.size()) {
      std::size_t end = language.find(':', start);
      if (end == std::string::npos) end = language.size();
      add_tags(language.substr(start, end - start), tags);
      start = end + 1;
    }
    // LANGUAGE=C leaves no tag, so the other variables are asked.
    if (!tags.empty()) return tags;
  }
  for (const std::string* v : {&lc_all, &lc_messages, &lang}) {
    // The first variable with a value decides even when it yields no tag: LC_ALL=C with LANG=de_DE
    // gives an empty list.
    if (v->empty()) continue;
    add_tags(*v, tags);
    break;
  }
  return tags;
}

std::vector<std::string> language_tags() {
  return language_tags_from(env("LANGUAGE"), env("LC_ALL"), env("LC_MESSAGES"), env("LANG"));
}

std::vector<std::string> localized_files(const std::string& dir, const std::string& file,
                                         const std::vector<std::string>& tags) {
  std::vector<std::string> out;
  // The tag goes in before the first dot: "texmill.msg" with "de" becomes "texmill.de.msg".
  // Without a dot it goes at the end.
  const std::size_t dot = file.find('.');
  const std::string stem = file.substr(0, dot);
  const std::string ext = dot == std::string::npos ? std::string() : file.substr(dot);
  for (const std::string& tag : tags) {
    const std::string path = dir + stem + "." + tag + ext;
    if (is_regular_file(path)) out.push_back(path);
  }
  // Added unchecked, so the list is never empty and localized_file can take front().
  out.push_back(dir + file);
  return out;
}

std::string localized_file(const std::string& dir, const std::string& file) {
  return localized_files(dir, file, language_tags()).front();
}

}  // namespace platform
