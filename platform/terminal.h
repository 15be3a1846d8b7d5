#pragma once
#include <vector>

#include "platform/cell.h"
#include "platform/mouse_event.h"

namespace platform {

struct LockState {
  bool caps = false, num = false, scroll = false;
};

// The terminal as the kit sees it: an 80 x 25 grid of cells, a cursor, a
// keyboard and a mouse. The real backend (ncursesw) and the scripted terminal of the
// tests both implement it; nothing above this interface knows escape sequences.
class Terminal {
 public:
  virtual ~Terminal() = default;

  // Take over the terminal (alternate screen, raw keys). Idempotent.
  virtual void open() = 0;
  // Show `cells` (screen_rows * screen_cols, row-major). Only changed cells
  // need to reach the device.
  virtual void present(const std::vector<Cell>& cells, int cursor_row, int cursor_col,
                       bool cursor_visible) = 0;
  // The next key code, waiting at most timeout_ms (0 = just poll, <0 = forever).
  // Returns key::none when nothing arrived in time.
  virtual int read_key(int timeout_ms) = 0;
  virtual bool key_ready() = 0;
  // Drops the type-ahead, mouse events with it.
  virtual void flush_input() = 0;
  // Overwrites what held the keys already read (after a password form); the
  // keys not yet read stay.
  virtual void forget_read_keys() {}
  // read_key gives key::mouse for each mouse event; this hands it over, in
  // the order they came (false when none is waiting).
  virtual bool take_mouse(MouseEvent& out) {
    (void)out;
    return false;
  }

  virtual void set_monochrome(bool mono) = 0;
  virtual bool monochrome() const = 0;

  // Tones: frequency in Hz, duration in 1/100 s. Where tones are not
  // possible, one bell per call and no waiting.
  virtual void tone(int hz, int centiseconds) = 0;
  virtual LockState locks() = 0;

  // Hand the terminal to a child process: normal mode, the user's screen
  // cleared and the `keep` regions of `cells` painted on it, cursor at
  // (cursor_row, cursor_col).
  virtual void suspend(const std::vector<Cell>& cells, const std::vector<Region>& keep,
                       int cursor_row, int cursor_col) = 0;
  // Take it back after the child ended (clearing what the child left on the
  // user's screen) and show everything again.
  virtual void resume() = 0;
  // Give the terminal back for good: same painting as suspend, then the
  // terminal is in normal mode with the cursor shown. Idempotent.
  virtual void close(const std::vector<Cell>& cells, const std::vector<Region>& keep,
                     int cursor_row, int cursor_col) = 0;
};

// The ncursesw backend; its terminal is restored on every way out
// (normal end, SIGTERM, SIGHUP, SIGINT, a crash).
Terminal& real_terminal();

}  // namespace platform
