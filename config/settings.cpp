/*
 * Holds the settings record, built with its defaults on first use.
 */
#include "config/settings.h"

namespace settings {

Settings& current() {
  static Settings record;
  return record;
}

}  // namespace settings
