// TEMPORARY (lead): stand-ins until the runs engineer's implementations land.
// Runs engineer: delete each definition here as you implement it, and this
// file when it is empty.
#include <string>

#include "textproc/output.h"
#include "textproc/run.h"

namespace textproc {
void create_run_forms() {}
void create_output_forms() {}
int run_batch(int) { return 0; }
int run_scan_batch(int) { return 0; }
int view_file(const std::string&) { return 0; }
}  // namespace textproc
