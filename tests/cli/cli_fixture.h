#pragma once
// The command line in-process: a private resource folder (the bundled
// messages, no texmill.cfg unless a test writes one) named by TEXMILL, and
// standard streams as strings.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace cli_test {

struct Outcome {
  int status = -1;
  std::string out, err;
};

// TEXMILL names a fresh folder holding a copy of the bundled texmill.msg;
// removed again by the destructor, which also puts TEXMILL back.
class ResourceFolder {
 public:
  ResourceFolder();
  ~ResourceFolder();
  const std::string& path() const { return dir_; }

 private:
  std::string dir_;
  std::optional<std::string> saved_;
};

// Runs `texmill ARGS...` with `in` as standard input; TEXMILL_PASSWORD and
// the terminal's password come from `env_password` and `typed_password`.
Outcome run_cli(const std::vector<std::string>& args, const std::string& in = "",
                std::optional<std::string> env_password = std::nullopt,
                std::optional<std::string> typed_password = std::nullopt);

// A fresh directory that is drive C: and the current directory.
class CliTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  void make_file(const std::string& name, const std::string& bytes) const;
  std::string read_file(const std::string& name) const;
  bool file_exists(const std::string& name) const;

  std::string root;
  std::optional<ResourceFolder> resources;

 private:
  std::string saved_cwd_;
};

std::string notice(int n);
std::string error_text(int n);  // error number n

}  // namespace cli_test
