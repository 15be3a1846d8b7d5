#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// The file operations the text engines need, on host paths. Sizes and free
// space are 64-bit. A failure keeps the C library's error number so that the
// caller can say what went wrong (error_text).
namespace platform::fileops {

// What open_read takes besides a regular file: a pipe or FIFO is for a
// reader that expects one (a password from `<(...)`); it never waits for a
// writer to come, so one without a writer reads as empty.
// What open_read takes: a regular file only; also a FIFO (opened without
// waiting for its writer); or anything but a directory (the command line's
// FILEs read as streams: opening a FIFO waits for its writer, as cat's does).
enum class Accept { regular, regular_or_pipe, stream };

// Device and inode of what `path` names (links followed); both 0 when it is
// missing. Equal ids: the same file (same_file for many comparisons).
struct FileId {
  unsigned long long dev = 0, ino = 0;
  bool operator==(const FileId& o) const { return dev == o.dev && ino == o.ino; }
  bool known() const { return dev != 0 || ino != 0; }
};

// A file's identity, size and modification time: a file that changed while
// it was read differs from the stamp taken before.
struct Stamp {
  FileId id;
  long long size = -1, mtime_sec = 0, mtime_nsec = 0;
  bool operator==(const Stamp& o) const {
    return id == o.id && size == o.size && mtime_sec == o.mtime_sec && mtime_nsec == o.mtime_nsec;
  }
};

class File {
 public:
  File() = default;
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  // Closes without reporting; call close() to learn of a failed write-back.
  ~File();

  bool is_open() const { return fd_ >= 0; }
  // What the open file is and how it stands now (all 0 on an error).
  Stamp stamp() const;
  // Up to n bytes; 0 at the end of the file, -1 on an error.
  std::int64_t read(void* buf, std::size_t n);
  // All n bytes, retrying short writes; false on any error (disk full, file
  // size limit, I/O error). SIGXFSZ is ignored once an output was created, so
  // the size limit shows as a failed write instead of killing the program.
  bool write_all(const void* buf, std::size_t n);
  std::int64_t size() const;  // -1 on an error
  // Forces the written data to the disk, so a file renamed over another
  // survives a crash with its content.
  bool sync();
  // False when closing reported an error (a delayed write failure).
  bool close();
  int error() const { return err_; }  // error number of the last failure

 private:
  friend File open_read(const std::string&, int&, Accept);
  friend std::FILE* open_read_stream(const std::string&, int&);
  friend std::FILE* open_report_stream(const std::string&, bool, int&);
  friend File create(const std::string&, int&);
  friend File create_temp(const std::string&, std::string&, int&, unsigned, int*);
  friend File standard_input();
  friend int keep_backup(const std::string&, const std::string&);
  friend bool sync_output(File&, const std::string&);
  explicit File(int fd) : fd_(fd) {}

  int fd_ = -1;
  int err_ = 0;
};

// Opens a regular file for reading, without waiting on a FIFO. Anything else
// (FIFO, device, directory) is refused, so nothing can hang on one; `err`
// gets the reason. Every reader of a file from outside opens it here.
File open_read(const std::string& path, int& err, Accept accept = Accept::regular);
// Standard input as a File of its own (a duplicate of the descriptor).
File standard_input();
// open_read as a stdio stream ("rb"): the descriptor that passed the check is
// the one read, whatever the name points to by then. nullptr on failure.
std::FILE* open_read_stream(const std::string& path, int& err);
// A report file opened for writing at its end (`append`) or emptied: one
// open without waiting (a FIFO has no reader to wait for), then the
// descriptor decides: only a regular file is taken, and only then is it
// emptied, so whatever the name was swapped for in the meantime is neither
// waited on nor truncated. A link to a regular file is followed. nullptr on
// failure, `err` the reason.
std::FILE* open_report_stream(const std::string& path, bool append, int& err);
// Creates or empties a regular file for writing (mode 0666 less the umask);
// an existing FIFO, device or directory is refused, and so is a symbolic
// link (ELOOP), whatever it points to.
File create(const std::string& path, int& err);
// Creates "TMP<n>.$$$" exclusively (O_EXCL) in `dir`, n counting up from 1
// past the names that exist (while other temporaries are pending, from the
// number after the last one made); `path` receives dir + "/" + the name. `mode`
// as for open(2), less the umask.
// With `guard`, the file is guarded against fatal signals (guard_temp) as
// it is made, and *guard receives the slot; once a fatal signal's cleanup
// has begun, no guarded temporary is made any more (EINTR).
File create_temp(const std::string& dir, std::string& path, int& err, unsigned mode = 0600,
                 int* guard = nullptr);
// The output `target` written beside it: checks that `target` is missing or
// a regular file (a symbolic link is refused with ELOOP, whatever it points
// to; anything else with EINVAL or EISDIR), then creates a temporary file in
// its directory (create_temp, mode 0666) for install_file to rename over it
// once it is complete, so the old content stays until then. `existed` says
// whether `target` was there.
File create_beside(const std::string& target, std::string& tmp_path, bool& existed, int& err,
                   int* guard = nullptr);
// Puts `tmp` at `target`: an existing target's owner (where allowed) and
// permission bits go to `tmp` first, then the rename (atomic on one file
// system). 0 or the error number.
int install_file(const std::string& tmp, const std::string& target);

std::int64_t file_size(const std::string& path);  // -1 when missing
bool exists(const std::string& path);              // also a dangling symlink
// Same device and inode (a hard link or symlink counts as the same file);
// false when either is missing.
bool same_file(const std::string& a, const std::string& b);
// Device and inode of what `path` names (links followed); both 0 when it is
// missing. Equal ids: the same file (same_file for many comparisons).
FileId file_id(const std::string& path);
// Free bytes for the user on the file system holding `path` (its directory
// when the path does not exist yet): blocks available x fragment size; -1
// when unknown.
std::int64_t free_bytes(const std::string& path);
// Replaces the query behind free_bytes (nullptr: the real one again), so a
// test can put the free-space check at its exact margin.
using FreeBytesQuery = std::int64_t (*)(const std::string& path);
void set_free_bytes_query(FreeBytesQuery query);
// Puts the access and modification times of `from` on `to`, to the nanosecond.
bool copy_times(const std::string& from, const std::string& to);
// The directory holding the file `path` names, after following symlinks, so
// that a file created there can be renamed over it.
std::string real_dir_of(const std::string& path);

// Puts `target`'s owner (where allowed) and permission bits on `tmp`, then
// renames `tmp` over `target` (atomic on one file system); a symlink target
// is replaced at the file it points to. With `read`, the file found there
// must be that one (the file the output was made from), else nothing is
// renamed and the result is not_the_file_read. 0 or the error number.
constexpr int not_the_file_read = -1;
int replace_file(const std::string& tmp, const std::string& target, const FileId* read = nullptr);
// Keeps what `target` names (a symlink is followed) as `backup` as well, as
// sed -i.SUFFIX does before the target is replaced: a hard link where the
// file system allows one, else a copy; an existing backup is replaced whole.
// 0 or the error number.
int keep_backup(const std::string& target, const std::string& backup);
// 0 or the error number.
int remove(const std::string& path);

std::string error_text(int err);

// A temporary output being written or waiting to be put in place: the
// emergency cleanup of a fatal signal (platform/signals.h) removes every one
// still guarded, so a killed run leaves none behind. guard_temp returns the
// guard's slot for unguard_temp (-1: none free).
int guard_temp(const std::string& path);
void unguard_temp(int slot);
// How many are guarded now.
int guarded_temps();

// Forces an output to the disk before it replaces `becomes` (File::sync,
// through the test hook below).
bool sync_output(File& file, const std::string& becomes);
// Test hook: `fault(op, path)` is asked before the sync ("sync") of an output
// that is to become `path`, before the rename ("rename") onto `path`, and
// before a backup's fresh copy `path` replaces the old backup ("backup"); an
// error number fails that step as the system's would, 0 lets it go ahead.
// nullptr: no faults.
using OutputFault = int (*)(const char* op, const std::string& path);
void set_output_fault(OutputFault fault);

}  // namespace platform::fileops
