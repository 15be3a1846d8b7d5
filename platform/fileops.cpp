#include "platform/fileops.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/signals.h"

namespace platform::fileops {

namespace {

// A file size limit (RLIMIT_FSIZE) must fail the write, not kill the run
// halfway through an output. A handler somebody installed is left alone.
void ignore_file_size_signal() {
  static const bool done = [] {
    struct sigaction old {};
    if (sigaction(SIGXFSZ, nullptr, &old) == 0 && old.sa_handler == SIG_DFL) {
      struct sigaction ign {};
      ign.sa_handler = SIG_IGN;
      sigemptyset(&ign.sa_mask);
      sigaction(SIGXFSZ, &ign, nullptr);
    }
    return true;
  }();
  (void)done;
}

std::string dir_part(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The guarded temporary names live in static storage: the signal handler
// may only read them and call unlink. Every output still pending has a slot
// of its own, whichever thread made it and whichever finishes it (a run may
// sync and rename an output on another thread while the next file is read).
constexpr int guard_slots = 1024;
char guarded_path[guard_slots][PATH_MAX + 1];
// Lock-free atomics: read by the signal handler and by other threads.
std::atomic<int> guard_armed[guard_slots];
std::atomic<bool> guard_taken[guard_slots];
std::atomic<unsigned> guard_hint{0};
std::atomic<int> guards_armed{0};
// Where the next temporary's number is tried first while others are still
// pending (the command line's outputs waiting for their syncs): past the
// last one made, instead of trying every pending name from 1 again.
std::atomic<long> next_temp_number{1};

// Guarded temporaries being made (created, not yet armed) and whether the
// cleanup has begun: another thread may be making one while the cleanup
// runs, so the cleanup first stops new ones and lets those under way arm.
std::atomic<int> guarded_making{0};
std::atomic<int> cleanup_begun{0};

void remove_guarded_temp() {
  cleanup_begun.store(1);
  // Bounded: the signal may have stopped the very thread making one.
  for (int waited = 0; waited < 200 && guarded_making.load() > 0; ++waited) {
    struct timespec pause = {0, 50 * 1000};
    nanosleep(&pause, nullptr);
  }
  for (int i = 0; i < guard_slots; ++i) {
    if (guard_armed[i].exchange(0) != 0) {
      unlink(guarded_path[i]);
    }
  }
}

// A guarded temporary is counted from before it exists until it is armed,
// so a cleanup that begins meanwhile waits for it.
struct GuardedMaking {
  bool on;
  explicit GuardedMaking(bool guarded) : on(guarded) {
    if (on) guarded_making.fetch_add(1);
  }
  ~GuardedMaking() {
    if (on) guarded_making.fetch_sub(1);
  }
  GuardedMaking(const GuardedMaking&) = delete;
  GuardedMaking& operator=(const GuardedMaking&) = delete;
};

// Test hook: a sync or rename that fails.
std::atomic<OutputFault> output_fault{nullptr};

int injected_fault(const char* op, const std::string& path) {
  const OutputFault fault = output_fault.load();
  return fault ? fault(op, path) : 0;
}

static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads the guards");

}  // namespace

File::File(File&& other) noexcept : fd_(other.fd_), err_(other.err_) { other.fd_ = -1; }

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    err_ = other.err_;
    other.fd_ = -1;
  }
  return *this;
}

File::~File() {
  if (fd_ >= 0) ::close(fd_);
}

std::int64_t File::read(void* buf, std::size_t n) {
  for (;;) {
    ssize_t got = ::read(fd_, buf, n);
    if (got >= 0) return got;
    if (errno != EINTR) {
      err_ = errno;
      return -1;
    }
  }
}

bool File::write_all(const void* buf, std::size_t n) {
  const char* p = static_cast<const char*>(buf);
  while (n > 0) {
    ssize_t put = ::write(fd_, p, n);
    if (put < 0) {
      if (errno == EINTR) continue;
      err_ = errno;
      return false;
    }
    if (put == 0) {  // never for a regular file; do not spin on it
      err_ = ENOSPC;
      return false;
    }
    p += put;
    n -= static_cast<std::size_t>(put);
  }
  return true;
}

std::int64_t File::size() const {
  struct stat st {};
  if (fstat(fd_, &st) != 0) return -1;
  return static_cast<std::int64_t>(st.st_size);
}

Stamp File::stamp() const {
  struct stat st {};
  if (fd_ < 0 || fstat(fd_, &st) != 0) return {};
  return {{static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)},
          static_cast<long long>(st.st_size), static_cast<long long>(st.st_mtim.tv_sec),
          static_cast<long long>(st.st_mtim.tv_nsec)};
}

bool File::sync() {
  if (fsync(fd_) == 0) return true;
  err_ = errno;
  return false;
}

bool File::close() {
  if (fd_ < 0) return true;
  int rc = ::close(fd_);
  fd_ = -1;
  if (rc != 0 && errno != EINTR) {  // after EINTR the descriptor is gone anyway
    err_ = errno;
    return false;
  }
  return true;
}

File open_read(const std::string& path, int& err, Accept accept) {
  // O_NONBLOCK: opening a FIFO must not wait for a writer (but a stream's may).
  const int wait = accept == Accept::stream ? 0 : O_NONBLOCK;
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | wait | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    err = errno;
    return File();
  }
  struct stat st {};
  const bool known = fstat(fd, &st) == 0;
  const bool taken = S_ISREG(st.st_mode) ||
                     (accept == Accept::regular_or_pipe && S_ISFIFO(st.st_mode)) ||
                     (accept == Accept::stream && !S_ISDIR(st.st_mode));
  if (!known || !taken) {
    err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    return File();
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  err = 0;
  return File(fd);
}

File standard_input() { return File(fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0)); }

std::FILE* open_read_stream(const std::string& path, int& err) {
  File checked = open_read(path, err);
  if (!checked.is_open()) return nullptr;
  std::FILE* stream = fdopen(checked.fd_, "rb");
  if (!stream) {
    err = errno;
    return nullptr;  // `checked` closes the descriptor
  }
  checked.fd_ = -1;  // the stream owns it now
  return stream;
}

std::FILE* open_report_stream(const std::string& path, bool append, int& err) {
  ignore_file_size_signal();
  // O_NOCTTY: a terminal swapped in must not become ours; O_TRUNC waits
  // until the descriptor is known to be a regular file.
  const int flags = O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (append ? O_APPEND : 0);
  int fd;
  do {
    fd = ::open(path.c_str(), flags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    err = errno;
    return nullptr;
  }
  File checked(fd);
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return nullptr;
  }
  if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0 || (!append && ftruncate(fd, 0) != 0)) {
    err = errno;
    return nullptr;
  }
  std::FILE* stream = fdopen(fd, append ? "ab" : "wb");
  if (!stream) {
    err = errno;
    return nullptr;
  }
  checked.fd_ = -1;  // the stream owns it now
  err = 0;
  return stream;
}

File create(const std::string& path, int& err) {
  ignore_file_size_signal();
  // O_NONBLOCK: a FIFO without a reader fails instead of hanging the run.
  // O_NOFOLLOW: an output name that is a symbolic link is refused (ELOOP);
  // writing through it would change a file the run never named.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC,
                  0666);
  if (fd < 0) {
    err = errno;
    return File();
  }
  // Only a regular file: an output that fails is removed, and that must
  // never be a device.
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    err = EINVAL;
    ::close(fd);
    return File();
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  err = 0;
  return File(fd);
}

File create_temp(const std::string& dir, std::string& path, int& err, unsigned mode, int* guard) {
  ignore_file_size_signal();
  const GuardedMaking making(guard != nullptr);
  if (guard && cleanup_begun.load() != 0) {
    err = EINTR;
    return File();
  }
  std::string base = dir.empty() ? "." : dir;
  if (base.back() != '/') base += '/';
  constexpr long numbers = 999999;
  const long first = guards_armed.load() > 0 ? next_temp_number.load() : 1;
  for (long k = 0; k < numbers; ++k) {
    const long n = (first - 1 + k) % numbers + 1;
    std::string candidate = base + "TMP" + std::to_string(n) + ".$$$";
    int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) {
      next_temp_number.store(n % numbers + 1);
      path = candidate;
      if (guard) *guard = guard_temp(path);
      err = 0;
      return File(fd);
    }
    if (errno != EEXIST) {
      err = errno;
      return File();
    }
  }
  err = EEXIST;
  return File();
}

File create_beside(const std::string& target, std::string& tmp_path, bool& existed, int& err,
                   int* guard) {
  struct stat st {};
  existed = lstat(target.c_str(), &st) == 0;
  if (existed && !S_ISREG(st.st_mode)) {
    err = S_ISLNK(st.st_mode) ? ELOOP : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return File();
  }
  if (!existed && errno != ENOENT) {
    err = errno;
    return File();
  }
  return create_temp(dir_part(target), tmp_path, err, 0666, guard);
}

int install_file(const std::string& tmp, const std::string& target) {
  struct stat st {};
  if (lstat(target.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return S_ISLNK(st.st_mode) ? ELOOP : EINVAL;
    if (chown(tmp.c_str(), st.st_uid, st.st_gid) != 0) { /* not allowed: keep ours */ }
    if (chmod(tmp.c_str(), st.st_mode & 07777) != 0) return errno;
  }
  if (const int err = injected_fault("rename", target); err != 0) return err;
  if (rename(tmp.c_str(), target.c_str()) != 0) return errno;
  return 0;
}

std::int64_t file_size(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return -1;
  return static_cast<std::int64_t>(st.st_size);
}

bool exists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

FileId file_id(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return {};
  return {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
}

bool same_file(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  if (stat(a.c_str(), &sa) != 0 || stat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

namespace {
FreeBytesQuery free_bytes_query = nullptr;
}

void set_free_bytes_query(FreeBytesQuery query) { free_bytes_query = query; }

std::int64_t free_bytes(const std::string& path) {
  if (free_bytes_query) return free_bytes_query(path);
  struct statvfs vfs {};
  if (statvfs(path.c_str(), &vfs) != 0 && statvfs(dir_part(path).c_str(), &vfs) != 0) return -1;
  unsigned long long bytes = static_cast<unsigned long long>(vfs.f_bavail) * vfs.f_frsize;
  return bytes > static_cast<unsigned long long>(INT64_MAX) ? INT64_MAX
                                                           : static_cast<std::int64_t>(bytes);
}

std::string real_dir_of(const std::string& path) {
  char resolved[PATH_MAX];
  if (realpath(path.c_str(), resolved) != nullptr) return dir_part(resolved);
  return dir_part(path);
}

bool copy_times(const std::string& from, const std::string& to) {
  struct stat st {};
  if (stat(from.c_str(), &st) != 0) return false;
  struct timespec times[2] = {st.st_atim, st.st_mtim};
  return utimensat(AT_FDCWD, to.c_str(), times, 0) == 0;
}

int replace_file(const std::string& tmp, const std::string& target, const FileId* read) {
  std::string dest = target;
  char resolved[PATH_MAX];
  struct stat lst {};
  if (lstat(target.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode) &&
      realpath(target.c_str(), resolved) != nullptr)
    dest = resolved;
  struct stat st {};
  if (stat(dest.c_str(), &st) != 0) return errno;
  // A link swapped in, or another file renamed to the name, since it was read.
  if (read && !(FileId{static_cast<unsigned long long>(st.st_dev),
                       static_cast<unsigned long long>(st.st_ino)} == *read))
    return not_the_file_read;
  // Owner first: chown may clear set-id bits that chmod then puts back.
  if (chown(tmp.c_str(), st.st_uid, st.st_gid) != 0) { /* not allowed: keep ours */ }
  if (chmod(tmp.c_str(), st.st_mode & 07777) != 0) return errno;
  if (const int err = injected_fault("rename", target); err != 0) return err;
  if (rename(tmp.c_str(), dest.c_str()) != 0) return errno;
  return 0;
}

int keep_backup(const std::string& target, const std::string& backup) {
  // A fresh name beside the backup first (made only here: several files may
  // be kept at once), so an old backup is replaced in one rename and never
  // half written.
  static std::atomic<unsigned> counter{0};
  // The fresh name is guarded like the outputs' temporaries: a fatal signal
  // between its making and its rename removes it.
  std::optional<GuardedMaking> making(std::in_place, true);
  if (cleanup_begun.load() != 0) return EINTR;
  struct Guard {
    int slot = -1;
    ~Guard() { unguard_temp(slot); }
  } guard;
  std::string tmp;
  int err = EEXIST;
  for (int tries = 0; tries < 100 && err == EEXIST; ++tries) {
    tmp = backup + "." + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".new";
    err = linkat(AT_FDCWD, target.c_str(), AT_FDCWD, tmp.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
  }
  if (err == EEXIST) return err;
  if (err == 0) {
    guard.slot = guard_temp(tmp);
    making.reset();
  } else {
    // No hard links here: a copy with the target's permission bits.
    File in = open_read(target, err);
    if (!in.is_open()) return err;
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    guard.slot = guard_temp(tmp);
    making.reset();
    File out(fd);
    std::vector<char> buf(1 << 16);
    for (;;) {
      const std::int64_t n = in.read(buf.data(), buf.size());
      if (n == 0) break;
      if (n < 0 || !out.write_all(buf.data(), std::size_t(n))) {
        err = n < 0 ? in.error() : out.error();
        ::unlink(tmp.c_str());
        return err;
      }
    }
    if (!out.close()) {
      err = out.error();
      ::unlink(tmp.c_str());
      return err;
    }
    struct stat st {};
    if (stat(target.c_str(), &st) == 0) chmod(tmp.c_str(), st.st_mode & 07777);
  }
  err = injected_fault("backup", tmp);
  if (err == 0 && rename(tmp.c_str(), backup.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(tmp.c_str());
    return err;
  }
  return 0;
}

int remove(const std::string& path) { return unlink(path.c_str()) == 0 ? 0 : errno; }

std::string error_text(int err) { return std::strerror(err); }

int guard_temp(const std::string& path) {
  const unsigned start = guard_hint.fetch_add(1);
  for (unsigned k = 0; k < unsigned(guard_slots); ++k) {
    const int slot = int((start + k) % unsigned(guard_slots));
    bool expected = false;
    if (!guard_taken[slot].compare_exchange_strong(expected, true)) continue;
    guard_armed[slot].store(0);
    std::size_t n = path.size() < PATH_MAX ? path.size() : PATH_MAX;
    std::memcpy(guarded_path[slot], path.data(), n);
    guarded_path[slot][n] = '\0';
    set_emergency_cleanup(&remove_guarded_temp);
    guard_armed[slot].store(1);
    guards_armed.fetch_add(1);
    return slot;
  }
  return -1;  // more outputs at once than slots: never with the run's bounds
}

void unguard_temp(int slot) {
  if (slot < 0 || slot >= guard_slots) return;
  guard_armed[slot].store(0);
  guards_armed.fetch_sub(1);
  guard_taken[slot].store(false);
}

int guarded_temps() {
  int n = 0;
  for (int i = 0; i < guard_slots; ++i) n += guard_armed[i].load() ? 1 : 0;
  return n;
}

void set_output_fault(OutputFault fault) { output_fault.store(fault); }

bool sync_output(File& file, const std::string& becomes) {
  if (const int err = injected_fault("sync", becomes); err != 0) {
    file.err_ = err;
    return false;
  }
  return file.sync();
}

}  // namespace platform::fileops
