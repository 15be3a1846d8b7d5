#pragma once
#include <functional>
#include <optional>

#include "platform/keycodes.h"

namespace kit {

// The kit's key tables: a bound key runs its routine in every object that
// uses the table. The arrow table is for objects left with the four arrows.
enum class KeyTable { menus, forms, lists, browse, help, arrows };
constexpr int key_table_count = 6;

struct Object;  // the running kit object (menu, form, choice list, window)

// A bound routine gets the running object. What its result does:
// - lists: 0, accepted and escaped end cl_run with that status; other
//   values let the list go on;
// - forms, browse views, help window: accepted and escaped end the loop;
//   other values go on;
// - menus: end_menu ends mn_run, accepted and escaped too; other values go on.
// A routine may also end the loop through the object's status (cl_set_status).
using KeyRoutine = std::function<int(Object* running)>;

void key_bind(KeyTable table, int key, KeyRoutine routine);
void key_unbind(KeyTable table, int key);
// The routine bound to key in table, or nullptr.
const KeyRoutine* key_binding(KeyTable table, int key);

// Runs the routine bound to key in table with the running object; its result,
// or nothing when the key is not bound. The objects' loops call this.
std::optional<int> run_bound(KeyTable table, int key, Object* running);

// The key-poll hook: called with phase 0 before each wait for a key,
// 1 repeatedly (about 10 times a second) during it, 2 after it. Its result
// is not used (it never supplies a key). An empty hook removes it.
using KeyHook = std::function<int(int phase)>;
void key_hook(KeyHook hook);

// Waits for a key (flushing the screen first, running the hook) and returns
// its code. Bound keys are not run here: the objects' loops run them.
int key_get();
// A key if one is waiting, else key::none; does not run the hook. It and
// key_ready push screen changes to the terminal first, so a loop that only
// polls (a run) still shows its progress.
int key_poll();
bool key_ready();
void key_flush();  // drops the type-ahead
// Overwrites what held the keys already read (a password's letters); the
// type-ahead stays.
void key_forget();

}  // namespace kit
