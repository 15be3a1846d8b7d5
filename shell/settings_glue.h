#pragma once

namespace shell {
// Fills the configuration routines' hooks with the program's screens.
void connect_settings_to_screens();
}
