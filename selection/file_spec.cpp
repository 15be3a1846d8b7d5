// F2 in the file list: the file-pattern form.
#include "selection/file_spec.h"

#include "config/settings.h"
#include "kit/choice_list.h"
#include "kit/form.h"
#include "kit/screen.h"
#include "kit/text.h"
#include "platform/dos.h"
#include "selection/file_list_rows.h"
#include "selection/selection.h"
#include "ui/status.h"

namespace selection {

namespace detail {

int file_spec_error(const std::string& pattern) {
  const platform::dos::PathParts p = platform::dos::split_path(pattern);
  if (p.has_dir) return ui::error_pattern_directory;
  if (!p.has_name && !p.has_ext) return ui::error_pattern_empty;  // also empty or only blanks
  if (p.has_drive) return ui::error_pattern_drive;
  return 0;
}

std::string completed_file_spec(const std::string& pattern) {
  const platform::dos::PathParts p = platform::dos::split_path(pattern);
  return (p.has_name ? p.name : std::string("*")) + (p.has_ext ? p.ext : std::string("."));
}

}  // namespace detail

int edit_file_spec(kit::Object* list) {
  kit::ChoiceList* cl = detail::as_file_choice(list);
  if (!cl) return 1;  // another list: let it go on
  kit::Form* form = selection_objects().file_spec_form;
  std::string& pattern = settings::current().file_spec;

  ui::show_status(ui::status_forms);
  kit::fm_up(form);
  int result = kit::escaped;
  for (;;) {
    result = kit::fm_proc(form);
    // The form has stored the text; it is shown again as typed, upper-cased.
    kit::st_upper(pattern);
    if (result != kit::accepted) break;
    const int error = detail::file_spec_error(pattern);
    if (error == 0) break;
    ui::show_error(error);
  }
  kit::fm_dn(form);
  ui::show_status(ui::status_file_list);
  if (result != kit::accepted) return 0;  // Esc: the list runs again, not rebuilt

  pattern = detail::completed_file_spec(pattern);
  rebuild_file_list(pattern);
  kit::cl_set_status(cl, kit::accepted);
  restart_list = 1;
  return kit::accepted;
}

}  // namespace selection
