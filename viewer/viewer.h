#pragma once
#include <string>

namespace kit {
struct Form;
}

// The file viewer: F3 in the file list shows a file 21 lines at a time.
namespace viewer {

// Start-up: the viewer's F2 search form.
void create_viewer_forms();
kit::Form* search_form();

int view_file(const std::string& name);  // 1 shown (or indexing cancelled), 0 not shown

// The F2 text, kept between views.
inline std::string search_text;

}  // namespace viewer
