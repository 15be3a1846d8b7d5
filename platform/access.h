#pragma once
#include <string>
#include <string_view>

// Small file-system services the settings need on the host: whether a
// directory may be written, creating a directory chain, and replacing a file
// as one step. Paths are host paths.
namespace platform {

// True when the process may create files in host_dir.
bool dir_writable(const std::string& host_dir);

// Creates host_dir and any missing parents (new ones private to the user,
// as is usual for per-user configuration). True when it exists afterwards.
bool make_dirs(const std::string& host_dir);

// Writes bytes to a new file beside host_path and renames it over host_path.
// Every write, the flush to disk and the close are checked; on any failure
// the new file is removed, host_path keeps its old contents and the result is
// false. An existing file keeps its permission bits; one the process may not
// write is refused. A symbolic link is followed so the file it names is
// replaced, not the link, but only to a regular file or a missing name: a
// link to a device, FIFO or directory is refused and nothing changes.
bool replace_file(const std::string& host_path, std::string_view bytes);

}  // namespace platform
