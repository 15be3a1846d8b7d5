/*
 * Builds and searches the table of drive letters and their host directories. The standard map
 * takes its defaults first and then the user's entries, all through set, so a later entry replaces
 * an earlier one for the same letter. locate goes the other way, from a host path to a drive and a
 * DOS directory. Bad letters and directories that are not absolute are dropped without an error.
 */
#include "platform/drives.h"

#include <cctype>

#include "platform/path_text.h"

namespace platform {

namespace {

std::string trim(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// "D=/mnt/data": a single letter, '=', an absolute directory. Anything else
// is ignored, so a typing error in the variable never unmaps a drive.
void apply_entry(DriveMap& map, const std::string& entry) {
  std::size_t eq = entry.find('=');
  if (eq == std::string::npos) return;
  std::string letter = trim(entry.substr(0, eq));
  std::string dir = trim(entry.substr(eq + 1));
  if (letter.size() != 1 || !std::isalpha(static_cast<unsigned char>(letter[0]))) return;
  if (dir.empty() || dir[0] != '/') return;
  map.set(letter[0], dir);
}

}  // namespace

DriveMap DriveMap::standard(const std::string& home, const char* texmill_drives) {
  DriveMap map;
  // set would refuse a missing or relative home and leave C: unmapped, so "/" takes its place.
  map.set('C', home.empty() || home[0] != '/' ? std::string("/") : home);
  map.set('Z', "/");
  if (texmill_drives) {
    std::string all = texmill_drives, entry;
    for (char c : all) {
      if (c == ';') {
        apply_entry(map, entry);
        entry.clear();
      } else {
        entry += c;
      }
    }
    // The last entry needs no ';' after it; an empty one has no '=' and does nothing.
    apply_entry(map, entry);
  }
  return map;
}

void DriveMap::set(char letter, std::string host_dir) {
  int up = std::toupper(static_cast<unsigned char>(letter));
  if (up < 'A' || up > 'Z' || host_dir.empty() || host_dir[0] != '/') return;
  dirs_[up - 'A'] = path_text::normalize(host_dir);
}

std::optional<std::string> DriveMap::dir_of(int drive) const {
  auto it = dirs_.find(drive);
  if (it == dirs_.end()) return std::nullopt;
  return it->second;
}

// Gaps between letters count too: with only C: and Z: mapped this is 26.
int DriveMap::drive_limit() const { return dirs_.empty() ? 0 : dirs_.rbegin()->first + 1; }

std::optional<DriveMap::Location> DriveMap::locate(const std::string& host_path) const {
  if (host_path.empty() || host_path[0] != '/') return std::nullopt;
  std::string path = path_text::normalize(host_path);
  std::optional<Location> best;
  std::size_t best_len = 0;
  for (const auto& [drive, dir] : dirs_) {
    std::size_t len = dir == "/" ? 0 : dir.size();
    // The prefix must end at a whole component, or /home/u would also claim /home/user. For "/"
    // the length is 0, so the leading slash of path passes the test.
    bool prefix = path.compare(0, len, dir == "/" ? "" : dir) == 0 &&
                  (path.size() == len || path[len] == '/');
    // On equal length the lower letter stays, as the map runs in order of drive number.
    if (!prefix || (best && len <= best_len)) continue;
    std::string rest = path.size() > len ? path.substr(len + 1) : "";
    best = Location{drive, path_text::join_all(path_text::components(rest, false), '\\')};
    best_len = len;
  }
  return best;
}

}  // namespace platform
