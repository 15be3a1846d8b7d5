// make_default_cfg: writes the texmill.cfg of the built-in defaults, as a
// save of them would, for the package's /etc/texmill/texmill.cfg.
//   make_default_cfg <texmill.cfg>
#include <fstream>
#include <iostream>

#include "config/config.h"
#include "config/settings.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_default_cfg <texmill.cfg>\n";
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << settings::config_text(settings::Settings{});
  out.close();
  if (!out) {
    std::cerr << "make_default_cfg: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
