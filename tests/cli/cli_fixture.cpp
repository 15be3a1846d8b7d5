/*
 * Runs the command line inside the test process, with strings for its streams and temporary
 * folders for its files. SetUp makes a root folder, maps it as drive C:, enters it, resets the
 * settings and creates the resource folder; run_cli then works against that state. The
 * environment, current directory, drive map and settings belong to the whole process, so tests
 * using this fixture cannot run side by side in one process.
 */
#include "cli_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "cli/command_line.h"
#include "config/settings.h"
#include "platform/dos.h"
#include "texts/messages.h"

namespace fs = std::filesystem;

namespace cli_test {

namespace {

std::string fresh_dir(const std::string& prefix) {
  std::random_device rd;
  for (;;) {
    fs::path p = fs::temp_directory_path() / (prefix + std::to_string(rd()));
    // False means the name was already there, so another number is tried. Other failures throw
    // instead of looping for ever.
    if (fs::create_directory(p)) return p.string();
  }
}

// Standard input from a string, in pieces of at most `piece` bytes, as a
// pipe hands them out.
class StringSource : public textproc::ByteSource {
 public:
  // Keeps a reference, not a copy, so the text must outlive the source; run_cli's parameter does.
  explicit StringSource(const std::string& text) : text_(text) {}
  std::int64_t read(void* buf, std::size_t n) override {
    // 5000 bytes with a large buffer arrive as 4096, then 904, then 0, which marks the end.
    const std::size_t take = std::min({n, text_.size() - pos_, std::size_t(4096)});
    std::memcpy(buf, text_.data() + pos_, take);
    pos_ += take;
    return std::int64_t(take);
  }
  int error() const override { return 0; }

 private:
  const std::string& text_;
  std::size_t pos_ = 0;
};

}  // namespace

// The earlier TEXMILL value is kept only if there was one, so the destructor can tell an unset
// variable from an empty one.
ResourceFolder::ResourceFolder() {
  dir_ = fresh_dir("texmill-cli-res-") + "/";
  fs::copy_file(std::string(TEXMILL_TEST_SOURCE_DIR) + "/resources/texmill.msg", dir_ + "texmill.msg");
  if (const char* v = std::getenv("TEXMILL")) saved_ = v;
  setenv("TEXMILL", dir_.c_str(), 1);
}

ResourceFolder::~ResourceFolder() {
  if (saved_) setenv("TEXMILL", saved_->c_str(), 1);
  else unsetenv("TEXMILL");
  std::error_code ec;
  // The error_code form does not report failure by throwing a filesystem error, which matters in a
  // destructor.
  fs::remove_all(dir_, ec);
}

Outcome run_cli(const std::vector<std::string>& args, const std::string& in,
                std::optional<std::string> env_password, std::optional<std::string> typed_password) {
  StringSource input(in);
  std::ostringstream out, err;
  // Only TEXMILL_PASSWORD is answered; any other name asked for through this callback counts as
  // unset, whatever the real environment holds.
  cli::Io io{input, out, err,
             [env_password](const char* name) -> std::optional<std::string> {
               if (std::string(name) == "TEXMILL_PASSWORD") return env_password;
               return std::nullopt;
             },
             [typed_password] { return typed_password; }};
  Outcome o;
  o.status = cli::run_command_line(args, "texmill", io);
  o.out = out.str();
  o.err = err.str();
  return o;
}

void CliTest::SetUp() {
  saved_cwd_ = fs::current_path().string();
  root = fresh_dir("texmill-cli-");
  platform::DriveMap map;
  map.set('C', root);
  map.set('Z', "/");
  platform::dos::init(map, root);
  fs::current_path(root);
  // Settings outlive a single test, so they go back to their defaults here.
  settings::current() = settings::Settings{};
  resources.emplace();
}

void CliTest::TearDown() {
  // Restores TEXMILL now rather than when the fixture is destroyed. A test may have reset it
  // already, which does no harm.
  resources.reset();
  // Leaves the root folder before it is deleted.
  fs::current_path(saved_cwd_);
  std::error_code ec;
  fs::remove_all(root, ec);
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// next run reads it.
void CliTest::make_file(const std::string& name, const std::string& bytes) const {
  std::ofstream(fs::path(root) / name, std::ios::binary) << bytes;
}

std::string CliTest::read_file(const std::string& name) const {
  std::ifstream in(fs::path(root) / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool CliTest::file_exists(const std::string& name) const { return fs::exists(fs::path(root) / name); }

std::string notice(int n) { return texts::msg(texts::Group::notice, n); }
// Error numbers start at 1 but messages at 0, so error 6 is message 5; notice numbers need no such
// shift.
std::string error_text(int n) { return texts::msg(texts::Group::error_message, n - 1); }

}  // namespace cli_test
