#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

// Root passes every permission check, and CI runs as root: a test of one
// runs its calls as the unprivileged user `nobody`, who then owns the test's
// directory (effective ids only, so root comes back at the end of the
// scope). For any other user it changes nothing.
class Unprivileged {
 public:
  explicit Unprivileged(const std::filesystem::path& dir) {
    if (geteuid() != 0) return;
    chown_all(dir);
    if (setegid(nobody) != 0 || seteuid(nobody) != 0) ADD_FAILURE() << "cannot become nobody";
    active_ = true;
  }
  ~Unprivileged() {
    if (!active_) return;
    if (seteuid(0) != 0 || setegid(0) != 0) std::abort();  // the rest would run unprivileged
  }
  Unprivileged(const Unprivileged&) = delete;
  Unprivileged& operator=(const Unprivileged&) = delete;

 private:
  static constexpr uid_t nobody = 65534;
  static void chown_all(const std::filesystem::path& dir) {
    if (lchown(dir.c_str(), nobody, nobody) != 0) ADD_FAILURE() << "chown " << dir;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
      if (lchown(entry.path().c_str(), nobody, nobody) != 0) ADD_FAILURE() << "chown " << entry.path();
  }
  bool active_ = false;
};
