#include "platform/translate.h"

#include <libintl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <clocale>
#include <cstdlib>

#include "platform/language.h"

namespace platform {
namespace {

constexpr const char* domain = "texmill";

bool is_dir(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string program_dir(const std::string& argv0) {
  char buf[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  std::string exe = n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : argv0;
  const std::size_t slash = exe.rfind('/');
  return slash == std::string::npos ? std::string(".") : exe.substr(0, slash);
}

std::string locale_dir(const std::string& argv0) {
  const char* named = std::getenv("TEXMILL_LOCALEDIR");
  if (named && *named) return named;
  const std::string dir = program_dir(argv0);
  if (is_dir(dir + "/../share/locale")) return dir + "/../share/locale";
  return dir + "/locale";
}

}  // namespace

void start_translation(const std::string& argv0) {
  // Only the messages follow the locale: the engines' bytes never depend on it.
  if (!std::setlocale(LC_MESSAGES, "")) {
    // The system lacks that locale: gettext still reads LANGUAGE under a
    // locale other than C, so the language the variables name is kept.
    std::setlocale(LC_MESSAGES, "C.UTF-8");
    const char* language = std::getenv("LANGUAGE");
    if (!language || !*language) {
      std::string list;
      for (const std::string& tag : language_tags()) list += (list.empty() ? "" : ":") + tag;
      if (!list.empty()) ::setenv("LANGUAGE", list.c_str(), 1);
    }
  }
  ::bindtextdomain(domain, locale_dir(argv0).c_str());
  ::bind_textdomain_codeset(domain, "UTF-8");
}

const char* tr(const char* msgid) { return ::dgettext(domain, msgid); }

}  // namespace platform
