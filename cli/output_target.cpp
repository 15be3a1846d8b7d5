/*
 * Works out one output path from the FILE's own path and the settings, where a flag of 0 switches
 * its rule on; with neither rule on, the output is a temporary file.
 */
#include "cli/output_target.h"

#include "engines/output_path.h"

namespace cli {

OutputTarget output_target(const std::string& file, const settings::Settings& s,
                           const std::string& output_dir) {
  if (s.dirflag != 0 && s.extentionflag != 0) return {true, ""};
  const std::size_t slash = file.find_last_of('/');
  // dir keeps its slash: a/b.txt splits into a/ and b.txt.
  const std::string dir = slash == std::string::npos ? "" : file.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
  if (s.extentionflag == 0) {
    // Only the extension rule: the directory is the host's, not DIRECTORY.
    const textproc::OutputNaming rename{1, 0, "", s.extention};
    name = textproc::output_path(rename, name).dos_path;
  }
  if (s.dirflag != 0) return {false, dir + name};
  std::string into = output_dir;
  if (!into.empty() && into.back() != '/') into += '/';
  return {false, into + name};
}

}  // namespace cli
