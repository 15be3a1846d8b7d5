// make_splash: turns the splash picture's source (resources/splash.txt) into
// the binary texmill.scn that the program reads at start-up.
//   make_splash <splash.txt> <texmill.scn>   write the binary file
//   make_splash --preview <splash.txt>       print what the bars draw
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "splash_format.h"

namespace {

bool read_source(const char* path, splash_format::Source& source) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "make_splash: cannot open " << path << "\n";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  if (!splash_format::parse(text.str(), source, error)) {
    std::cerr << "make_splash: " << path << ": " << error << "\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  splash_format::Source source;
  if (argc == 3 && std::strcmp(argv[1], "--preview") == 0) {
    if (!read_source(argv[2], source)) return 1;
    for (const std::string& row : splash_format::render(source.bars)) std::cout << "#|" << row << "\n";
    return 0;
  }
  if (argc != 3) {
    std::cerr << "usage: make_splash <splash.txt> <texmill.scn>\n"
                 "       make_splash --preview <splash.txt>\n";
    return 2;
  }
  if (!read_source(argv[1], source)) return 1;
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  std::string bytes = splash_format::encode(source.bars);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::cerr << "make_splash: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
