/*
 * Keeps the emulated DOS drives with a current directory for each, and turns DOS paths into host
 * paths. One shared state, filled by init or on first use, is read by resolve, through which the
 * path functions go. The process's working directory follows the current drive's, so select_drive
 * and change_dir make a change on the host first and record it after. Directories are stored as
 * components below the drive's root.
 */
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>

#include "platform/dos.h"
#include "platform/dos_state.h"
#include "platform/name_fold.h"
#include "platform/path_text.h"

namespace platform::dos {

namespace {

struct State {
  DriveMap map;
  // The same directories with their symbolic links resolved, so a working
  // directory that getcwd() reports through a link target is still located.
  std::map<int, std::string> real_dirs;
  // Drive 0 is A:, so 2 is C:; init leaves -1 here when no drive is mapped at all.
  int current = 2;
  std::map<int, std::vector<std::string>> dirs;  // per drive: components below its root
  bool ready = false;
};

State& state() {
  static State s;
  return s;
}

std::string host_cwd() {
  char buf[PATH_MAX];
  if (getcwd(buf, sizeof buf)) return buf;
  return "/";
}

// An explicit init sets ready, so the standard map built here never replaces one that a caller has
// already given.
void ensure_init() {
  if (!state().ready) init();
}

std::string home_dir() {
  const char* h = std::getenv("HOME");
  return h ? h : "";
}

std::string host_of(int drive, const std::vector<std::string>& parts) {
  auto root = state().map.dir_of(drive);
  if (!root) return "";
  std::string out = *root;
  for (const std::string& p : parts) out = path_text::join(out, p);
  return out;
}

bool is_dir(const std::string& host) {
  struct stat st{};
  return stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Longest-prefix location over both the mapped and the link-resolved directories.
std::optional<DriveMap::Location> locate_any(const std::string& host) {
  auto best = state().map.locate(host);
  std::size_t best_len = best ? state().map.dir_of(best->drive)->size() : 0;
  for (const auto& [drive, real] : state().real_dirs) {
    DriveMap one;
    one.set(static_cast<char>('A' + drive), real);
    auto loc = one.locate(host);
    // With D: on /data, a link to /mnt/disk, and Z: on "/", the path /mnt/disk/x first lands on Z:
    // with length 1. The resolved directory has length 9, so D: wins with "x" as its DOS
    // directory. On equal length the earlier match stays.
    if (loc && (!best || real.size() > best_len)) {
      best = loc;
      best_len = real.size();
    }
  }
  return best;
}

// Leaves drive untouched when there is no prefix, so the caller's default stands; "d:x" gives 3.
bool parse_drive(const std::string& p, int& drive) {
  if (p.size() >= 2 && p[1] == ':' && std::isalpha(static_cast<unsigned char>(p[0]))) {
    drive = std::toupper(static_cast<unsigned char>(p[0])) - 'A';
    return true;
  }
  return false;
}

// Resolves `parts` one after the other below `root` (host spelling kept for
// what exists, the given spelling from the first missing component on).
std::vector<std::string> resolve_below(const std::string& root,
                                       const std::vector<std::string>& start,
                                       const std::vector<std::string>& given) {
  std::vector<std::string> parts = start;
  std::string cur = root;
  for (const std::string& p : parts) cur = path_text::join(cur, p);
  bool exists = true;
  for (const std::string& p : given) {
    if (p == ".") continue;
    if (p == "..") {
      if (!parts.empty()) parts.pop_back();
      cur = root;
      for (const std::string& q : parts) cur = path_text::join(cur, q);
      // The parent may exist though the dropped component did not, so lookups start again:
      // "none\..\TEXT" can still find "text".
      exists = true;
      continue;
    }
    // DOS names carry no trailing blanks; settings texts padded with them
    // still name the file without (unless a host name really has them).
    std::string trimmed = p.substr(0, p.find_last_not_of(' ') + 1);
    // A name made only of blanks would become empty, so it is kept whole.
    if (trimmed.empty()) trimmed = p;
    std::string name = trimmed;
    // Once a component is missing, nothing below it is looked up until a ".." leads back.
    if (exists) {
      auto found = detail::match_in_dir(cur, p);
      if (!found && trimmed != p) found = detail::match_in_dir(cur, trimmed);
      if (found)
        name = *found;
      else
        exists = false;
    }
    parts.push_back(name);
    cur = path_text::join(cur, name);
  }
  return parts;
}

}  // namespace

namespace detail {

std::optional<std::string> match_in_dir(const std::string& dir, const std::string& name) {
  struct stat st{};
  // lstat does not follow links, so one whose target is gone still counts as present.
  if (lstat(path_text::join(dir, name).c_str(), &st) == 0) return name;
  DIR* d = opendir(dir.c_str());
  if (!d) return std::nullopt;
  std::optional<std::string> best;
  std::u32string want = folded(name);
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    if (n == "." || n == "..") continue;
    // readdir promises no order; taking the smallest name makes the choice repeatable: of "Text"
    // and "TEXT" it is "TEXT".
    if (folded(n) == want && (!best || n < *best)) best = n;
  }
  closedir(d);
  return best;
}

Resolved resolve(const std::string& dos_path) {
  ensure_init();
  Resolved r;
  if (!dos_path.empty() && dos_path[0] == '/') {
    // A typed Unix path: resolved from "/", then placed on the drive that holds it.
    auto parts = resolve_below("/", {}, path_text::components(dos_path, false));
    r.host = "/" + path_text::join_all(parts, '/');
    auto loc = locate_any(r.host);
    r.drive = loc ? loc->drive : -1;
    // When no drive holds the path, parts stays empty and mapped stays true, as host is still
    // valid.
    if (loc) r.parts = path_text::components(loc->dos_dir, true);
    return r;
  }
  std::string rest = dos_path;
  int drive = state().current;
  if (parse_drive(rest, drive)) rest = rest.substr(2);
  r.drive = drive;
  auto root = state().map.dir_of(drive);
  if (!root) {
    r.mapped = false;
    return r;
  }
  bool from_root = !rest.empty() && (rest[0] == '\\' || rest[0] == '/');
  // With C: current and in "texts", "a.txt" means C:\texts\a.txt and "\a.txt" means C:\a.txt,
  // while "D:a.txt" starts from the directory remembered for D:.
  std::vector<std::string> start = from_root ? std::vector<std::string>{} : state().dirs[drive];
  r.parts = resolve_below(*root, start, path_text::components(rest, true));
  r.host = host_of(drive, r.parts);
  return r;
}

std::string drive_host_dir(int drive) {
  ensure_init();
  return host_of(drive, state().dirs[drive]);
}

}  // namespace detail

void init() {
  DriveMap map = DriveMap::standard(home_dir(), std::getenv("TEXMILL_DRIVES"));
  init(map, host_cwd());
}

void init(const DriveMap& map, const std::string& cwd) {
  State& s = state();
  // Starts over, so directories remembered from an earlier init are gone. The map and real_dirs
  // must be filled before locate_any is called below, because it reads both from this shared
  // state.
  s = State{};
  s.map = map;
  s.ready = true;
  for (int d = 0; d < 26; ++d) {
    auto dir = map.dir_of(d);
    if (!dir) continue;
    char buf[PATH_MAX];
    if (realpath(dir->c_str(), buf) && *dir != buf) s.real_dirs[d] = buf;
  }
  auto loc = locate_any(cwd);
  if (loc) {
    s.current = loc->drive;
    s.dirs[loc->drive] = path_text::components(loc->dos_dir, true);
  } else {
    s.current = -1;
    // The given directory lies on no drive: the lowest mapped letter becomes current, at its root.
    for (int d = 0; d < 26 && s.current < 0; ++d)
      if (map.mapped(d)) s.current = d;
  }
  // The process follows the current drive's directory, so relative host
  // paths (and a child shell) see what DOS would.
  if (s.current >= 0 && chdir(host_of(s.current, s.dirs[s.current]).c_str()) != 0) {
    s.dirs[s.current].clear();
    if (chdir(host_of(s.current, {}).c_str()) != 0) {
      // Nowhere to go; paths keep working, they are absolute.
    }
  }
}

const DriveMap& drive_map() {
  ensure_init();
  return state().map;
}

int current_drive() {
  ensure_init();
  return state().current;
}

int drive_limit() {
  ensure_init();
  return state().map.drive_limit();
}

bool select_drive(int drive) {
  ensure_init();
  State& s = state();
  if (!s.map.mapped(drive)) {
    raise_critical_error(2);
    return false;
  }
  // current changes only after a chdir has worked, so a failure leaves the old drive selected.
  if (chdir(host_of(drive, s.dirs[drive]).c_str()) != 0) {
    // Its directory went away: back to the drive's root; no root = not ready.
    if (chdir(host_of(drive, {}).c_str()) != 0) {
      raise_critical_error(2);
      return false;
    }
    s.dirs[drive].clear();
  }
  s.current = drive;
  return true;
}

// The result has no leading backslash, as in "texts\old"; it is "" both at the root and for an
// unmapped drive.
std::string current_dir(int drive) {
  ensure_init();
  if (!state().map.mapped(drive)) return "";
  return path_text::join_all(state().dirs[drive], '\\');
}

std::string current_dir_with_root() { return "\\" + current_dir(current_drive()); }

bool change_dir(const std::string& dos_path) {
  ensure_init();
  if (dos_path.empty()) return false;
  detail::Resolved r = detail::resolve(dos_path);
  if (!r.mapped) {
    raise_critical_error(2);
    return false;
  }
  // A Unix path that no drive holds has no entry to be recorded in. The access test matters for
  // drives other than the current one, where no chdir follows to show that the directory can be
  // entered.
  if (r.drive < 0 || !is_dir(r.host) || access(r.host.c_str(), X_OK) != 0) return false;
  State& s = state();
  // For another drive the directory is only remembered; select_drive enters it later.
  if (r.drive == s.current && chdir(r.host.c_str()) != 0) return false;
  s.dirs[r.drive] = r.parts;
  return true;
}

bool make_dir(const std::string& dos_path) {
  auto host = host_path_checked(dos_path);
  if (!host) return false;
  if (mkdir(host->c_str(), 0777) == 0) return true;
  raise_for_errno(errno, true);
  return false;
}

bool at_drive_root() {
  ensure_init();
  return state().dirs[state().current].empty();
}

// The quiet form: an unmapped drive gives "", where host_path_checked raises a critical error.
std::string host_path(const std::string& dos_path) {
  detail::Resolved r = detail::resolve(dos_path);
  return r.mapped ? r.host : "";
}

std::optional<std::string> host_path_checked(const std::string& dos_path) {
  detail::Resolved r = detail::resolve(dos_path);
  if (!r.mapped) {
    raise_critical_error(2);
    return std::nullopt;
  }
  return r.host;
}

// An unmapped letter still gives its number; a Unix path that no drive holds gives -1.
int drive_of_path(const std::string& dos_path) { return detail::resolve(dos_path).drive; }

std::string dos_path_of(const std::string& host) {
  ensure_init();
  std::string abs = !host.empty() && host[0] == '/' ? host : path_text::join(host_cwd(), host);
  auto loc = locate_any(abs);
  if (!loc) return path_text::normalize(abs);
  // With C: on /home/u, the host path /home/u/tex/a.txt becomes C:\tex\a.txt.
  return std::string(1, static_cast<char>('A' + loc->drive)) + ":\\" + loc->dos_dir;
}

}  // namespace platform::dos
