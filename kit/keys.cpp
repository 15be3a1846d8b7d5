#include "kit/keys.h"

#include <map>

#include "kit/kit_state.h"
#include "kit/screen.h"

namespace kit {
namespace {

struct KeyState {
  std::map<int, KeyRoutine> tables[key_table_count];
  KeyHook hook;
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
  return routine(running);
}

void key_hook(KeyHook hook) { keys().hook = std::move(hook); }

int key_get() {
  screen_flush();
  run_hook(0);
  screen_flush();
  int key = key::none;
  for (;;) {
    key = terminal().read_key(poll_interval_ms);
    if (key != key::none) break;
    run_hook(1);
    if (detail::ks().dirty) screen_flush();
  }
  run_hook(2);
  return key;
}

int key_poll() {
  if (detail::ks().dirty) screen_flush();
  return terminal().read_key(0);
}

bool key_ready() {
  if (detail::ks().dirty) screen_flush();
  return terminal().key_ready();
}

void key_flush() { terminal().flush_input(); }

}  // namespace kit
