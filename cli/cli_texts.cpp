#include "cli/cli_texts.h"

#include <cstdio>

#include "platform/fileops.h"
#include "platform/translate.h"
#include "texts/messages.h"

#include <string>

namespace cli {

std::string write_error_text(int err) {
  if (err == 0) return platform::tr("write error");
  return platform::tr("write error") + std::string(": ") + platform::fileops::error_text(err);
}

namespace {

// The msgids of the engines' failure texts (engines/failure_texts.h), the
// same words: the engines know no gettext, as the screen shares them, so the
// catalogue takes them from here (a test holds the two lists together).
const char* const failure_texts[] = {
    N_("the output would overwrite its own input"),
    N_("a symbolic link; the file it names is left alone"),
    N_("changed while it was read; kept as it was"),
    N_("now names another file than the one read; left alone"),
    N_("text follows the end-of-file mark (Ctrl-Z); kept as it was"),
};

// The same for the platform's forms of the resource hint
// (platform::dos::resource_named_hint and resource_searched_hint).
const char* const hint_texts[] = {
    N_("cannot read %1 (in the folder TEXMILL names)"),
    N_("%1 not found: looked in ../share/texmill from the program, the current directory, "
       "along PATH, beside the program and in the home directory; set TEXMILL to the folder "
       "that holds it"),
};

}  // namespace

bool translates_hint(std::string_view text) {
  for (const char* known : hint_texts)
    if (text == known) return true;
  return false;
}

bool translates_failure(std::string_view text) {
  for (const char* known : failure_texts)
    if (text == known) return true;
  return false;
}

std::string failure_detail_text(std::string_view detail) {
  for (const char* known : failure_texts) {
    const std::string_view what(known);
    if (detail.size() < what.size() + 2 || !detail.ends_with(what)) continue;
    const std::string_view name = detail.substr(0, detail.size() - what.size());
    if (name.ends_with(": ")) return std::string(name) + platform::tr(known);
  }
  return std::string(detail);
}

std::string progress_text(std::size_t done, std::size_t count, std::int64_t bytes,
                          double seconds) {
  const double mb = double(bytes) / 1e6;
  char size[32];
  char rate[32];
  std::snprintf(size, sizeof size, "%.1f", mb);
  std::snprintf(rate, sizeof rate, "%.1f", seconds > 0 ? mb / seconds : 0.0);
  return texts::fill(platform::tr("%1 of %2 files, %3 MB, %4 MB/s"),
                     {std::to_string(done), std::to_string(count), size, rate});
}

}  // namespace cli
