// Ins, "+", "-", "*" and F3 in the file list.
#include "kit/choice_list.h"
#include "kit/memfile.h"
#include "kit/screen.h"
#include "selection/file_list_rows.h"
#include "selection/selection.h"
#include "ui/screen_objects.h"
#include "viewer/viewer.h"

namespace selection {
namespace {

// A bound routine's result that lets the list go on (anything but 0,
// accepted and escaped).
constexpr int go_on = 1;

const char mark_byte = static_cast<char>(mark_char);

enum class Change { mark, unmark, invert };

void set_first(int r, Change change) {
  kit::MemFile* fl = ui::objects().file_list;
  std::string text = kit::mf_rowget(fl, r);
  if (text.empty()) return;
  if (change == Change::mark) text[0] = mark_byte;
  if (change == Change::unmark) text[0] = ' ';
  if (change == Change::invert) text[0] = text[0] == mark_byte ? ' ' : mark_byte;
  kit::mf_rowrpl(fl, r, text);
}

// Every file row of the list; directory rows are never marked.
int change_all(kit::Object* running, Change change) {
  kit::ChoiceList* cl = detail::as_file_choice(running);
  if (!cl) return go_on;
  const int rows = kit::mf_rows(ui::objects().file_list);
  for (int r = 0; r < rows; ++r)
    if (detail::row_info(r).kind == detail::RowKind::file) set_first(r, change);
  kit::cl_set_status(cl, kit::accepted);
  restart_list = 1;
  return kit::accepted;
}

// The current row when it shows a file, else -1.
int current_file(kit::Object* running) {
  const int r = detail::current_file_row(running);
  return r >= 0 && detail::row_info(r).kind == detail::RowKind::file ? r : -1;
}

}  // namespace

int toggle_mark(kit::Object* list) {
  const int r = current_file(list);
  if (r < 0) return go_on;
  set_first(r, Change::invert);
  kit::cl_set_status(detail::as_file_choice(list), kit::accepted);
  return kit::accepted;
}

int mark_all(kit::Object* list) { return change_all(list, Change::mark); }
int unmark_all(kit::Object* list) { return change_all(list, Change::unmark); }
int invert_marks(kit::Object* list) { return change_all(list, Change::invert); }

int view_current_file(kit::Object* list) {
  const int r = current_file(list);
  if (r < 0) return go_on;
  viewer::view_file(detail::row_info(r).name);
  kit::cl_set_status(detail::as_file_choice(list), kit::accepted);
  return kit::accepted;
}

}  // namespace selection
