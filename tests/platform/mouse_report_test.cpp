// Terminal mouse reports -> the kit's mouse events: the two report forms
// among the other keys, the screen's offset in a larger terminal, double
// clicks, what is left out.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/key_decoder.h"
#include "platform/keycodes.h"
#include "platform/mouse_report.h"

#define NCURSES_NOMACROS
#include <curses.h>  // only for KEY_MOUSE

namespace {

using platform::ClickCounter;
using platform::MouseEvent;
using platform::MouseReport;
using Button = MouseReport::Button;
using Kind = MouseEvent::Kind;

using platform::KeyDecoder;
using platform::MousePrefix;
using platform::RawKey;

// What a burst of input (text, with "M" standing for ncurses' KEY_MOUSE
// where it is the first byte after a '|') decodes to: keys, and for each
// mouse report "button x,y" with "+" for a press and "-" for a release.
std::vector<std::string> decode(const std::string& input, MousePrefix prefix = MousePrefix::sgr) {
  KeyDecoder d({}, prefix);
  for (std::size_t i = 0; i < input.size(); ++i) {
    if (input[i] == '|' && i + 1 < input.size() && input[i + 1] == 'M') {
      d.feed(RawKey{true, KEY_MOUSE});
      ++i;
    } else {
      d.feed(RawKey{false, static_cast<unsigned char>(input[i])});
    }
  }
  d.timeout();
  static const char* const names[] = {"left", "middle", "right", "up", "down", "other"};
  std::vector<std::string> out;
  while (d.has_key()) {
    const int k = d.take();
    MouseReport r;
    if (k != key::mouse) {
      out.push_back(std::string(1, static_cast<char>(k)));
    } else if (d.take_mouse(r)) {
      out.push_back(std::string(names[static_cast<int>(r.button)]) + (r.press ? "+" : "-") +
                    std::to_string(r.x) + "," + std::to_string(r.y));
    }
  }
  return out;
}

using Out = std::vector<std::string>;

TEST(MouseReportTest, SgrReportsWhetherNcursesMatchedTheirStartOrNot) {
  // ncurses matches ESC [ < where terminfo names it (xterm); elsewhere the
  // whole report comes as characters.
  EXPECT_EQ(decode("|M0;13;1M"), Out{"left+12,0"});
  EXPECT_EQ(decode("\x1b[<0;13;1M", MousePrefix::x10), Out{"left+12,0"});
  EXPECT_EQ(decode("\x1b[<2;80;25m"), Out{"right-79,24"});
  EXPECT_EQ(decode("\x1b[<64;5;5M\x1b[<65;5;5M"), (Out{"up+4,4", "down+4,4"}));
  EXPECT_EQ(decode("\x1b[<1;300;200M"), Out{"middle+299,199"});  // no limit on the column
  EXPECT_EQ(decode("\x1b[<16;3;4M"), Out{"left+2,3"});  // Ctrl held: still the left button
}

TEST(MouseReportTest, ABurstOfReportsAndKeysKeepsItsOrder) {
  // A press, its release and the next press in one read (a double click
  // over a slow connection), a key between.
  EXPECT_EQ(decode("|M0;3;3M|M0;3;3ma|M0;3;3M"), (Out{"left+2,2", "left-2,2", "a", "left+2,2"}));
}

TEST(MouseReportTest, MotionAndMalformedReportsAreSwallowed) {
  // Neither reaches the program as typed text.
  for (const char* input : {"|M32;3;3M", "|M35;3;3M", "|M0;3M", "|M0;;3M", "|M0;3;3;4M",
                            "\x1b[<0;3;3x", "|Mx"})
    EXPECT_EQ(decode(std::string(input) + "z"), Out{"z"}) << input;
  EXPECT_EQ(decode("|M0;3;3"), Out{});  // cut off: the rest never came
}

TEST(MouseReportTest, X10Reports) {
  // ESC [ M and 32 + button, 33 + x, 33 + y; X10 cannot tell which button went up.
  EXPECT_EQ(decode("|M !!", MousePrefix::x10), Out{"left+0,0"});
  EXPECT_EQ(decode("|M#+%a", MousePrefix::x10), (Out{"other-10,4", "a"}));
  EXPECT_EQ(decode("|Ma!!", MousePrefix::x10), Out{"down+0,0"});
  EXPECT_EQ(decode("\x1b[M\"0!", MousePrefix::sgr), Out{"right+15,0"});  // not matched by ncurses
}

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
