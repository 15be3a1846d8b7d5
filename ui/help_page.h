#pragma once

// Shift-F1: one page of help on the keys of the current screen.
namespace ui {

int show_help_page();  // returns 1
int help_on_help();    // returns -1; the kit's help window stays open

}  // namespace ui
