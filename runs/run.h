#pragma once
#include <cstdint>

// The batch driver: the run action and the run state it shares.
namespace textproc {

inline int run_aborted = 0;
inline std::int64_t bytes_done = 0;
inline int strip_mode = 9;  // 0 leading, 1 trailing, 2 both; 9 not chosen
// Subprogram code of the run in progress (-1 outside runs): only PRINT's
// report is laid out on pages.
inline int run_code = -1;

// Start-up: the MUTA, FGREP, TRUNCATE and password forms.
void create_run_forms();

// The run of a subprogram (its code) over the selection: its questions,
// the destination, the shared file loop; returns 0.
int run_batch(int code);

void poll_keys();
void show_progress(std::int64_t total);
void flush_keyboard();
void run_finished();

}  // namespace textproc
