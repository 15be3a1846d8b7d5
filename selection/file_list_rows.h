#pragma once
#include <string>

namespace kit {
struct ChoiceList;
struct Object;
}  // namespace kit

// What each row of the file list is. On Linux a file may be called "[x]" or
// "!x", so the row text alone cannot tell a directory from a file; the
// rebuild records each row's kind beside the memory file.
namespace selection::detail {

enum class RowKind { keyword, to_root, to_parent, directory, file };

struct RowInfo {
  RowKind kind = RowKind::file;
  std::string name;  // the directory or file name as the file system holds it
};

// Row r of the file list (0 = the keyword row).
RowInfo row_info(int r);
// The file-list row that the running list's current row shows; -1 when the
// running object is not the file list's choice list or its section is empty.
int current_file_row(kit::Object* running);
kit::ChoiceList* as_file_choice(kit::Object* running);
// Clears the path window and writes path_text() into it.
void show_path_text();

}  // namespace selection::detail
