#pragma once

// F1 topic help at start-up (attach_help_keywords runs these around giving
// the menu items their keywords).
namespace shell {

// Makes the kit's help window the F1 handler. True when the help file
// exists: only then are keywords attached and the help text loaded; without
// it every F1 shows "No help available" in the kit's default place.
bool start_help();
// Loads the help text and gives the help window the program's place, zoom
// area, title, scroll bars and shadow.
void load_help();

}  // namespace shell
