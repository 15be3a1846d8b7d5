/*
 * Zeroes bytes; a string is overwritten before clear(), while size() still covers them.
 */
#include "platform/wipe.h"

namespace platform {

void wipe(char* bytes, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) static_cast<volatile char*>(bytes)[i] = '\0';
}

void wipe(std::string& s) {
  wipe(s.data(), s.size());
  s.clear();
}

}  // namespace platform
