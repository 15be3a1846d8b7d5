/*
 * Turns the PAGEHEADER and PRINTERPORT numbers into label texts cut to their maximum lengths;
 * loading and restoring defaults call it again after changing the numbers.
 */
#include "config/print_choices.h"

#include "config/config_hooks.h"
#include "config/config_keys.h"

namespace settings {

void take_print_choices(Settings& s) {
  const ConfigHooks& h = config_hooks();
  s.header_choice_text = call_hook(h.header_label, s.pageheader).substr(0, header_choice_text_max);
  call_hook(h.set_header_row, s.pageheader);
  s.printer_device = call_hook(h.port_label, s.printerport).substr(0, printer_device_max);
  call_hook(h.set_port_row, s.printerport);
}

}  // namespace settings
