#pragma once
#include <functional>
#include <thread>

namespace platform {

// A thread of its own for work that never touches the screen, with every
// signal blocked: a resize, a suspend or a fatal signal still goes to the
// thread that runs the screen, where the handlers expect it. Throws
// std::system_error as std::thread does when no thread can be had.
std::thread start_quiet_thread(std::function<void()> work);

}  // namespace platform
