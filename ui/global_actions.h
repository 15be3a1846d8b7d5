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

}  // namespace ui
