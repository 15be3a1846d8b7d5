#pragma once
#include <cstdint>
#include <string>

namespace kit {
struct Form;
struct Field;
}  // namespace kit

// What the runs ask before they start, and the answers, which keep their
// values for the whole program run (they are not saved).
namespace textproc {

inline std::string search_text;   // MUTA, as typed (44 characters)
inline std::string replace_text;
inline std::string fgrep_text1, fgrep_text2, fgrep_text3;
inline std::uint8_t fgrep_op1 = 0;    // nonzero AND, 0 OR
inline std::uint8_t fgrep_op2 = 0;
inline std::uint8_t fgrep_group = 0;  // nonzero "(1 2) 3", 0 "1 (2 3)"
inline std::int16_t trunc_length = 80;
inline std::uint8_t trunc_fill = 0;   // 1 = Yes
inline std::string trunc_fill_char = " ";
inline std::string password;          // SCRAMBLE, UNSCRAMBLE

struct RunForms {
  kit::Form* muta = nullptr;
  kit::Form* truncate = nullptr;
  kit::Form* fgrep = nullptr;
  kit::Form* password = nullptr;
};
RunForms& run_forms();

// The questions by subprogram code; false when the user left with Esc (or
// the answer cannot start a run), so the action ends.
bool ask_muta();
bool ask_strip_mode();
bool ask_truncate();
bool ask_password(int code);
// After a SCRAMBLE or UNSCRAMBLE run: the password and the form's copy of it
// are overwritten, not merely dropped.
void wipe_password();
bool ask_fgrep();

}  // namespace textproc
