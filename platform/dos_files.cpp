/*
 * Answers questions about disk space, file sizes and the environment for callers that hold DOS
 * paths or drive numbers. Paths and drives are first turned into host paths, then put to the
 * host's own calls. A failed size query gives -1.
 */
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstdlib>

#include "platform/dos.h"
#include "platform/dos_state.h"
#include "platform/path_text.h"

namespace platform::dos {

namespace {

std::int64_t free_at(std::string host) {
  // The nearest directory that exists decides the file system.
  struct statvfs vfs{};
  // For "/data/new/a.txt" where only /data exists, two calls fail with ENOENT, one component is
  // cut off after each, and /data answers.
  while (statvfs(host.c_str(), &vfs) != 0) {
    if (errno != ENOENT && errno != ENOTDIR) {
      raise_for_errno(errno, false);
      return -1;
    }
    if (host == "/" || host.empty()) return -1;
    std::size_t slash = host.find_last_of('/');
    host = slash == 0 ? "/" : host.substr(0, slash);
  }
  return static_cast<std::int64_t>(vfs.f_bavail) * static_cast<std::int64_t>(vfs.f_frsize);
}

}  // namespace

std::int64_t free_bytes(int drive) {
  if (!drive_map().mapped(drive)) {
    raise_critical_error(2);
    return -1;
  }
  return free_at(detail::drive_host_dir(drive));
}

std::int64_t free_bytes_for(const std::string& dos_path) {
  auto host = host_path_checked(dos_path);
  if (!host) return -1;
  return free_at(*host);
}

// Unlike free_bytes_for it raises no critical error: an unmapped drive gives -1, just as a missing
// file does.
std::int64_t file_size(const std::string& dos_path) {
  std::string host = host_path(dos_path);
  struct stat st{};
  if (host.empty() || stat(host.c_str(), &st) != 0) return -1;
  return static_cast<std::int64_t>(st.st_size);
}

std::optional<std::string> get_env(const std::string& name) {
  const char* v = std::getenv(name.c_str());
  if (!v) return std::nullopt;
  return std::string(v);
}

}  // namespace platform::dos
