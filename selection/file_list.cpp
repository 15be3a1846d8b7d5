// The file list: the browser's rows for the current directory.
#include <algorithm>
#include <new>
#include <vector>

#include "config/settings.h"
#include "kit/memfile.h"
#include "kit/screen.h"
#include "kit/window.h"
#include "platform/dos.h"
#include "selection/file_list_rows.h"
#include "selection/selection.h"
#include "ui/screen_objects.h"
#include "ui/status.h"

namespace selection {
namespace {

namespace dos = platform::dos;
using detail::RowInfo;
using detail::RowKind;

const char* const files_keyword = "*FILES";

// Kept beside the file list's rows, index for index.
std::vector<RowInfo>& row_table() {
  static std::vector<RowInfo> rows;
  return rows;
}

bool append(kit::MemFile* fl, const std::string& text, RowInfo info) {
  if (!kit::mf_rowins(fl, -1, text)) return false;
  row_table().push_back(std::move(info));
  return true;
}

bool hidden(const std::string& name) { return name.empty() || name[0] == '.'; }

// A row is never cut: a cut name would make a run open another file. The
// selected-file list receives the same row, so both widths count.
bool fits(const std::string& row) {
  int width = kit::mf_width(ui::objects().file_list);
  if (ui::objects().selected_files)
    width = std::min(width, kit::mf_width(ui::objects().selected_files));
  return static_cast<int>(row.size()) <= width;
}

std::vector<std::string> names_found(const std::string& pattern, unsigned attrs, bool dirs) {
  std::vector<std::string> names;
  for (const dos::DirEntry& e : dos::find(pattern, attrs))
    if (e.is_dir == dirs && !hidden(e.name)) names.push_back(e.name);
  std::sort(names.begin(), names.end());  // byte order, as the PC list sorted its rows
  return names;
}

// Only the name and extension of the pattern: the rows name files of the
// current directory, so a pattern from elsewhere must not list another one.
std::string bare_pattern(const std::string& pattern) {
  dos::PathParts p = dos::split_path(pattern);
  std::string bare = p.name + p.ext;
  return bare.empty() ? std::string("*.*") : bare;
}

// The path window has one row; a deeper path keeps its drive and its end.
std::string fitted_path(const std::string& text, int cells) {
  if (cells <= 0 || kit::text_cell_count(text) <= cells) return text;
  const std::string head = text.substr(0, 4) + "...";  // " C:\..."
  std::size_t from = 4;
  while (from < text.size()) {
    std::size_t sep = text.find('\\', from);
    if (sep == std::string::npos) break;
    std::string tail = text.substr(sep);
    if (kit::text_cell_count(head + tail) <= cells) return head + tail;
    from = sep + 1;
  }
  return text;  // one long component: the window shows what fits
}

void write_path_window() {
  kit::Window* pw = ui::objects().path_window;
  if (!pw) return;
  kit::win_clear(pw);
  kit::win_print(pw, fitted_path(path_text(), kit::win_cols(pw)));
}

}  // namespace

std::string path_text() {
  const int drive = dos::current_drive();
  std::string text = " ";
  text += static_cast<char>('A' + drive);
  return text + ":\\" + dos::current_dir(drive);
}

namespace {

void fill_file_list(kit::MemFile* fl, const std::string& pattern) {
  if (!append(fl, files_keyword, {RowKind::keyword, ""})) return;

  // Below the root the two ways up come first and are always kept: with a
  // full list the user could otherwise never leave the directory.
  if (!dos::at_drive_root()) {
    append(fl, "  [.]", {RowKind::to_root, "."});
    append(fl, "  [..]", {RowKind::to_parent, ".."});
  }
  for (const std::string& name : names_found("*.*", dos::directories, true)) {
    const std::string row = "  [" + name + "]";
    if (fits(row) && !append(fl, row, {RowKind::directory, name}))
      return;  // full: the rest is dropped
  }
  const char first = settings::current().immselflag == 0 ? static_cast<char>(mark_char) : ' ';
  for (const std::string& name : names_found(bare_pattern(pattern), dos::ordinary, false)) {
    const std::string row = std::string(1, first) + " " + name;
    if (fits(row) && !append(fl, row, {RowKind::file, name})) return;
  }
}

}  // namespace

bool rebuild_file_list(const std::string& pattern) {
  kit::MemFile* fl = ui::objects().file_list;
  kit::mf_clr(fl);
  row_table().clear();
  write_path_window();
  try {
    fill_file_list(fl, pattern);
  } catch (const std::bad_alloc&) {
    // A folder too big for the memory left: the list shows what fit.
    ui::show_error(ui::error_out_of_memory);
    return false;
  }
  return true;
}

namespace detail {

void show_path_text() { write_path_window(); }

RowInfo row_info(int r) {
  const std::vector<RowInfo>& table = row_table();
  const kit::MemFile* fl = ui::objects().file_list;
  if (r >= 0 && r < static_cast<int>(table.size()) && r < kit::mf_rows(fl)) return table[r];
  // A row the rebuild did not make: read it as the PC list did.
  const std::string text = kit::mf_rowget(fl, r);
  if (text.empty() || text[0] == '*') return {RowKind::keyword, ""};
  if (text.rfind("  [.]", 0) == 0 && text.size() == 5) return {RowKind::to_root, "."};
  if (text.rfind("  [..]", 0) == 0 && text.size() == 6) return {RowKind::to_parent, ".."};
  if (text.size() >= 4 && text.compare(0, 3, "  [") == 0)
    return {RowKind::directory, text.substr(3, text.size() - 4)};
  return {RowKind::file, text.size() > 2 ? text.substr(2) : ""};
}

}  // namespace detail
}  // namespace selection
