#pragma once

namespace kit {
struct Window;
struct MemFile;
struct ScreenImage;
}  // namespace kit

// Every window, memory file and screen image made once at start-up and kept
// for the whole run; the subsystems refer to them by these names.
namespace ui {

struct ScreenObjects {
  kit::Window* selection_window = nullptr;
  kit::Window* settings_window = nullptr;
  kit::Window* about_window = nullptr;
  kit::Window* error_window = nullptr;
  kit::Window* result_window = nullptr;
  kit::Window* path_window = nullptr;
  kit::Window* progress_window = nullptr;
  kit::Window* notice_box = nullptr;
  kit::Window* page_pause_box = nullptr;
  kit::Window* indexing_box = nullptr;
  kit::Window* goodbye_window = nullptr;
  kit::Window* shell_window = nullptr;
  kit::Window* top_line = nullptr;
  kit::Window* description_line = nullptr;
  kit::Window* status_line = nullptr;
  kit::Window* viewer_window = nullptr;
  kit::Window* page_window = nullptr;
  kit::Window* message_window = nullptr;

  kit::MemFile* file_list = nullptr;
  kit::MemFile* selected_files = nullptr;
  kit::MemFile* drive_list = nullptr;
  kit::MemFile* print_choice_rows = nullptr;
  kit::MemFile* port_rows = nullptr;

  kit::ScreenImage* page_image = nullptr;
  kit::ScreenImage* viewer_image = nullptr;
  kit::ScreenImage* result_image = nullptr;
};

ScreenObjects& objects();
// Creates the memory files and images, then the windows with their titles,
// scroll bars and shadows, in the order of start-up.
void create_screen_objects();

}  // namespace ui
