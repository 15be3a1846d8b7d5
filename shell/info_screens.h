#pragma once

// The about, settings and goodbye screens.
namespace shell {

int about_screen();    // returns -1
int settings_screen(); // returns 0
void goodbye_screen();

}  // namespace shell
