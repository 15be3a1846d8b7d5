// The help readers and the help window on arbitrary input: whatever the
// bytes and the keys, rows stay within their limits, the cursor stays in the
// window, and leaving help puts the screen back.
#include <random>
#include <string>

#include "kit/help_window.h"
#include "kit/keys.h"
#include "kit/memfile.h"
#include "kit/mf_load.h"
#include "kit/window.h"
#include "support/kit_fixture.h"

namespace {

// A file of the running test's own: ctest runs the tests in parallel processes.
std::string own_file(const std::string& name, std::string_view bytes) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return kit_test::write_temp_file(
      std::string(info->test_suite_name()) + "_" + info->name() + "_" + name, bytes);
}

// Bytes rich in what the line rules care about.
std::string random_bytes(std::mt19937& rng, int n) {
  static const char specials[] = {'\r', '\n', '\t', '\x1A', '*', ' ', '\0', '\xC3', '\xA9', '\xFF'};
  std::string s;
  for (int i = 0; i < n; ++i) {
    const unsigned r = rng() % 4;
    s += r == 0 ? specials[rng() % sizeof specials] : static_cast<char>(rng() % 256);
  }
  return s;
}

class HelpFuzz : public kit_test::KitTest {};

TEST_F(HelpFuzz, ReadRowsKeepTheLineRules) {
  std::mt19937 rng(2107);
  for (int round = 0; round < 200; ++round) {
    const std::string bytes = random_bytes(rng, static_cast<int>(rng() % 3000));
    kit::MemFile* mf = kit::mf_create(500, 64);
    const int ok = kit::mf_rd(own_file("fuzz.hlp", bytes), mf);
    EXPECT_LE(kit::mf_rows(mf), 500);
    if (!ok) {
      EXPECT_EQ(kit::mf_rows(mf), 500) << round;  // only too many lines can fail here
    }
    for (int r = 0; r < kit::mf_rows(mf); ++r) {
      const std::string row = kit::mf_rowget(mf, r);
      EXPECT_LE(row.size(), 64u);
      EXPECT_EQ(row.find_first_of(std::string("\r\n\t\x1A", 4)), std::string::npos) << round;
    }
    kit::mf_free(mf);
  }
}

TEST_F(HelpFuzz, AnyTopicAndAnyKeysLeaveTheScreenAsItWas) {
  static const int keys[] = {key::up,   key::down,  key::pgup,   key::pgdn, key::home,
                             key::end,  key::left,  key::right,  key::f1,   key::alt_f1,
                             'x',       key::f5,    key::home,   key::end};
  std::mt19937 rng(1965);
  kit::scr_region(7, 0, 16, 80);
  for (int round = 0; round < 40; ++round) {
    std::string text = "*T\n" + random_bytes(rng, static_cast<int>(rng() % 4000)) + "\n*G\ng\n";
    kit::help_text_install(nullptr);
    kit::mf_load(own_file("fuzz.hlp", text), 500);
    if (round % 2) kit::win_place(kit::help_window(), 16, 0, 7, 80);
    const std::string before = kit_test::text_plane(0, 0, 25, 80);
    int presses = 0;
    term.starve_limit = 1;
    term.on_starved = [&] {
      if (kit::cur_visible()) {
        kit::Window* w = kit::help_window();
        EXPECT_GT(kit::cur_row(), kit::win_row(w));
        EXPECT_LE(kit::cur_row(), kit::win_row(w) + kit::win_rows(w));
        EXPECT_GT(kit::cur_col(), kit::win_col(w));
        EXPECT_LE(kit::cur_col(), kit::win_col(w) + kit::win_cols(w));
      }
      term.feed(++presses < 60 ? keys[rng() % (sizeof keys / sizeof keys[0])] : key::esc);
    };
    kit::help_show(round % 3 ? "*T" : "*MISSING", "*G");
    EXPECT_EQ(kit_test::text_plane(0, 0, 25, 80), before) << round;
  }
}

}  // namespace
