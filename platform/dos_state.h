#pragma once
#include <optional>
#include <string>
#include <vector>

// Inside the DOS layer: a DOS path taken apart and resolved on the host.
namespace platform::dos::detail {

struct Resolved {
  int drive = -1;                   // -1: a Unix path that no drive holds
  std::vector<std::string> parts;   // components below the drive's root, host spelling
  std::string host;                 // the host path
  bool mapped = true;               // false: the path names an unmapped drive
};

// Drive prefix, "\" root, "." and ".." (never above the drive's root), then
// each component resolved exactly, else without regard to case.
Resolved resolve(const std::string& dos_path);

// The current host directory of a drive ("" when unmapped).
std::string drive_host_dir(int drive);

// Finds `name` in host directory `dir`: exactly, else the first name in byte
// order that equals it without regard to case; nullopt when none exists.
std::optional<std::string> match_in_dir(const std::string& dir, const std::string& name);

}  // namespace platform::dos::detail
