#pragma once
// Key codes as the program knows them: the ASCII code of an ordinary key, or
// minus the PC scan code of an extended key. The terminal backend produces them.
// A typed character beyond ASCII arrives as its Unicode code point (> 127).
// Ctrl-S never arrives where the terminal cannot report Scroll Lock: it
// toggles the program's own Scroll Lock flag instead (Terminal::locks).

namespace key {
constexpr int none = 0;  // no key (a poll that found nothing)
// Not a key: a mouse event is waiting (Terminal::take_mouse). Only the kit's
// mouse-aware loops see it; key_get passes over it.
constexpr int mouse = -1000;

constexpr int enter = 13, esc = 27, tab = 9, backspace = 8, space = 32;
constexpr int ctrl_s = 19;  // a key only on the Linux console (see above)

constexpr int f1 = -59, f2 = -60, f3 = -61, f4 = -62, f5 = -63;
constexpr int f6 = -64, f7 = -65, f8 = -66, f9 = -67, f10 = -68;
constexpr int f11 = -133, f12 = -134;
constexpr int shift_f1 = -84, shift_f2 = -85;
constexpr int alt_f1 = -104;

constexpr int home = -71, up = -72, pgup = -73, left = -75, right = -77;
constexpr int end = -79, down = -80, pgdn = -81, ins = -82, del = -83;
constexpr int ctrl_home = -119, ctrl_end = -117;
constexpr int shift_tab = -15;

// Alt-letters: minus the scan code of the letter key.
constexpr int alt_q = -16, alt_w = -17, alt_e = -18, alt_r = -19, alt_t = -20;
constexpr int alt_y = -21, alt_u = -22, alt_i = -23, alt_o = -24, alt_p = -25;
constexpr int alt_a = -30, alt_s = -31, alt_d = -32, alt_f = -33, alt_g = -34;
constexpr int alt_h = -35, alt_j = -36, alt_k = -37, alt_l = -38;
constexpr int alt_z = -44, alt_x = -45, alt_c = -46, alt_v = -47, alt_b = -48;
constexpr int alt_n = -49, alt_m = -50;

// The scan code of a letter (a-z, either case), 0 for anything else.
int scan_code_of_letter(int ch);
// Alt + letter as a key code, 0 for a non-letter.
int alt_of_letter(int ch);
}  // namespace key
