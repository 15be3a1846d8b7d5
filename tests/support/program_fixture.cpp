/*
 * Runs the whole program inside the test process and turns its two ways of stopping into a
 * ProgramEnd. Each test gets a new home directory with the work directory in it. run() resets the
 * environment, the drive map and some global state, then starts the program; an exit comes back as
 * a thrown ExitSignal, and a script out of keys as a runtime_error.
 */
#include "support/program_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/dos.h"
#include "platform/drives.h"
#include "shell/app.h"
#include "shell/spine.h"
#include "ui/program_state.h"

namespace fs = std::filesystem;

namespace testsupport {
namespace {

// Not derived from std::exception, so handlers for that type let it pass on its way to run().
struct ExitSignal {
  int code;
};
[[noreturn]] void throw_exit(int code) { throw ExitSignal{code}; }

}  // namespace

std::string bundled_resources() {
  return std::string(TEXMILL_TEST_SOURCE_DIR) + "/resources/";
}

void ProgramTest::SetUp() {
  char tmpl[] = "/tmp/texmill-test-XXXXXX";
  home = mkdtemp(tmpl);
  work = home + "/work";
  fs::create_directories(work);
  resources = bundled_resources();
}

void ProgramTest::TearDown() {
  std::error_code ec;
  // Leaves the test's directory before it is deleted.
  fs::current_path("/", ec);
  fs::remove_all(home, ec);
  shell::set_exit_function(nullptr);
}

ProgramEnd ProgramTest::run(std::vector<std::string> args) {
  setenv("HOME", home.c_str(), 1);
  setenv("TEXMILL", resources.c_str(), 1);
  unsetenv("NO_COLOR");
  unsetenv("XDG_CONFIG_HOME");
  platform::DriveMap map;
  map.set('C', home);
  map.set('Z', "/");
  platform::dos::init(map, work);
  shell::quit_requested = 0;
  ui::help_context = 0;
  shell::set_exit_function(throw_exit);

  std::vector<std::string> storage{"texmill"};
  for (auto& a : args) storage.push_back(a);
  // Pointers are taken only once storage is complete, since adding to it could move the strings.
  std::vector<char*> argv;
  for (auto& s : storage) argv.push_back(s.data());
  argv.push_back(nullptr);

  ProgramEnd end;
  try {
    shell::run_program(term, static_cast<int>(storage.size()), argv.data());
  } catch (const ExitSignal& e) {
    end.kind = ProgramEnd::exited;
    // Reached through throw_exit(), which replaces the real exit and so keeps the test process
    // alive.
    end.exit_code = e.code;
  } catch (const std::runtime_error&) {
    end.kind = ProgramEnd::waiting;  // the script ran out of keys
  }
  return end;
}

bool ProgramTest::screen_has(const std::string& text) const {
  return term.text_dump().find(text) != std::string::npos;
}

void ProgramTest::write_file(const std::string& rel, const std::string& content) {
  fs::path p = fs::path(work) / rel;
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << content;
}

std::string ProgramTest::read_file(const std::string& rel) const {
  std::ifstream in(fs::path(work) / rel, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string ProgramTest::own_resources() {
  std::string dir = home + "/res/";
  fs::create_directories(dir);
  for (const auto& e : fs::directory_iterator(bundled_resources()))
    if (e.is_regular_file()) fs::copy_file(e.path(), dir + e.path().filename().string());
  // Later runs use the copy, so call this before run().
  resources = dir;
  return dir;
}

}  // namespace testsupport
