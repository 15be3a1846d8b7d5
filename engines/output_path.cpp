#include "engines/output_path.h"

namespace textproc {

namespace {

// Linux names have several dots (notes.v1.txt): the extension is what
// follows the last, so notes.v1.txt and notes.v2.txt stay two outputs. Dots
// that begin the name are part of it (.bashrc has no extension).
std::string renamed(std::string_view name, const std::string& extention) {
  const std::size_t lead = name.find_first_not_of('.');
  const std::size_t dot = lead == std::string_view::npos ? std::string_view::npos : name.rfind('.');
  std::string s(name.substr(0, dot != std::string_view::npos && dot > lead ? dot : name.size()));
  return s + "." + extention;
}

std::string in_directory(const std::string& directory, const std::string& name) {
  std::string dir = directory.substr(0, directory.find_last_not_of(' ') + 1);
  if (dir.empty() || dir.back() != '\\') dir += '\\';
  return dir + name;
}

}  // namespace

OutputPath output_path(const OutputNaming& naming, std::string_view input_name) {
  if (naming.dirflag != 0 && naming.extentionflag != 0) return {true, ""};
  std::string name = naming.extentionflag == 0 ? renamed(input_name, naming.extention)
                                               : std::string(input_name);
  if (naming.dirflag != 0) return {false, name};
  return {false, in_directory(naming.directory, name)};
}

}  // namespace textproc
