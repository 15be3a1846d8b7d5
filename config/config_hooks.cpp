#include "config/config_hooks.h"

namespace settings {

ConfigHooks& config_hooks() {
  static ConfigHooks hooks;
  return hooks;
}

}  // namespace settings
