// TEMPORARY (lead): stand-ins until the runs engineer's implementations land.
// Runs engineer: delete each definition here as you implement it, and this
// file when it is empty.
#include <string>

#include "textproc/output.h"

namespace textproc {
int view_file(const std::string&) { return 0; }
}  // namespace textproc
