/*
 * Holds the resource paths and the registered hooks through which screens reach program-wide
 * actions. An unset shell hook yields 0 and an unset key hook does nothing, but end_program needs
 * its hook and aborts rather than return.
 */
#include <cstdlib>

#include "ui/global_actions.h"
#include "ui/program_state.h"

namespace ui {
namespace {

ResourcePaths g_resources;
GlobalActions g_actions;
void (*g_file_list_keys)(bool) = nullptr;

}  // namespace

ResourcePaths& resources() { return g_resources; }

void set_global_actions(GlobalActions actions) { g_actions = actions; }

void set_file_list_keys(void (*bind)(bool on)) { g_file_list_keys = bind; }
void file_list_keys(bool on) {
  if (g_file_list_keys) g_file_list_keys(on);
}

void end_program() {
  if (g_actions.end_program) g_actions.end_program();
  std::abort();  // nothing registered, or it returned: the wiring is broken
}

int dos_shell() { return g_actions.dos_shell ? g_actions.dos_shell() : 0; }

}  // namespace ui
