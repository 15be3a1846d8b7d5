/*
 * Gives each run test a fresh program on a scripted terminal and takes it down afterwards. SetUp
 * resets shared global state (clock, pace, settings, answers, run contexts) before it builds
 * windows and forms, and TearDown releases what would outlive the test. While a test runs, two
 * callbacks do the work: one feeds the next batch of keys when the terminal runs dry, the other
 * records the screen. The remaining helpers write and read files under the temporary root, fill
 * the file list and search the recorded screens.
 */
#include "run_fixture.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "config/settings.h"
#include "kit/image.h"
#include "kit/keys.h"
#include "kit/memfile.h"
#include "kit/screen.h"
#include "kit/window.h"
#include "platform/dos.h"
#include "runs/output.h"
#include "runs/output_state.h"
#include "runs/run.h"
#include "runs/run_forms.h"
#include "runs/run_pace.h"
#include "selection/selection.h"
#include "shell/app.h"
#include "texts/message_file.h"
#include "texts/messages.h"
#include "ui/program_state.h"
#include "ui/screen_objects.h"
#include "ui/selected_files.h"
#include "ui/status.h"
#include "viewer/viewer.h"

namespace fs = std::filesystem;

namespace runs_test {
namespace {

std::string fresh_dir() {
  std::random_device rd;
  for (;;) {
    fs::path p = fs::temp_directory_path() / ("texmill-runs-" + std::to_string(rd()));
    // create_directory returns false when the name already exists, so a collision draws another
    // number instead of sharing a directory; other failures throw.
    if (fs::create_directory(p)) return p.string();
  }
}

std::string bundled(const std::string& name) {
  return std::string(TEXMILL_TEST_SOURCE_DIR) + "/resources/" + name;
}

}  // namespace

std::string notice(int n) { return texts::msg(texts::Group::notice, n); }
std::string field_prompt(int n) { return texts::msg(texts::Group::field_prompt, n); }
// Error numbers start at 1 but the message group is indexed from 0: error 1 is entry 0.
std::string error_text(int n) { return texts::msg(texts::Group::error_message, n - 1); }
std::string status_text(int n) { return texts::msg(texts::Group::status_line, n); }
std::string label(int n) { return texts::msg(texts::Group::label, n); }

void RunTest::SetUp() {
  KitTest::SetUp();
  platform::set_clock(&clock);
  textproc::run_pace = {0, 0};  // the clock stands still: every key check asks
  // Saved first so that TearDown can go back there before it deletes the root.
  saved_cwd_ = fs::current_path().string();
  root = fresh_dir();
  platform::DriveMap map;
  map.set('C', root);
  map.set('Z', "/");
  platform::dos::init(map, root);

  // A failure here leaves SetUp at once and the test body is skipped, but TearDown still runs.
  ASSERT_TRUE(texts::load_messages(bundled("texmill.msg")));
  settings::current() = settings::Settings{};
  ui::starting_up = 0;
  ui::help_context = 0;
  ui::run_active = 0;
  textproc::driver_run() = textproc::RunContext{};
  report_run = textproc::RunContext{};
  // The answers are kept from run to run: a test must not see an earlier
  // test's search texts or operators.
  textproc::run_answers() = textproc::RunAnswers{};
  textproc::output_answers() = textproc::OutputAnswers{};
  for (auto [entry, colour] : {std::pair{9, 0x30}, {10, 0x2F}, {19, 0x3F}, {20, 0x1E}, {28, 0x70}})
    kit::pal_set(entry, static_cast<std::uint8_t>(colour), 0x07);
  ui::create_screen_objects();
  kit::win_up(ui::objects().top_line);
  kit::win_up(ui::objects().status_line);
  textproc::create_run_forms();
  textproc::create_output_forms();
  viewer::create_viewer_forms();

  term.starve_limit = 1;
  term.on_starved = [this] {
    // Throwing ends a test that would otherwise wait forever for input.
    if (batches_.empty()) throw std::runtime_error("the program waited for a key the test does not give");
    for (int k : batches_.front()) {
      if (k == wheel_down_notch || k == wheel_up_notch)
        term.wheel(12, 40, k == wheel_down_notch ? 1 : -1);
      else
        term.feed(k);
    }
    // Dropped only after feeding, so waits_left counts the batches not yet handed out.
    batches_.pop_front();
  };
  kit::key_hook([this](int phase) {
    if (phase == 0) {
      // Both lists grow together: screens[i] and result_origins[i] belong to the same wait.
      screens.push_back(kit_test::text_plane(0, 0, 25, 80));
      kit::Window* w = ui::objects().result_window;
      result_origins.push_back({kit::win_origin_row(w), kit::win_origin_col(w)});
    }
    return 0;
  });
}

void RunTest::TearDown() {
  kit::key_hook(nullptr);
  platform::set_clock(nullptr);
  textproc::run_pace = {};
  for (textproc::RunContext* r : {&textproc::driver_run(), &report_run}) {
    // Closed before the directory is removed, and nulled so that no stale stream stays in the
    // global context.
    if (r->out_stream) std::fclose(r->out_stream);
    r->out_stream = nullptr;
  }
  fs::current_path(saved_cwd_);
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of TearDown.
  fs::remove_all(root, ec);
  KitTest::TearDown();
}

void RunTest::at_waits(std::vector<std::vector<int>> batches) {
  // Replaces batches still left from an earlier call.
  batches_.assign(batches.begin(), batches.end());
}

void RunTest::make_file(const std::string& name, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are written before the
  // program reads the file.
  std::ofstream(fs::path(root) / name, std::ios::binary) << bytes;
}

std::string RunTest::read_file(const std::string& name) const {
  // A missing file reads as an empty string; file_exists tells the two apart.
  std::ifstream in(fs::path(root) / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool RunTest::file_exists(const std::string& name) const { return fs::exists(fs::path(root) / name); }

void RunTest::select(const std::vector<std::string>& names) {
  kit::MemFile* fl = ui::objects().file_list;
  kit::mf_clr(fl);
  // The heading row comes first, then one row per name: mark character, blank, name.
  kit::mf_rowins(fl, -1, "*FILES");
  for (const std::string& n : names)
    kit::mf_rowins(fl, -1, std::string(1, char(ui::mark_char)) + " " + n);
}

bool RunTest::seen(const std::string& text) const { return !seen_screen(text).empty(); }

std::string RunTest::seen_screen(const std::string& text) const {
  // Searches from the newest screen back, so a text shown twice gives its latest screen.
  for (auto it = screens.rbegin(); it != screens.rend(); ++it)
    if (it->find(text) != std::string::npos) return *it;
  return "";
}

std::vector<std::string> result_image_rows() {
  kit::ScreenImage* img = ui::objects().result_image;
  std::vector<std::string> rows;
  for (int r = 0; r < kit::ms_rows(img); ++r) {
    std::vector<kit::Cell> cells;
    for (int c = 0; c < kit::ms_cols(img); ++c) cells.push_back(kit::ms_cell(img, r, c));
    std::string line = platform::cells_text(cells.data(), int(cells.size()));
    while (!line.empty() && line.back() == ' ') line.pop_back();
    // Blank rows between filled ones stay as empty strings, so an index here equals the image row.
    rows.push_back(line);
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

}  // namespace runs_test
