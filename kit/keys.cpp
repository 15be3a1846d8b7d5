#include "kit/keys.h"

#include <map>

#include "kit/kit_state.h"
#include "kit/mouse.h"
#include "kit/screen.h"
#include "kit/shortage.h"

namespace kit {
namespace {

struct KeyState {
  std::map<int, KeyRoutine> tables[key_table_count];
  KeyHook hook;
  int ready_key = key::none;  // found by key_ready, not yet taken
  int wheel_key = key::none, wheel_left = 0;  // the rest of a wheel notch
  const void* click_object = nullptr;  // where the last press went
  int click_part = 0;
};

KeyState& keys() {
  static KeyState state;
  return state;
}

std::map<int, KeyRoutine>* table_of(KeyTable table) {
  const int i = static_cast<int>(table);
  return i >= 0 && i < key_table_count ? &keys().tables[i] : nullptr;
}

void run_hook(int phase) {
  if (keys().hook) keys().hook(phase);
}

// How long key_get waits for the terminal between two calls of the hook.
constexpr int poll_interval_ms = 100;

}  // namespace

namespace detail {
void reset_keys() { keys() = KeyState{}; }
}  // namespace detail

void key_bind(KeyTable table, int key, KeyRoutine routine) {
  auto* t = table_of(table);
  if (!t) return;
  if (routine)
    (*t)[key] = std::move(routine);
  else
    t->erase(key);
}

void key_unbind(KeyTable table, int key) {
  if (auto* t = table_of(table)) t->erase(key);
}

const KeyRoutine* key_binding(KeyTable table, int key) {
  auto* t = table_of(table);
  if (!t) return nullptr;
  auto it = t->find(key);
  return it == t->end() ? nullptr : &it->second;
}

std::optional<int> run_bound(KeyTable table, int key, Object* running) {
  const KeyRoutine* bound = key_binding(table, key);
  if (!bound) return std::nullopt;
  const KeyRoutine routine = *bound;  // the routine may rebind its own key
  // A routine that runs out of memory lets every kind of loop go on.
  constexpr int go_on = 1;
  return run_guarded([&] { return routine(running); }, go_on);
}

void key_hook(KeyHook hook) { keys().hook = std::move(hook); }

namespace {

// A key or, when `event` is given, a mouse event (key::mouse); without it
// mouse events are passed over.
int wait_input(MouseEvent* event) {
  if (keys().ready_key != key::none) {
    const int k = keys().ready_key;
    keys().ready_key = key::none;
    return k;
  }
  screen_flush();
  run_hook(0);
  screen_flush();
  int key = key::none;
  for (;;) {
    key = terminal().read_key(poll_interval_ms);
    if (key == key::mouse) {
      MouseEvent e;
      if (terminal().take_mouse(e) && event) {
        *event = e;
        break;
      }
      continue;
    }
    if (key != key::none) break;
    run_hook(1);
    if (detail::ks().dirty) screen_flush();
  }
  run_hook(2);
  return key;
}

// The next key waiting, mouse events passed over; key::none when none.
int next_waiting_key() {
  for (;;) {
    const int k = terminal().read_key(0);
    if (k != key::mouse) return k;
    MouseEvent dropped;
    terminal().take_mouse(dropped);
  }
}

}  // namespace

int key_get() { return wait_input(nullptr); }

int input_get(MouseEvent& event) { return wait_input(&event); }

int key_get_scrolling() {
  KeyState& s = keys();
  if (s.wheel_left > 0) {
    --s.wheel_left;
    return s.wheel_key;
  }
  for (;;) {
    MouseEvent e;
    const int k = input_get(e);
    if (k != key::mouse) return k;
    if (const int dir = detail::wheel_direction(e)) {
      s.wheel_key = dir < 0 ? key::up : key::down;
      s.wheel_left = wheel_lines - 1;
      return s.wheel_key;
    }
  }
}

int key_poll() {
  if (detail::ks().dirty) screen_flush();
  if (keys().ready_key != key::none) return wait_input(nullptr);
  return next_waiting_key();
}

bool key_ready() {
  if (detail::ks().dirty) screen_flush();
  KeyState& s = keys();
  while (s.ready_key == key::none && terminal().key_ready()) s.ready_key = next_waiting_key();
  return s.ready_key != key::none;
}

void key_flush() {
  keys().ready_key = key::none;
  keys().wheel_left = 0;
  terminal().flush_input();
}

void key_forget() { terminal().forget_read_keys(); }

namespace detail {

Press press_kind(const MouseEvent& event, const void* object, int part) {
  KeyState& s = keys();
  const bool same = s.click_object == object && s.click_part == part;
  if (event.double_click && !same) return Press::stray;
  s.click_object = object;
  s.click_part = part;
  return event.double_click ? Press::second : Press::single;
}

int wheel_direction(const MouseEvent& event) {
  switch (event.kind) {
    case MouseEvent::Kind::wheel_up: return -1;
    case MouseEvent::Kind::wheel_down: return 1;
    default: return 0;
  }
}

}  // namespace detail

}  // namespace kit
