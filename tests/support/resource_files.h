#pragma once
// Helpers for the tests of the resource readers: the repository's resource
// files and scratch files named after the running test (ctest runs tests in
// parallel, one process each).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace resource_files {

inline std::filesystem::path source_dir() {
  const char* dir = std::getenv("TEXMILL_SOURCE_DIR");
  if (dir) return dir;
  // Run by hand: this header lives in tests/shell/ of the source tree.
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
}

inline std::filesystem::path resource(const std::string& name) {
  return source_dir() / "resources" / name;
}

inline std::string read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A file in the temporary directory, removed when the test ends.
struct ScratchFile {
  std::filesystem::path path;
  explicit ScratchFile(const std::string& suffix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path = std::filesystem::temp_directory_path() /
           (std::string("texmill_") + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" +
            info->name() + suffix);
  }
  ~ScratchFile() { std::filesystem::remove(path); }
  void write(const std::string& bytes) const { std::ofstream(path, std::ios::binary) << bytes; }
  std::string name() const { return path.string(); }
};

}  // namespace resource_files
