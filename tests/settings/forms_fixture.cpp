/*
 * Sets up the settings forms on a scripted terminal, with temporary directories as drives C: and
 * E: and the program's own message file for texts. SetUp builds screen objects, pick lists, forms
 * and menus, then connects the configuration hooks to them. From then on each wait for a key is
 * recorded with its screen, the state of the file-list keys and the help context. Tests queue
 * their keys, run a form and query these records through the helpers at the end. TearDown fails a
 * test that left keys unread, then resets the shared settings and hooks.
 */
#include "forms_fixture.h"

#include <filesystem>
#include <random>

#include "config/config.h"
#include "config/settings.h"
#include "kit/keys.h"
#include "kit/memfile.h"
#include "kit/window.h"
#include "platform/dos.h"
#include "platform/keycodes.h"
#include "selection/selection.h"
#include "settings/settings_forms.h"
#include "shell/app.h"
#include "shell/menus.h"
#include "texts/message_file.h"
#include "texts/messages.h"
#include "ui/menu_state.h"
#include "ui/program_state.h"
#include "ui/screen_objects.h"

namespace fs = std::filesystem;

namespace settings_test {
namespace {

using texts::Group;
using texts::msg;

constexpr int file_list_keys[] = {key::ins, '+', '-', '*', key::f2, key::f3};

std::string fresh_dir(const std::string& stem) {
  std::random_device rd;
  for (;;) {
    fs::path p = fs::temp_directory_path() / (stem + std::to_string(rd()));
    if (fs::create_directory(p)) return p.string();
  }
}

// The two pick lists' rows, as start-up fills them.
void fill_pick_rows() {
  // Row 0 of each list is its keyword, so label 40 stands on row 1 of the print choices and label
  // 46 on row 1 of the ports.
  ui::ScreenObjects& o = ui::objects();
  kit::mf_rowins(o.print_choice_rows, -1, "*CHOICE");
  for (int n = 40; n <= 45; ++n) kit::mf_rowins(o.print_choice_rows, -1, msg(Group::label, n));
  kit::mf_rowins(o.port_rows, -1, "*PORT");
  for (int n = 46; n <= 49; ++n) kit::mf_rowins(o.port_rows, -1, msg(Group::label, n));
}

// Rows passed to the label hooks count from 0 without the keyword row: header row 0 is label 40,
// port row 3 is label 49.
void connect_hooks() {
  settings::ConfigHooks& h = settings::config_hooks();
  h.set_output_mark = ui::set_output_mark;
  h.header_label = [](int row) { return msg(Group::label, 40 + row); };
  h.port_label = [](int row) { return msg(Group::label, 46 + row); };
  h.set_header_row = settings::set_header_list_row;
  h.set_port_row = settings::set_port_list_row;
}

}  // namespace

// True only when all six keys are bound, while its counterpart is true only when none is. With
// some bound and some not, both are false, so a half-done switch cannot pass for either state.
bool file_list_keys_bound() {
  for (int k : file_list_keys)
    if (!kit::key_binding(kit::KeyTable::lists, k)) return false;
  return true;
}

bool file_list_keys_unbound() {
  for (int k : file_list_keys)
    if (kit::key_binding(kit::KeyTable::lists, k)) return false;
  return true;
}

void FormsTest::SetUp() {
  KitTest::SetUp();
  saved_cwd_ = fs::current_path().string();
  root = fresh_dir("texmill-forms-");
  drive_e = fresh_dir("texmill-forms-e-");
  platform::DriveMap map;
  map.set('C', root);
  map.set('E', drive_e);
  platform::dos::init(map, root);
  platform::dos::set_critical_error_handler([this](int code) { critical_errors.push_back(code); });

  // Has to come before the pick rows are filled, as these copy message texts. If loading fails,
  // SetUp stops here and the test body is not run.
  ASSERT_TRUE(texts::load_messages(std::string(TEXMILL_TEST_SOURCE_DIR) + "/resources/texmill.msg"));
  settings::current() = settings::Settings{};
  settings::create_dir_answer = 0;
  ui::starting_up = 0;
  selection::rebuild_pending = 1;
  ui::create_screen_objects();
  // Inserts into lists that the screen objects hold, so these must exist by now.
  fill_pick_rows();
  kit::win_up(ui::objects().status_line);
  selection::create_selection_objects();
  selection::bind_file_list_keys(true);
  settings::create_settings_forms();
  shell::build_menus();
  connect_hooks();
  settings::take_print_choices(settings::current());
  kit::key_hook([this](int phase) {
    // Phase 0 is the wait itself. Bindings and help context are taken along with the screen
    // because a form may change them again before it returns.
    if (phase == 0)
      waits.push_back({kit_test::text_plane(0, 0, 25, 80), file_list_keys_bound(),
                       file_list_keys_unbound(), ui::help_context});
    return 0;
  });
}

void FormsTest::TearDown() {
  // Leftover keys mean that a form ended sooner, or asked less, than the test's script supposed.
  EXPECT_EQ(term.pending_keys(), 0u) << "keys the forms never read";
  // Hooks and settings are global to the process; resetting them keeps one test's state out of the
  // next.
  settings::config_hooks() = settings::ConfigHooks{};
  platform::dos::set_critical_error_handler(nullptr);
  fs::current_path(saved_cwd_);
  std::error_code ec;
  fs::remove_all(root, ec);
  fs::remove_all(drive_e, ec);
  settings::current() = settings::Settings{};
  KitTest::TearDown();
}

// Returns n columns of row r from column c, both counted from 0; r must be a row of the screen. A
// line that ends earlier gives a shorter string.
std::string FormsTest::at(const Wait& w, int r, int c, int n) {
  // The screen is UTF-8: walk code points, not bytes.
  std::size_t pos = 0;
  for (int i = 0; i < r; ++i) pos = w.screen.find('\n', pos) + 1;
  const std::size_t end = w.screen.find('\n', pos);
  const std::string line = w.screen.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
  std::string out;
  int col = 0;
  for (std::size_t i = 0; i < line.size(); ++col) {
    // The lead byte tells how long a character is. A border line such as │ begins with 0xE2, so
    // its three bytes are copied whole and count as one column.
    std::size_t len = 1;
    const auto b = static_cast<unsigned char>(line[i]);
    if (b >= 0xF0) len = 4;
    else if (b >= 0xE0) len = 3;
    else if (b >= 0xC0) len = 2;
    if (col >= c && col < c + n) out += line.substr(i, len);
    i += len;
  }
  return out;
}

// The results point into waits and may dangle once another wait is recorded.
std::vector<const Wait*> FormsTest::waits_showing(const std::string& text) const {
  std::vector<const Wait*> found;
  for (const Wait& w : waits)
    if (w.screen.find(text) != std::string::npos) found.push_back(&w);
  return found;
}

std::string FormsTest::prompt(int n) { return msg(Group::field_prompt, n); }
std::string FormsTest::description(int n) { return msg(Group::description, n); }
std::string FormsTest::status_text(int mode) { return msg(Group::status_line, mode); }
// Errors are numbered from 1 but stored from 0: error 1 is message 0. The other three helpers take
// the index as it is.
std::string FormsTest::error_text(int n) { return msg(Group::error_message, n - 1); }

bool FormsTest::exists(const std::string& rel) const { return fs::is_directory(fs::path(root) / rel); }
void FormsTest::make_dir(const std::string& rel) const { fs::create_directories(fs::path(root) / rel); }

std::string FormsTest::cwd() {
  const int d = platform::dos::current_drive();
  return std::string(1, static_cast<char>('A' + d)) + ":\\" + platform::dos::current_dir(d);
}

}  // namespace settings_test
