/*
 * Lists the entries of one directory that fit a DOS pattern. The pattern is split into a directory
 * part, resolved once to a host path, and a name part, tested against each entry read; what passes
 * is sorted at the end. An unmapped drive or a directory that cannot be opened raises an error and
 * gives an empty list.
 */
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "platform/dos.h"
#include "platform/dos_state.h"
#include "platform/path_text.h"

namespace platform::dos {

std::vector<DirEntry> find(const std::string& dos_pattern, unsigned attrs) {
  PathParts parts = split_path(dos_pattern);
  std::string pattern = parts.name + parts.ext;
  // A path that ends in a slash or names only a drive lists everything: "*.*" also fits names
  // without a dot.
  if (pattern.empty()) pattern = "*.*";
  std::string dir_text = parts.drive + (parts.has_dir ? parts.dir : std::string());
  detail::Resolved where = detail::resolve(dir_text.empty() ? "." : dir_text);
  std::vector<DirEntry> out;
  if (!where.mapped) {
    raise_critical_error(2);
    return out;
  }
  DIR* d = opendir(where.host.c_str());
  if (!d) {
    raise_for_errno(errno, false);
    return out;
  }
  // A drive's root has no "." and "..", whatever the host directory holds.
  bool root = where.drive >= 0 && where.parts.empty();
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    bool dots = name == "." || name == "..";
    if (dots && root) continue;
    if (!pattern_match(pattern, name)) continue;
    struct stat st{};
    if (stat(path_text::join(where.host, name).c_str(), &st) != 0) continue;  // a dangling link
    DirEntry entry;
    entry.name = name;
    if (S_ISDIR(st.st_mode)) {
      // Regular files are listed whatever attrs says; this flag only adds directories.
      if (!(attrs & directories)) continue;
      entry.is_dir = true;
    } else if (S_ISREG(st.st_mode)) {
      entry.size = static_cast<std::int64_t>(st.st_size);
    } else {
      continue;  // FIFOs, devices and sockets: opening one could hang a run
    }
    out.push_back(entry);
  }
  closedir(d);
  // readdir promises no order, so sorting by bytes keeps the result repeatable.
  std::sort(out.begin(), out.end(),
            [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
  return out;
}

}  // namespace platform::dos
