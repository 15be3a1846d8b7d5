// Terminal mouse reports -> the kit's mouse events: the screen's offset in
// a larger terminal, double clicks, what is left out.
#include <gtest/gtest.h>

#include <optional>

#include "platform/mouse_input.h"

namespace {

using platform::ClickCounter;
using platform::MouseEvent;
using platform::MouseReport;
using Button = MouseReport::Button;
using Kind = MouseEvent::Kind;

TEST(ClickCounterTest, ASecondPressOnTheSameCellSoonAfterIsADoubleClick) {
  struct Press {
    int row, col;
    long long at_ms;
    bool double_click;
  };
  const Press presses[] = {
      {5, 5, 1000, false},
      {5, 5, 1000 + ClickCounter::double_click_ms, true},  // just in time
      {5, 5, 1500, false},  // a third press starts again
      {5, 5, 2000, false},  // too late for a double click with the one before
      {5, 6, 2100, false},  // another cell
      {5, 6, 2200, true},
      {5, 6, 1000, false},  // a clock that went back is no double click
  };
  ClickCounter clicks;
  for (const Press& p : presses)
    EXPECT_EQ(clicks.press(p.row, p.col, p.at_ms), p.double_click) << p.at_ms;
}

TEST(ScreenEventTest, ReportsBecomeEventsOnTheCentredScreen) {
  // A 120 x 40 terminal: the screen starts at row 7, column 20.
  struct Case {
    MouseReport report;
    std::optional<MouseEvent> event;
  };
  const Case cases[] = {
      {{Button::left, true, 7, 20}, MouseEvent{Kind::left, 0, 0, false}},
      {{Button::right, true, 31, 99}, MouseEvent{Kind::right, 24, 79, false}},
      {{Button::wheel_up, true, 10, 30}, MouseEvent{Kind::wheel_up, 3, 10, false}},
      {{Button::wheel_down, true, 10, 30}, MouseEvent{Kind::wheel_down, 3, 10, false}},
      {{Button::left, true, 6, 20}, std::nullopt},    // above the screen
      {{Button::left, true, 32, 50}, std::nullopt},   // below it
      {{Button::left, true, 10, 100}, std::nullopt},  // right of it
      {{Button::left, false, 10, 30}, std::nullopt},  // a release
      {{Button::middle, true, 10, 30}, std::nullopt},
  };
  for (const Case& c : cases) {
    ClickCounter clicks;
    EXPECT_EQ(platform::screen_event(c.report, 7, 20, clicks, 0), c.event)
        << c.report.y << "," << c.report.x;
  }
}

TEST(ScreenEventTest, AnotherButtonBetweenTwoLeftPressesBreaksTheDoubleClick) {
  ClickCounter clicks;
  const MouseReport left{Button::left, true, 3, 3}, wheel{Button::wheel_down, true, 3, 3};
  EXPECT_FALSE(platform::screen_event(left, 0, 0, clicks, 0)->double_click);
  EXPECT_TRUE(platform::screen_event(left, 0, 0, clicks, 100)->double_click);
  EXPECT_FALSE(platform::screen_event(left, 0, 0, clicks, 200)->double_click);
  platform::screen_event(wheel, 0, 0, clicks, 250);
  EXPECT_FALSE(platform::screen_event(left, 0, 0, clicks, 300)->double_click);
}

}  // namespace
