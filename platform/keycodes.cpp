#include "platform/keycodes.h"

namespace key {

namespace {
// PC keyboard scan codes of the letter keys, a..z.
constexpr int letter_scan[26] = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // a..m
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // n..z
};
}  // namespace

int scan_code_of_letter(int ch) {
  if (ch >= 'a' && ch <= 'z') return letter_scan[ch - 'a'];
  if (ch >= 'A' && ch <= 'Z') return letter_scan[ch - 'A'];
  return 0;
}

int alt_of_letter(int ch) { return -scan_code_of_letter(ch); }

}  // namespace key
