#pragma once
#include <cstdint>
#include <string>

#include "runs/run_state.h"

namespace kit {
struct Form;
struct Field;
}  // namespace kit

// What the runs ask before they start, and the answers, which keep their
// values for the whole program run (they are not saved).
namespace textproc {

struct RunForms {
  kit::Form* muta = nullptr;
  kit::Form* truncate = nullptr;
  kit::Form* fgrep = nullptr;
  kit::Form* password = nullptr;
};
RunForms& run_forms();
// The answers the forms edit (run_state.h).
RunAnswers& run_answers();

// The questions by subprogram code; false when the user left with Esc (or
// the answer cannot start a run), so the action ends.
bool ask_muta(RunAnswers& a);
bool ask_strip_mode(RunAnswers& a);
bool ask_truncate(RunAnswers& a);
bool ask_password(int code, RunAnswers& a);
// After a SCRAMBLE or UNSCRAMBLE run: the password and the form's copy of it
// are overwritten, not merely dropped.
void wipe_password(RunAnswers& a);
bool ask_fgrep();

}  // namespace textproc
