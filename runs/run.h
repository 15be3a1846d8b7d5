#pragma once
#include <cstdint>

#include "runs/run_state.h"

// The batch driver: the run action, and the pieces of a run that take the
// run's context.
namespace textproc {

// Start-up: the MUTA, FGREP, TRUNCATE and password forms.
void create_run_forms();

// The run of a subprogram (its code) over the selection: its questions,
// the destination, the shared file loop; returns 0.
int run_batch(int code);
// The driver's run: the one going on, or the last one (the tests look at it).
RunContext& driver_run();

// With every move of the bar (every 64 lines or megabyte): Space pauses on
// the result screen, Esc aborts the run.
void poll_keys(RunContext& run);
// The bar: `done` of `total` bytes.
void show_progress(std::int64_t done, std::int64_t total);
void flush_keyboard();
// "Ready..." and the result screen, unless the run was aborted.
void run_finished(RunContext& run);

}  // namespace textproc
