// DOS paths as a user or a settings file may type them: the text helpers
// keep their promises, and a DOS path never leaves the directory its drive
// is mapped to ("..", "/" and "\" in any mix).
#include <filesystem>
#include <string>

#include "fuzz_support.h"
#include "platform/dos.h"
#include "platform/drives.h"
#include "platform/path_text.h"

namespace {

namespace fs = std::filesystem;
namespace dos = platform::dos;
namespace pt = platform::path_text;

// The two drive roots are siblings in the scratch directory, so a path that climbs out of one
// lands outside both or in the other.
struct Tree {
  std::string c, d;
  Tree() {
    c = fuzz::scratch_dir() + "/c";
    d = fuzz::scratch_dir() + "/d";
    fs::create_directories(c + "/Projects/Notes");
    fs::create_directories(c + "/docs");
    fs::create_directories(d + "/sub");
  }
};

// The slash is added before the prefix test so that a neighbour such as "/x/cc" does not count as
// below "/x/c".
bool below(const std::string& path, const std::string& dir) {
  return path == dir || path.rfind(dir + "/", 0) == 0;
}

// The empty check comes first, as back() needs at least one character.
void check_normalized(const std::string& n) {
  FUZZ_CHECK(!n.empty() && n[0] == '/', "normalized path not absolute: " + n);
  FUZZ_CHECK(n == "/" || n.back() != '/', "trailing slash: " + n);
  FUZZ_CHECK(n.find("//") == std::string::npos, "double slash: " + n);
  for (const std::string& part : pt::components(n, false))
    FUZZ_CHECK(part != "." && part != "..", "dot component left: " + n);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Tree tree;
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (text.find('\0') != std::string::npos) return 0;  // no path can hold one

  // Text helpers.
  const std::string n = pt::normalize("/" + text);
  // The "/" put in front makes relative input absolute too, which the checks demand.
  check_normalized(n);
  FUZZ_CHECK(pt::normalize(n) == n, "normalize not idempotent: " + n);
  for (bool dos_rules : {false, true})
    for (const std::string& part : pt::components(text, dos_rules)) {
      FUZZ_CHECK(!part.empty(), "empty component");
      FUZZ_CHECK(part.find('/') == std::string::npos, "'/' inside a component");
      if (dos_rules) FUZZ_CHECK(part.find('\\') == std::string::npos, "'\\' inside a component");
    }

  const dos::PathParts parts = dos::split_path(text);
  // Blanks around the path are the only characters split_path may drop: for "  a.b " b is 2 and e
  // is 4, so three characters remain. Input of blanks alone leaves b at npos and must give four
  // empty parts.
  std::size_t b = text.find_first_not_of(" \t"), e = text.find_last_not_of(" \t");
  const std::string trimmed = b == std::string::npos ? "" : text.substr(b, e - b + 1);
  FUZZ_CHECK(parts.drive + parts.dir + parts.name + parts.ext == trimmed,
             "split_path lost or added characters: " + text);

  // Resolution on a private drive map: C: and D: only, no Z:.
  platform::DriveMap map;
  map.set('C', tree.c);
  map.set('D', tree.d);
  dos::init(map, tree.c + "/Projects");
  dos::set_critical_error_handler([](int) {});
  // Text that begins with "/" skips the drive checks; an empty host path is accepted as no result.
  if (!text.empty() && text[0] != '/') {
    const std::string host = dos::host_path(text);
    if (!host.empty())
      FUZZ_CHECK(below(host, tree.c) || below(host, tree.d),
                 "\"" + text + "\" escaped its drive: " + host);
    // The outcome is ignored: whether or not the change succeeds, both current directories must
    // still lie within their drives.
    dos::change_dir(text);
    for (int drive : {2, 3}) {
      // 'A' + 2 is C and 'A' + 3 is D; the bare "C:" or "D:" asks for that drive's current
      // directory.
      const std::string back = dos::host_path(std::string(1, char('A' + drive)) + ":");
      FUZZ_CHECK(below(back, drive == 2 ? tree.c : tree.d),
                 "current directory left its drive after \"" + text + "\": " + back);
    }
    (void)dos::dos_path_of(host);
    (void)dos::drive_of_path(text);
  }
  dos::set_critical_error_handler(nullptr);
  return 0;
}
