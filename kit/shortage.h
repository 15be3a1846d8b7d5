#pragma once
#include <functional>

// Memory that runs out inside an action (a menu item's, a bound key's routine)
// ends that action, not the program: the screen goes back to what it showed
// before the action, the handler tells the user, and the loop that called the
// action goes on as after an action that did nothing.
namespace kit {

// What the program shows when an action ran out of memory. Without one (or
// when the handler itself runs short) the shortage goes on up to the caller.
void set_shortage_handler(std::function<void()> handler);

// Runs action; after a shortage returns `after_shortage` instead of its result.
int run_guarded(const std::function<int()>& action, int after_shortage);

}  // namespace kit
