#pragma once
#include <string>

// The selected-file list: the marked rows of the browser's file list, which
// the runs and the selection view read.
namespace ui {

constexpr unsigned char mark_char = 0x10;  // first character of a marked file-list row

void rebuild_selection();
int selected_count();              // after rebuild_selection
std::string selected_name(int i);  // 1..selected_count(), bare name

// Host path of a name of the current directory as the selection and the
// file list hold it. The name is used as it stands, never read as a DOS
// path: on Linux a name may hold ":" or "\".
std::string input_host_path(const std::string& name);

}  // namespace ui
