// The selected-file list: the marked rows of the file list, in its order.
#include <string>

#include "kit/memfile.h"
#include "platform/dos.h"
#include "ui/screen_objects.h"
#include "ui/selected_files.h"

namespace ui {

// Starts from an empty list each time. Row 0 is the "*FILES" header, so the names begin at row 1.
void rebuild_selection() {
  kit::MemFile* fl = objects().file_list;
  kit::MemFile* sel = objects().selected_files;
  kit::mf_clr(sel);
  kit::mf_rowins(sel, -1, "*FILES");
  const std::string mark(1, static_cast<char>(mark_char));
  // Searching on from r + 1 steps past the last hit; from r it would find the same row again.
  for (int r = kit::mf_find(fl, 0, mark); r >= 0; r = kit::mf_find(fl, r + 1, mark)) {
    std::string row = kit::mf_rowget(fl, r);
    // Blanks the mark in the copy only; the file-list row stays marked.
    row[0] = ' ';
    kit::mf_rowins(sel, -1, row);
  }
}

int selected_count() {
  const int rows = kit::mf_rows(objects().selected_files);
  return rows > 0 ? rows - 1 : 0;
}

std::string selected_name(int i) {
  // With three marked files there are four rows, so 1 to 3 are valid and 0 would be the header.
  if (i < 1 || i > selected_count()) return "";
  const std::string row = kit::mf_rowget(objects().selected_files, i);
  return row.size() > 2 ? row.substr(2) : "";
}

std::string input_host_path(const std::string& name) {
  std::string dir = platform::dos::host_path(platform::dos::current_dir_with_root());
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir + name;
}

}  // namespace ui
