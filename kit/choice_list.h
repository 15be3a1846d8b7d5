#pragma once
#include <string>

#include "kit/widget.h"
#include "kit/window.h"

// Choice lists: a window over the keyword section of a memory file, one row
// highlighted. Rows are numbered from 0 = the first row after the keyword
// row. The memory file may change between runs; the list reads it afresh.
//
// Keys while a list runs (cl_run):
// - Up, Down, PgUp, PgDn (a window height), Home, End move the highlight,
//   scrolling the window; no wrapping.
// - Enter ends with accepted (32001), Esc with escaped (32002).
// - Keys bound in KeyTable::lists run with the list as the running object;
//   a result 0, accepted or escaped ends cl_run with that value, others go
//   on. A routine may also end the loop by cl_set_status (a non-zero status).
// - F1 asks for help (kit_help_request) with the list's keyword, no general one.
// Rows wider than the window show cut; cl_get gives the whole row.
// The mouse: see kit/mouse.h.
namespace kit {

struct MemFile;

struct ChoiceList : Widget {
  void take_down() override;
};

// A hidden list over the section of `keyword` in mf; position and size
// count the border; -1 centres.
ChoiceList* cl_create(MemFile* mf, std::string keyword, int row, int col, int rows, int cols,
                      Border border, int attr, int highlight_attr);
Window* cl_window(ChoiceList* cl);
void cl_help(ChoiceList* cl, std::string keyword);
void cl_shadow(ChoiceList* cl, int attr);

void cl_up(ChoiceList* cl);
void cl_dn(ChoiceList* cl);
// Redraws a shown list from the memory file, keeping the current row
// (moved back inside the section if the section shrank).
void cl_redraw(ChoiceList* cl);
// Runs the list from start_row (shown first if hidden; stays up). Returns
// accepted, escaped, or what a key routine ended it with.
int cl_run(ChoiceList* cl, int start_row);

int cl_rows(const ChoiceList* cl);      // rows of the section now
int cl_current(const ChoiceList* cl);   // the current row, 0 with an empty section
void cl_set_current(ChoiceList* cl, int row);  // clamped into the section
std::string cl_get(const ChoiceList* cl);      // text of the current row ("" when empty)
// The rows' first column is a mark (a file list's): a click there, or a
// right click on a row, acts as Ins on that row (see kit/mouse.h).
void cl_mark_column(ChoiceList* cl, bool on);
// Set by a key routine: cl_run ends with it once the routine returns.
void cl_set_status(ChoiceList* cl, int status);
int cl_status(const ChoiceList* cl);

}  // namespace kit
