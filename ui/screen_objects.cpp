#include "ui/screen_objects.h"

#include <limits>

#include "kit/image.h"
#include "kit/memfile.h"
#include "kit/window.h"
#include "texts/messages.h"

namespace ui {
namespace {

ScreenObjects g_objects;

struct WindowRow {
  kit::Window* ScreenObjects::*slot;
  int row, col, rows, cols;
  kit::Border border;
  int attr;
  int title;  // window-title message, -1 for none
  int title_pos;
  bool shadow;
};

// The windows of the program, in the order they are made at start-up.
const WindowRow window_table[] = {
    {&ScreenObjects::selection_window, 1, 20, 21, 20, kit::Border::single, 22, 2, 5, true},
    {&ScreenObjects::settings_window, 5, 2, 18, 76, kit::Border::single, 28, 4, 2, true},
    {&ScreenObjects::about_window, 1, 0, 17, 62, kit::Border::single, 22, -1, 0, true},
    {&ScreenObjects::error_window, 11, 13, 3, 50, kit::Border::dbl, 6, 3, 2, true},
    {&ScreenObjects::result_window, 9, 0, 14, 80, kit::Border::single, 20, 1, 2, true},
    {&ScreenObjects::path_window, 19, 0, 3, 80, kit::Border::single, 25, 5, 2, true},
    {&ScreenObjects::progress_window, 2, 8, 5, 64, kit::Border::dbl, 22, 0, 1, true},
    {&ScreenObjects::notice_box, 11, 24, 3, 28, kit::Border::dbl, 10, -1, 0, true},
    {&ScreenObjects::page_pause_box, 11, 13, 3, 50, kit::Border::dbl, 10, -1, 0, true},
    {&ScreenObjects::indexing_box, 11, 24, 3, 32, kit::Border::dbl, 10, -1, 0, true},
    {&ScreenObjects::goodbye_window, 8, 19, 9, 42, kit::Border::dbl, 24, -1, 0, true},
    {&ScreenObjects::shell_window, 4, 19, 7, 42, kit::Border::dbl, 24, -1, 0, true},
    {&ScreenObjects::top_line, 0, 0, 1, 80, kit::Border::none, 7, -1, 0, false},
    {&ScreenObjects::description_line, 23, 0, 1, 80, kit::Border::none, 9, -1, 0, false},
    {&ScreenObjects::status_line, 24, 0, 1, 80, kit::Border::none, 19, -1, 0, false},
    {&ScreenObjects::viewer_window, 1, 0, 23, 80, kit::Border::single, 9, -1, 0, false},
    {&ScreenObjects::page_window, -1, -1, 22, 60, kit::Border::single, 10, 7, 2, true},
    {&ScreenObjects::message_window, 3, -1, 3, 30, kit::Border::single, 10, -1, 0, true},
};

// Rows hold a name of up to 255 bytes after the two mark columns, so a long
// name is never cut (cutting it would make a run open the wrong file).
constexpr int file_row_width = 2 + 255 + 2;
// A row costs only its own text, so the file list and the selection hold
// every entry of a directory: a cap dropped the rest without a word, and
// "mark all" then ran over part of the directory as if it were all.
constexpr int every_entry = std::numeric_limits<int>::max();

}  // namespace

ScreenObjects& objects() { return g_objects; }

void create_screen_objects() {
  ScreenObjects& o = g_objects;
  // Made once per start-up; the in-process tests start up again and again.
  // (The windows went with the kit_init before this.)
  for (kit::MemFile* mf : {o.file_list, o.selected_files, o.drive_list, o.print_choice_rows, o.port_rows})
    kit::mf_free(mf);
  for (kit::ScreenImage* ms : {o.page_image, o.viewer_image, o.result_image}) kit::ms_free(ms);
  o = ScreenObjects{};
  o.file_list = kit::mf_create(every_entry, file_row_width);
  o.selected_files = kit::mf_create(every_entry, file_row_width);
  o.drive_list = kit::mf_create(28, 8);
  o.print_choice_rows = kit::mf_create(7, 26);
  o.port_rows = kit::mf_create(5, 6);
  o.page_image = kit::ms_create(23, 61, 10);
  o.viewer_image = kit::ms_create(21, 512, 9);
  o.result_image = kit::ms_create(48, 512, 20);

  for (const WindowRow& w : window_table)
    o.*w.slot = kit::win_create(w.row, w.col, w.rows, w.cols, w.attr, w.border);
  for (const WindowRow& w : window_table)
    if (w.title >= 0) kit::win_title(o.*w.slot, texts::msg(texts::Group::window_title, w.title), w.attr, w.title_pos);

  kit::win_image(o.viewer_window, o.viewer_image);
  kit::win_image(o.result_window, o.result_image);
  kit::win_image(o.page_window, o.page_image);
  kit::win_sbars(o.viewer_window, true, true, false);
  kit::win_sbars(o.result_window, true, true, true);

  for (const WindowRow& w : window_table)
    if (w.shadow) kit::win_shadow(o.*w.slot, 23);
}

}  // namespace ui
