/*
 * Splits and rejoins path strings purely as text, so symbolic links are not resolved; normalize()
 * runs components() first and join_all() last.
 */
#include "platform/path_text.h"

namespace platform::path_text {

std::vector<std::string> components(const std::string& path, bool dos) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : path) {
    if (c == '/' || (dos && c == '\\')) {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  // The last component has no separator after it to push it.
  if (!cur.empty()) out.push_back(cur);
  return out;
}

std::string normalize(const std::string& absolute_path) {
  std::vector<std::string> kept;
  for (const std::string& part : components(absolute_path, false)) {
    if (part == ".") continue;
    if (part == "..") {
      // With nothing left to pop, ".." is ignored: "/a/../../b/" keeps a, drops it, skips the
      // second "..", and gives "/b".
      if (!kept.empty()) kept.pop_back();
      continue;
    }
    kept.push_back(part);
  }
  return "/" + join_all(kept, '/');
}

std::string join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

std::string join_all(const std::vector<std::string>& parts, char sep) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) out += sep;
    out += parts[i];
  }
  return out;
}

}  // namespace platform::path_text
