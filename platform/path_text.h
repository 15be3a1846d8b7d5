#pragma once
#include <string>
#include <vector>

// Text-only helpers for host and DOS paths (no file-system access).
namespace platform::path_text {

// Components of a path; '/' separates them, and '\' too when `dos` is set.
// Empty components are dropped.
std::vector<std::string> components(const std::string& path, bool dos);

// An absolute host path without "//", "." and ".." (".." never climbs
// above "/") and without a trailing '/'; the root stays "/".
std::string normalize(const std::string& absolute_path);

// dir + "/" + name, without doubling the '/' after the root.
std::string join(const std::string& dir, const std::string& name);

// Components joined by `sep`.
std::string join_all(const std::vector<std::string>& parts, char sep);

}  // namespace platform::path_text
