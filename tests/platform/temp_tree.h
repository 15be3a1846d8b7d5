#pragma once
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// A scratch directory tree for one test; the working directory and the DOS
// layer's state are put back afterwards.
class TempTree {
 public:
  TempTree() {
    char tmpl[] = "/tmp/texmill-platform-XXXXXX";
    root_ = mkdtemp(tmpl);
    char buf[PATH_MAX];
    old_cwd_ = getcwd(buf, sizeof buf) ? buf : "/";
  }
  ~TempTree() {
    if (chdir(old_cwd_.c_str()) != 0) {
    }
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  const std::string& root() const { return root_; }
  std::string path(const std::string& rel) const { return rel.empty() ? root_ : root_ + "/" + rel; }
  void dir(const std::string& rel) const { std::filesystem::create_directories(path(rel)); }
  void file(const std::string& rel, const std::string& content = "x") const {
    std::ofstream(path(rel), std::ios::binary) << content;
  }

 private:
  std::string root_, old_cwd_;
};

// Sets (or unsets, with nullptr) an environment variable for one scope.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~EnvVar() {
    if (had_)
      setenv(name_.c_str(), old_.c_str(), 1);
    else
      unsetenv(name_.c_str());
  }
  EnvVar(const EnvVar&) = delete;
  EnvVar& operator=(const EnvVar&) = delete;

 private:
  std::string name_, old_;
  bool had_ = false;
};
