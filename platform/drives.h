#pragma once
#include <map>
#include <optional>
#include <string>

namespace platform {

// Drive letters map to host directories, as in a PC emulator: C: is the
// user's home directory, Z: the root "/", and TEXMILL_DRIVES
// ("D=/mnt/data;E=/media/usb") adds or replaces letters.
class DriveMap {
 public:
  DriveMap() = default;
  static DriveMap standard(const std::string& home, const char* texmill_drives);

  void set(char letter, std::string host_dir);  // letter A-Z, either case
  std::optional<std::string> dir_of(int drive) const;  // 0 = A:
  bool mapped(int drive) const { return dir_of(drive).has_value(); }
  // The DOS drive limit: 1 + the highest mapped drive number (A: = 0).
  int drive_limit() const;
  // The mapped drive whose directory is the longest prefix of host_path,
  // with the rest as the DOS directory ("projects\notes", "" at the root).
  struct Location { int drive = -1; std::string dos_dir; };
  std::optional<Location> locate(const std::string& host_path) const;

 private:
  std::map<int, std::string> dirs_;  // drive number -> absolute host dir, no trailing '/'
};

}  // namespace platform
