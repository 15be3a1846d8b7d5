// The directory form and the output-file form: each accepted name must be a
// directory that can be made current, or the user is offered to create it.
#include <optional>
#include <string>

#include "config/config_line.h"
#include "config/settings.h"
#include "kit/form.h"
#include "platform/dos.h"
#include "settings/settings_forms.h"
#include "settings/settings_items.h"
#include "ui/status.h"

namespace settings {
namespace {

namespace dos = platform::dos;

// "C:\DIR" of a drive, to come back to.
std::string full_dir(int drive) {
  return std::string(1, static_cast<char>('A' + drive)) + ":\\" + dos::current_dir(drive);
}

// Makes dir current and then home again; a dir on another drive changes
// that drive's current directory too, so it is put back as well.
bool can_enter(const std::string& dir, const std::string& home) {
  const int here = dos::current_drive();
  const int there = dos::drive_of_path(dir);
  const std::string there_back = there >= 0 && there != here ? full_dir(there) : "";
  if (!dos::change_dir(dir)) return false;
  if (!there_back.empty()) dos::change_dir(there_back);
  dos::change_dir(home);
  return true;
}

// accepted when dir exists; otherwise asks whether to create it. Yes
// creates it (a failure shows nothing) and gives 0: the calling form is
// processed again and the test repeats. No gives accepted (the name stays),
// Esc escaped.
int check_directory(const std::string& dir, const std::string& home) {
  if (can_enter(dir, home)) return kit::accepted;
  ui::show_error(ui::error_no_directory);
  ui::show_status(ui::status_question);
  const int answer = kit::fm_run(settings_forms().create_dir);
  if (answer == kit::accepted && create_dir_answer == 1) {
    dos::make_dir(dir);
    ui::show_status(ui::status_forms);
    return 0;
  }
  return answer;
}

// Processes the form until it ends with accepted or escaped; after each
// round `tidy` puts the stored name in shape and gives the directory to test
// (nothing: the name passes without a test).
template <class Tidy>
int run_directory_form(kit::Form* f, Tidy tidy) {
  const std::string home = full_dir(dos::current_drive());
  ui::show_status(ui::status_forms);
  kit::fm_up(f);
  int status = 0;
  do {
    status = kit::fm_proc(f);
    const std::optional<std::string> dir = tidy();
    if (status == kit::accepted && dir) status = check_directory(*dir, home);
  } while (status != kit::accepted && status != kit::escaped);
  kit::fm_dn(f);
  ui::show_status(ui::status_menus);
  return status;
}

}  // namespace

std::string report_directory(const std::string& output_file) {
  const dos::PathParts p = dos::split_path(output_file);
  std::string dir = p.drive + p.dir;
  if (dir.size() > 3 && dir.back() == '\\') dir.pop_back();
  return dir;
}

int edit_directory() {
  run_directory_form(settings_forms().directory, [] {
    upper_ascii(current().directory);
    return std::optional<std::string>(current().directory);
  });
  return 0;
}

// A bare file name lies in the current directory, which exists: no test.
int ask_output_file() {
  return run_directory_form(settings_forms().output_file, [] {
    upper_ascii(current().output_file);
    std::string dir = report_directory(current().output_file);
    return dir.empty() ? std::nullopt : std::optional<std::string>(dir);
  });
}

}  // namespace settings
