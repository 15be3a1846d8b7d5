#pragma once
#include <string>

// What every screen may read of the program as a whole.
namespace ui {

inline int starting_up = 0;   // 1 until the configuration load at start-up ends
inline int help_context = 0;  // context number of the current screen (0..7)

// Host paths of the resources; resource_dir ends in "/".
struct ResourcePaths {
  std::string resource_dir, config_path, help_path, message_path, splash_path;
};
ResourcePaths& resources();

}  // namespace ui
