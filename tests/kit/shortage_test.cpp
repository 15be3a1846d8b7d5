// An action that runs out of memory ends there: the screen it drew goes
// away, the handler says so, the loop that ran it goes on.
#include <new>
#include <string>

#include "kit/keys.h"
#include "kit/menu.h"
#include "kit/shortage.h"
#include "kit/window.h"
#include "support/kit_fixture.h"

namespace {

using kit_test::text_plane;

class ShortageTest : public kit_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    box = kit::win_create(5, 10, 6, 30, 7, kit::Border::single);
    bar = kit::mn_create(kit::mn_bar, 0, 0, 1, 80, 33, kit::Border::none);
    kit::mn_item_add(bar, 0, 0, "Big", "Needs much", nullptr, [this] {
      ++tries;
      kit::win_up(box);
      kit::win_puts(box, 1, 1, "half built", 7);
      throw std::bad_alloc();
      return 0;
    });
    kit::mn_item_add(bar, 0, 10, "Small", "Needs little", nullptr, [this] {
      ++small;
      return 0;
    });
  }
  void TearDown() override {
    kit::set_shortage_handler(nullptr);
    kit::key_unbind(kit::KeyTable::menus, key::f5);
    KitTest::TearDown();
  }
  int run_bar(std::initializer_list<int> keys) {
    term.feed(keys);
    kit::mn_up(bar);
    return kit::mn_run(bar, 0);
  }
  kit::Window* box = nullptr;
  kit::Menu* bar = nullptr;
  int tries = 0, small = 0, told = 0;
};

TEST_F(ShortageTest, AMenuActionShortOfMemoryEndsAndTheMenuGoesOn) {
  kit::set_shortage_handler([this] { ++told; });
  kit::mn_up(bar);
  const std::string before = text_plane(0, 0, 25, 80);
  // The item twice (the second time is as good as the first), then the other.
  EXPECT_EQ(run_bar({key::enter, key::enter, key::right, key::enter, key::esc}), kit::escaped);
  EXPECT_EQ(tries, 2);
  EXPECT_EQ(told, 2);
  EXPECT_EQ(small, 1);
  EXPECT_FALSE(kit::win_shown(box));
  EXPECT_EQ(text_plane(1, 0, 24, 80), before.substr(before.find('\n') + 1));
}

TEST_F(ShortageTest, ABoundKeyShortOfMemoryLetsTheLoopGoOn) {
  kit::set_shortage_handler([this] { ++told; });
  kit::key_bind(kit::KeyTable::menus, key::f5, [this](kit::Object*) -> int {
    kit::win_up(box);
    throw std::bad_alloc();
  });
  EXPECT_EQ(run_bar({key::f5, key::right, key::enter, key::esc}), kit::escaped);
  EXPECT_EQ(told, 1);
  EXPECT_EQ(small, 1);
  EXPECT_FALSE(kit::win_shown(box));
}

// Without a handler (the command line, a test) nobody could say it: the
// shortage goes on up; so does one the handler itself runs into.
TEST_F(ShortageTest, WithoutAHandlerOrWhenTheHandlerFailsItGoesOnUp) {
  EXPECT_THROW(run_bar({key::enter}), std::bad_alloc);
  kit::set_shortage_handler([] { throw std::bad_alloc(); });
  EXPECT_THROW(run_bar({key::enter}), std::bad_alloc);
  EXPECT_EQ(tries, 2);
}

}  // namespace
