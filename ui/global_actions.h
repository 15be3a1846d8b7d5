#pragma once

// Alt-X and Alt-Z in screens that read their keys themselves (the error
// window, a help page, the viewer). The spine registers what they do when it
// binds the global keys, so these screens reach it without depending on it.
namespace ui {

struct GlobalActions {
  void (*end_program)() = nullptr;  // must not return
  int (*dos_shell)() = nullptr;
};
void set_global_actions(GlobalActions actions);

[[noreturn]] void end_program();
int dos_shell();

// The file list's keys (Ins, +, -, *, F2, F3) live on the list key table the
// pick lists share; a form's pick list switches them off while it runs. The
// selection registers its binder when it creates its objects.
void set_file_list_keys(void (*bind)(bool on));
void file_list_keys(bool on);

}  // namespace ui
