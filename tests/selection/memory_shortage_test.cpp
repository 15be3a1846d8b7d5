// A folder too big for the memory left: the file list shows what fit and
// says so (error 9), the selection view likewise; the screen goes on. Each
// case runs in a child whose address space may grow only by a margin, over
// margins from nothing to plenty.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "kit/memfile.h"
#include "platform/keycodes.h"
#include "selection/selection.h"
#include "selection_fixture.h"
#include "support/memory_limit.h"
#include "ui/screen_objects.h"
#include "ui/selected_files.h"

namespace selection_test {
namespace {

using Rows = std::vector<std::string>;

constexpr int names = 4000;

std::string numbered(int i) {
  std::string n = std::to_string(i);
  return "a rather long file name to fill the memory " + std::string(5 - n.size(), '0') + n;
}

class MemoryShortage : public SelectionTest {
 protected:
  enum End { whole = 0, short_and_said = 1, wrong = 2 };
  // Runs `action` under every margin up to 32 MB until one lets it through
  // whole; `check` says how it ended, which must be whole or short_and_said
  // (and some must have been short). A block held during the action and
  // given back before the check leaves the check room of its own.
  void sweep(const std::function<void()>& action, const std::function<End()>& check) {
    const auto body = [&] {
      {
        std::vector<char> room(1 << 20, 1);
        action();
      }
      return check();
    };
    int short_runs = 0, whole_runs = 0;
    for (long long margin = 0; margin <= (32ll << 20) && whole_runs == 0; margin += 16 << 10) {
      const memory_limit::ChildEnd end =
          memory_limit::run_limited(margin, [&](std::string&) { return int(body()); });
      ASSERT_TRUE(end.exited) << "killed by signal " << end.status << " with " << margin
                              << " bytes to spare";
      if (end.status == memory_limit::harness_short) continue;
      ASSERT_NE(end.status, int(wrong)) << margin;
      (end.status == whole ? whole_runs : short_runs)++;
    }
    EXPECT_GT(short_runs, 0) << "no margin made it short of memory";
    EXPECT_EQ(whole_runs, 1) << "no margin let it through";
  }
  // The rows are the start of the whole list: nothing cut, nothing out of order.
  static bool a_start_of_the_list(const Rows& rows, int immselflag) {
    if (rows.empty() || rows[0] != "*FILES") return rows.empty();
    for (std::size_t i = 1; i < rows.size(); ++i) {
      const std::string name = numbered(int(i) - 1);
      if (rows[i] != (immselflag == 0 ? marked(name) : unmarked(name))) return false;
    }
    return true;
  }
};

TEST_F(MemoryShortage, TheFileListShowsWhatFitAndSaysSo) {
  if (!memory_limit::usable) GTEST_SKIP() << "AddressSanitizer reserves address space of its own";
  for (int i = 0; i < names; ++i) make_file(numbered(i));
  sweep([this] {
    term.feed({key::esc, key::esc});  // the error window, then the list
    selection::select_files();
  }, [this] {
    const Rows rows = file_rows();
    if (!a_start_of_the_list(rows, 1)) return wrong;
    if (!seen(error_text(9))) return rows.size() == 1 + names ? whole : wrong;
    return short_and_said;
  });
}

TEST_F(MemoryShortage, TheSelectionViewShowsWhatFitAndSaysSo) {
  if (!memory_limit::usable) GTEST_SKIP() << "AddressSanitizer reserves address space of its own";
  // Every name marked, as the browser leaves them (put straight into the
  // list: a listing would leave freed memory the view could reuse).
  kit::MemFile* fl = ui::objects().file_list;
  kit::mf_clr(fl);
  kit::mf_rowins(fl, -1, "*FILES");
  for (int i = 0; i < names; ++i) kit::mf_rowins(fl, -1, marked(numbered(i)));
  sweep([this] {
    term.feed({key::esc, key::esc});  // the error window, then the view
    selection::view_selection();
  }, [this] {
    // The view shows the names alone, without the keyword row.
    Rows rows{"*FILES"};
    const kit::MemFile* sel = ui::objects().selected_files;
    for (int r = 0; r < kit::mf_rows(sel); ++r) rows.push_back(kit::mf_rowget(sel, r));
    if (!a_start_of_the_list(rows, 1)) return wrong;
    if (!seen(error_text(9))) return rows.size() == 1 + names ? whole : wrong;
    return short_and_said;
  });
}

}  // namespace
}  // namespace selection_test
