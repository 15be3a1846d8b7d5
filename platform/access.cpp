#include "platform/access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace platform {
namespace {

std::string parent_of(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The file a save really replaces: the target of a symbolic link, so a
// linked configuration (dotfile managers) stays linked. A link is followed
// only to a regular file or to a name not taken yet; "" for anything else:
// renaming over a device, FIFO or directory would destroy it (as root, a
// device node).
std::string replace_target(const std::string& path) {
  std::string p = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (lstat(p.c_str(), &st) != 0) return errno == ENOENT ? p : "";
    if (S_ISREG(st.st_mode)) return p;
    if (!S_ISLNK(st.st_mode)) return "";
    char link[PATH_MAX];
    const ssize_t n = readlink(p.c_str(), link, sizeof link - 1);
    if (n <= 0) return "";
    const std::string to(link, std::size_t(n));
    p = to[0] == '/' ? to : parent_of(p) + "/" + to;
  }
  return "";  // a loop of links
}

// An existing file the user may not write stays as it is: renaming a new
// one over it would get round its permissions.
bool may_write(const std::string& target) {
  struct stat st {};
  if (lstat(target.c_str(), &st) != 0) return true;  // a new file
  return faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0;
}

// A fresh file beside target, created exclusively so a leftover from an
// interrupted save or a concurrent one is never reused.
int create_beside(const std::string& target, std::string& name) {
  for (int n = 0; n < 1000; ++n) {
    name = target + ".new" + (n == 0 ? std::string() : std::to_string(n));
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool keep_mode_of(const std::string& target, int fd) {
  struct stat st {};
  if (stat(target.c_str(), &st) != 0) return true;  // a new file: umask decides
  return fchmod(fd, st.st_mode & 07777) == 0;
}

void sync_dir(const std::string& dir) {
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);  // best effort: the rename is already done
  close(fd);
}

}  // namespace

bool dir_writable(const std::string& host_dir) {
  return !host_dir.empty() && access(host_dir.c_str(), W_OK | X_OK) == 0;
}

bool make_dirs(const std::string& host_dir) {
  struct stat st {};
  if (host_dir.empty()) return false;
  if (stat(host_dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  const std::string parent = parent_of(host_dir);
  if (parent != host_dir && !make_dirs(parent)) return false;
  if (mkdir(host_dir.c_str(), 0700) == 0 || errno == EEXIST)
    return stat(host_dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  return false;
}

bool replace_file(const std::string& host_path, std::string_view bytes) {
  if (host_path.empty()) return false;
  const std::string target = replace_target(host_path);
  if (target.empty() || !may_write(target)) return false;
  std::string temp;
  const int fd = create_beside(target, temp);
  if (fd < 0) return false;
  bool ok = write_all(fd, bytes) && keep_mode_of(target, fd);
  if (ok && fsync(fd) != 0 && errno != EINVAL) ok = false;
  if (close(fd) != 0) ok = false;
  if (ok && rename(temp.c_str(), target.c_str()) != 0) ok = false;
  if (!ok) {
    unlink(temp.c_str());
    return false;
  }
  sync_dir(parent_of(target));
  return true;
}

}  // namespace platform
