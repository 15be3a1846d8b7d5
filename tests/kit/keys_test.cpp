// key_get with the key-poll hook, the key tables, polling and starvation.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "kit/keys.h"
#include "kit/mouse.h"
#include "kit/window.h"
#include "support/kit_fixture.h"

namespace {

using KeysTest = kit_test::KitTest;

// Feeds scripted keys and mouse events to the fixture's terminal and checks what each way of
// reading makes of them. key_get waits and calls the hook around the wait, key_ready and key_poll
// only look at what is there, and input_get hands over mouse events too. The terminal's queue must
// be fed beforehand, from the hook or from on_starved, because a wait that nothing can end throws.
// The hook and the key tables are kit state that lasts until kit_init clears it.
TEST_F(KeysTest, HookRunsBeforeDuringAndAfterTheWait) {
  std::vector<int> phases;
  kit::key_hook([&](int phase) {
    phases.push_back(phase);
    // The fourth entry is the third phase 1, since phase 0 came first. The key fed here ends the
    // wait, and phase 2 follows once.
    if (phases.size() == 4) term.feed('a');  // the key arrives during the third poll
    return 0;
  });
  EXPECT_EQ(kit::key_get(), 'a');
  EXPECT_EQ(phases, (std::vector<int>{0, 1, 1, 1, 2}));

  phases.clear();
  term.feed('b');  // waiting already: no poll in between
  EXPECT_EQ(kit::key_get(), 'b');
  EXPECT_EQ(phases, (std::vector<int>{0, 2}));
}

TEST_F(KeysTest, WhatTheHookWritesWhileWaitingReachesTheTerminal) {
  int polls = 0;
  kit::key_hook([&](int phase) {
    if (phase == 1 && ++polls == 2) {
      kit::win_puts(kit::full_screen(), 0, 72, "12:34:56", 7);
      term.feed(key::esc);
    }
    return 0;
  });
  kit::win_puts(kit::full_screen(), 5, 0, "drawn before", 7);
  kit::key_get();
  // The test never flushes the screen itself, so key_get must have sent both the text drawn before
  // the wait and the text drawn by the hook during it.
  EXPECT_EQ(kit_test::term_text_plane(term, 5, 0, 1, 12), "drawn before");
  EXPECT_EQ(kit_test::term_text_plane(term, 0, 72, 1, 8), "12:34:56");
}

TEST_F(KeysTest, WaitingForAKeyThatNeverComesFailsInsteadOfHanging) {
  EXPECT_THROW(kit::key_get(), std::runtime_error);
  int starved = 0;
  // on_starved is the last chance to supply a key: it runs once, its 'z' ends the wait and nothing
  // is thrown.
  term.on_starved = [&] { ++starved, term.feed('z'); };
  EXPECT_EQ(kit::key_get(), 'z');
  EXPECT_EQ(starved, 1);
}

TEST_F(KeysTest, PollingAnEmptyQueueNeverStarves) {
  // A working loop may poll thousands of times without a key, so empty polls must not add up to
  // the starvation that makes key_get throw.
  for (int i = 0; i < 5000; ++i) {
    ASSERT_EQ(kit::key_poll(), key::none);
    ASSERT_FALSE(kit::key_ready());
  }
  term.feed(key::f1);
  EXPECT_TRUE(kit::key_ready());
  // key_ready leaves the key in the queue, so F1 is still there to be taken.
  EXPECT_EQ(kit::key_poll(), key::f1);
}

TEST_F(KeysTest, PollingDoesNotRunTheHookButShowsTheScreen) {
  int calls = 0;
  kit::key_hook([&](int) { return ++calls; });
  kit::win_puts(kit::full_screen(), 3, 0, "progress", 7);
  kit::key_poll();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(kit_test::term_text_plane(term, 3, 0, 1, 8), "progress");
}

TEST_F(KeysTest, BindingsBelongToTheirTableAndCanBeRemoved) {
  kit::key_bind(kit::KeyTable::menus, key::alt_x, [](kit::Object*) { return -2; });
  EXPECT_NE(kit::key_binding(kit::KeyTable::menus, key::alt_x), nullptr);
  EXPECT_EQ(kit::key_binding(kit::KeyTable::forms, key::alt_x), nullptr);
  EXPECT_EQ(kit::run_bound(kit::KeyTable::menus, key::alt_x, nullptr), -2);
  // An empty optional means that no routine is bound, which keeps it apart from any number a
  // routine may return, 0 included.
  EXPECT_EQ(kit::run_bound(kit::KeyTable::lists, key::alt_x, nullptr), std::nullopt);

  kit::key_unbind(kit::KeyTable::menus, key::alt_x);
  EXPECT_EQ(kit::key_binding(kit::KeyTable::menus, key::alt_x), nullptr);
  kit::key_bind(kit::KeyTable::help, key::alt_z, [](kit::Object*) { return 0; });
  kit::key_bind(kit::KeyTable::help, key::alt_z, nullptr);  // an empty routine unbinds
  EXPECT_EQ(kit::key_binding(kit::KeyTable::help, key::alt_z), nullptr);
}

TEST_F(KeysTest, ARoutineMayUnbindItselfWhileRunning) {
  // The entry goes away while its routine is still running, so run_bound has to keep the routine
  // alive until it has returned its 7.
  kit::key_bind(kit::KeyTable::arrows, 'u', [](kit::Object*) {
    kit::key_unbind(kit::KeyTable::arrows, 'u');
    return 7;
  });
  EXPECT_EQ(kit::run_bound(kit::KeyTable::arrows, 'u', nullptr), 7);
  EXPECT_EQ(kit::key_binding(kit::KeyTable::arrows, 'u'), nullptr);
}

TEST_F(KeysTest, KeyGetReturnsABoundKeyWithoutRunningIt) {
  int runs = 0;
  kit::key_bind(kit::KeyTable::browse, 'k', [&](kit::Object*) { return ++runs; });
  term.feed('k');
  EXPECT_EQ(kit::key_get(), 'k');
  EXPECT_EQ(runs, 0);
}

TEST_F(KeysTest, KitInitForgetsBindingsAndHook) {
  int calls = 0;
  kit::key_bind(kit::KeyTable::lists, 'a', [](kit::Object*) { return 0; });
  kit::key_hook([&](int) { return ++calls; });
  kit::kit_init(term);
  EXPECT_EQ(kit::key_binding(kit::KeyTable::lists, 'a'), nullptr);
  term.feed('a');
  // A surviving hook would be called at least for phases 0 and 2, so a count of 0 shows that it is
  // gone.
  kit::key_get();
  EXPECT_EQ(calls, 0);
}

TEST_F(KeysTest, FlushDropsTypeAheadWhenTheTerminalDoes) {
  term.feed({'a', 'b'});
  kit::key_flush();
  EXPECT_EQ(term.pending_keys(), 2u);  // scripted type-ahead survives by default
  term.flush_drops_keys = true;
  kit::key_flush();
  EXPECT_FALSE(kit::key_ready());
}

TEST_F(KeysTest, LoopsWithoutMouseNeverSeeMouseEvents) {
  // key_get waits on past them; key_ready and key_poll pass over them too, so
  // a run that polls for Esc is not stopped by a click.
  term.click(3, 3);
  term.wheel(3, 3, 1);
  term.feed('a');
  EXPECT_EQ(kit::key_get(), 'a');
  term.click(3, 3);
  EXPECT_FALSE(kit::key_ready());
  term.click(3, 3);
  EXPECT_EQ(kit::key_poll(), key::none);
  // The click stands ahead of Esc, so key_ready has to look past the first entry in the queue.
  term.click(3, 3);
  term.feed(key::esc);
  EXPECT_TRUE(kit::key_ready());
  EXPECT_EQ(kit::key_poll(), key::esc);
  EXPECT_EQ(term.pending_keys(), 0u);
}

TEST_F(KeysTest, InputGetHandsOverMouseEventsInOrder) {
  term.feed('a');
  term.right_click(4, 7);
  term.feed('b');
  kit::MouseEvent e;
  EXPECT_EQ(kit::input_get(e), 'a');
  // key::mouse tells the caller to look in e, which then holds the kind, row 4, column 7 and false
  // for no double click.
  EXPECT_EQ(kit::input_get(e), key::mouse);
  EXPECT_EQ(e, (kit::MouseEvent{kit::MouseEvent::Kind::right, 4, 7, false}));
  EXPECT_EQ(kit::input_get(e), 'b');
}

TEST_F(KeysTest, ScrollingViewsGetTheWheelAsUpAndDownKeys) {
  term.wheel(10, 10, 1);
  term.click(10, 10);  // passed over
  term.feed('q');
  term.wheel(10, 10, -1);
  std::vector<int> got;
  // One wheel step becomes wheel_lines keys, handed out one per call: three Downs, 'q' and three
  // Ups take seven calls, and the click adds none.
  for (int i = 0; i < 2 * kit::wheel_lines + 1; ++i) got.push_back(kit::key_get_scrolling());
  EXPECT_EQ(got, (std::vector<int>{key::down, key::down, key::down, 'q', key::up, key::up, key::up}));
}

}  // namespace
