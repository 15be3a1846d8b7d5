#pragma once
#include "config/settings.h"

namespace settings {

// header_choice_text and printer_device become the labels of the pick-list
// rows PAGEHEADER and PRINTERPORT, and those rows become the lists' current rows.
void take_print_choices(Settings& s);

}  // namespace settings
