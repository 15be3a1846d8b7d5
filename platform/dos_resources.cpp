#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "platform/dos.h"
#include "platform/path_text.h"
#include "platform/resource_search.h"

namespace platform::dos {

namespace {

constexpr const char* message_file = "texmill.msg";

bool has_message_file(const std::string& dir) {
  struct stat st{};
  std::string p = path_text::join(dir.empty() ? "." : dir, message_file);
  return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string with_slash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

std::string cwd() {
  char buf[PATH_MAX];
  return getcwd(buf, sizeof buf) ? std::string(buf) : std::string(".");
}

// The executable's directory: the kernel's link, else argv[0] when it holds a path.
std::string exe_dir(const std::string& argv0) {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  std::string exe;
  if (n > 0) {
    exe.assign(buf, static_cast<std::size_t>(n));
  } else if (argv0.find('/') != std::string::npos && realpath(argv0.c_str(), buf)) {
    exe = buf;
  } else {
    return "";
  }
  std::size_t slash = exe.find_last_of('/');
  return slash == 0 ? "/" : exe.substr(0, slash);
}

std::string from_variable(std::string v) {
  if (v.back() == '\\') v.back() = '/';
  // A DOS-style value ("C:\TEXMILL\", "RES\") is translated; a Unix one stands as it is.
  bool dos_style = v[0] != '/' && (v.find('\\') != std::string::npos ||
                                   (v.size() >= 2 && v[1] == ':'));
  if (dos_style) {
    std::string host = host_path(v);
    if (!host.empty()) return with_slash(host);
  }
  return with_slash(v);
}

}  // namespace

namespace detail {

std::string search_resource_dir(const std::string& cwd_dir, const std::string& path_var,
                                const std::string& exe, const std::string& home) {
  // An installed copy reads its own data folder only: a stray texmill.msg
  // in the working directory or along PATH must not replace its resources.
  if (!exe.empty()) {
    const std::string share = path_text::normalize(exe + "/../share/texmill");
    if (has_message_file(share)) return with_slash(share);
  }
  if (has_message_file(cwd_dir)) return with_slash(cwd_dir);
  for (std::size_t b = 0; b <= path_var.size();) {
    std::size_t e = path_var.find(':', b);
    if (e == std::string::npos) e = path_var.size();
    std::string dir = path_var.substr(b, e - b);
    if (dir.empty()) dir = cwd_dir;
    if (has_message_file(dir)) return with_slash(dir);
    b = e + 1;
  }
  if (!exe.empty() && has_message_file(exe)) return with_slash(exe);
  return with_slash(home);
}

}  // namespace detail

std::string find_resource_dir(const std::string& argv0) {
  auto var = get_env("TEXMILL");
  if (var && !var->empty()) return from_variable(*var);
  auto home = drive_map().dir_of(2);
  return detail::search_resource_dir(cwd(), get_env("PATH").value_or(""), exe_dir(argv0),
                                     home ? *home : std::string("/"));
}

ResourceHint resource_hint_parts(const std::string& file_path) {
  auto var = get_env("TEXMILL");
  if (var && !var->empty()) return {resource_named_hint, file_path};
  // The search ended on the home directory, so file_path names only the last
  // place looked in: say which file and every place.
  return {resource_searched_hint, file_path.substr(file_path.find_last_of('/') + 1)};
}

std::string resource_search_hint(const std::string& file_path) {
  const ResourceHint hint = resource_hint_parts(file_path);
  std::string text = hint.form;
  text.replace(text.find("%1"), 2, hint.file);
  return text;
}

}  // namespace platform::dos
