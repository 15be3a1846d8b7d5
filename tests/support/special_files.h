#pragma once
// Names that are there but are no regular file - a FIFO (opening one for
// reading waits for a writer that never comes), a directory, a link to the
// FIFO - in a private temporary directory, for the tests of every reader of a
// file from outside: each must refuse them at once with its usual error.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace special_files {

class SpecialFiles {
 public:
  SpecialFiles() {
    char tmpl[] = "/tmp/texmill-special-XXXXXX";
    const char* made = mkdtemp(tmpl);
    dir_ = made ? made : "";
    if (mkfifo(path("fifo").c_str(), 0600) != 0) dir_.clear();
    std::filesystem::create_directory(path("directory"));
    std::filesystem::create_symlink(path("fifo"), path("link to fifo"));
  }
  ~SpecialFiles() {
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  SpecialFiles(const SpecialFiles&) = delete;
  SpecialFiles& operator=(const SpecialFiles&) = delete;

  bool made() const { return !dir_.empty(); }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  // Every name above, as full paths.
  std::vector<std::string> all() const {
    return {path("fifo"), path("directory"), path("link to fifo")};
  }

 private:
  std::string dir_;
};

}  // namespace special_files
