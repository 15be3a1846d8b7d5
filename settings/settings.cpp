/*
 * Holds the one Settings record, built on first use and shared by reference.
 */
#include "settings/settings.h"

namespace settings {

Settings& current() {
  static Settings record;
  return record;
}

}  // namespace settings
