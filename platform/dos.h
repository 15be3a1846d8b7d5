#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/drives.h"

// What DOS did for the program, on Linux. Paths handed in are DOS paths
// ("C:\TEXMILL.PRT", "\OUT", "D:NOTES.TXT", "..\X", or a Unix path such as
// "/tmp/out", taken as a path on Z:). Names come back as the file system
// holds them (case kept).
namespace platform::dos {

// Set up from the environment (HOME, TEXMILL_DRIVES) and the working
// directory. Called once at start-up; tests may call it again with their own map.
void init();
void init(const DriveMap& map, const std::string& host_cwd);
const DriveMap& drive_map();

int current_drive();                 // 0 = A:
bool select_drive(int drive);        // false (after a critical error 2) when unmapped
int drive_limit();                   // the DOS drive limit (number of logical drives)
// The current directory of a drive as DOS gives it: no drive, no leading
// "\", "" at the root ("PROJECTS\notes" keeps the host's case).
std::string current_dir(int drive);
// "\" + current_dir(current_drive()).
std::string current_dir_with_root();
bool change_dir(const std::string& dos_path);   // also changes the drive's current dir
bool make_dir(const std::string& dos_path);
bool at_drive_root();                // the browser never climbs above it

// DOS path -> host path: drive -> mapped directory, "\" -> "/", each
// component resolved first exactly, then without regard to case; a
// component that does not exist keeps its spelling (less trailing blanks,
// which DOS names never hold). ".." stops at the drive's root. A path that
// begins with "/" is a Unix path. "" for an unmapped drive.
std::string host_path(const std::string& dos_path);
// host_path for a path that is about to be used: a drive that is not mapped
// raises critical error 2 and gives nullopt.
std::optional<std::string> host_path_checked(const std::string& dos_path);
// The drive a DOS path names (the current drive when it names none; for a
// Unix path the drive that holds it, -1 when none does).
int drive_of_path(const std::string& dos_path);
// Host path -> " C:\projects\notes" style text without the leading blank.
std::string dos_path_of(const std::string& host_path);

// Directory search by pattern, DOS rules, case-insensitive: "*" and "?"
// within the name and within the extension (split at the last dot); "*.*"
// matches every name (also one without a dot); "NAME." matches NAME without
// an extension, and so does a pattern without a dot ("README", "*"), as on
// DOS. "?" matches one character, or none at the end of its part
// ("FILE?.TXT" finds FILE.TXT); "*" matches any run, also inside a part.
bool pattern_match(const std::string& pattern, const std::string& name);

struct DirEntry {
  std::string name;
  bool is_dir = false;
  std::int64_t size = 0;
};
enum SearchAttr : unsigned { ordinary = 0, directories = 0x10 };
// Searches the directory part of dos_pattern (default: the current
// directory). ordinary: regular files (a symlink to one counts) only;
// directories: directories as well. FIFOs, devices, sockets and dangling
// links are never found. Names beginning with "." come back too (callers
// skip them); "." and ".." exist only below a drive's root, as on DOS.
// Sorted by name. An unmapped drive raises critical error 2.
std::vector<DirEntry> find(const std::string& dos_pattern, unsigned attrs);

// Split a DOS path as the C library's path splitter does.
struct PathParts {
  std::string drive, dir, name, ext;  // ext keeps its "."
  bool has_drive = false, has_dir = false, has_name = false, has_ext = false;
};
PathParts split_path(const std::string& dos_path);

// statvfs: blocks available x fragment size, of the drive's current
// directory; -1 (after critical error 2) for an unmapped drive.
std::int64_t free_bytes(int drive);
// The same for the file system that would hold dos_path (its nearest
// existing directory), so a mount point below a drive's root counts.
std::int64_t free_bytes_for(const std::string& dos_path);
std::int64_t file_size(const std::string& dos_path);  // -1 when missing

std::optional<std::string> get_env(const std::string& name);
// The resource directory (host path, ending in "/"): TEXMILL, else the
// directory of texmill.msg in the current directory, along PATH, beside the
// executable, in ../share/texmill from it, else the home directory.
std::string find_resource_dir(const std::string& argv0);
// For the line that says a resource file could not be read: where
// find_resource_dir looked, and how to name the folder instead.
std::string resource_search_hint(const std::string& file_path);
// The two forms of that line, with %1 for the file (the whole path where
// TEXMILL named the folder, else the file's name), so that a front end can
// put them in the user's language.
inline constexpr char resource_named_hint[] = "cannot read %1 (in the folder TEXMILL names)";
inline constexpr char resource_searched_hint[] =
    "%1 not found: looked in ../share/texmill from the program, the current directory, along "
    "PATH, beside the program and in the home directory; set TEXMILL to the folder that holds it";
// Which form applies to file_path, and what stands for its %1.
struct ResourceHint {
  const char* form;
  std::string file;
};
ResourceHint resource_hint_parts(const std::string& file_path);

// Runs COMSPEC, else SHELL, else /bin/sh, with no arguments; waits for it.
// The caller hands the terminal over first. Returns the exit status or -1.
int run_command_interpreter();

// Where DOS would have raised a critical error the platform calls this
// handler itself (code: 0 write-protected, 2 not ready, 10 write fault,
// 11 read fault, 12 general failure); the operation then fails.
void set_critical_error_handler(std::function<void(int code)> handler);
void raise_critical_error(int code);
// The critical-error code for a failed call's errno value, -1 when the
// error is an ordinary one (not found, no permission, disk full...).
int critical_code_of_errno(int err, bool writing);
// Raises the critical error for err when it is one; true when it did.
bool raise_for_errno(int err, bool writing);

}  // namespace platform::dos
