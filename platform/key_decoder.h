#pragma once
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/mouse_report.h"
#include "platform/wipe.h"

// Terminal input -> the program's key codes (platform/keycodes.h), apart
// from any terminal so that it can be tested by feeding sequences.
//
// Input units are what ncurses' wget_wch delivers: a character (code point)
// or, with `function` set, an ncurses key code (KEY_F(1), KEY_HOME, ...).
// Alt-letter arrives as Esc followed by the letter. Escape sequences that
// ncurses did not know arrive as Esc and their bytes; the common ones are
// decoded here, unknown ones are swallowed rather than typed as text.
// Mouse reports are decoded here too: each gives key::mouse and a report.
namespace platform {

struct RawKey {
  bool function = false;
  int code = 0;
};

// Key codes that terminfo assigns at run time (extended names such as kHOM5
// for Ctrl-Home differ between terminfos): {ncurses code, our code}.
using ExtraKeys = std::vector<std::pair<int, int>>;

// The extended terminfo names the backend looks up, with our codes.
struct ExtendedKeyName {
  const char* name;
  int code;
};
const std::vector<ExtendedKeyName>& extended_key_names();

class KeyDecoder {
 public:
  // prefix: what ncurses' KEY_MOUSE stands for (the start of which report).
  explicit KeyDecoder(ExtraKeys extra = {}, MousePrefix prefix = MousePrefix::sgr)
      : extra_(std::move(extra)), prefix_(prefix) {}

  void feed(RawKey k);
  // Nothing more arrived in time: a pending Esc is a lone Esc.
  void timeout();
  // Waiting for what follows an Esc.
  bool pending() const { return state_ != State::ground; }
  // In the middle of a mouse report, whose rest may come a little later.
  bool mid_report() const;
  bool has_key() const { return !out_.empty(); }
  int take();
  // The report of a key::mouse taken, in order; false when none is left.
  bool take_mouse(MouseReport& out);
  void reset();
  // Keeps the keys not yet taken but gives back, overwritten, all storage
  // that held keys already taken (a password's letters stay in a queue's
  // blocks after they are taken).
  void forget_taken();

 private:
  enum class State { ground, esc, csi, ss3, x10 };
  void ground(RawKey k, bool alt);
  void finish_csi(char final_byte);
  void emit(int code) { out_.push_back(code); }
  void emit_mouse(const std::optional<MouseReport>& report);
  void start_report();

  ExtraKeys extra_;
  State state_ = State::ground;
  std::string seq_;  // parameter and intermediate bytes of a CSI sequence
  std::deque<int, WipingAllocator<int>> out_;
  MousePrefix prefix_;
  int x10_[3] = {};  // the bytes after ESC [ M
  int x10_count_ = 0;
  std::deque<MouseReport> reports_;
};

// One ncurses function-key code -> our code; 0 when it has none.
int decode_function_key(int ncurses_code, const ExtraKeys& extra);

}  // namespace platform
