#!/usr/bin/env bash
# The command line's Password: prompt in a shell with job control: Ctrl-Z
# gives the shell its echo back while texmill is stopped, and after fg the
# password is still read without echo.
source "$(dirname "$0")/lib.sh"

work="$J_HOME/work"
mkdir -p "$work"
printf 'plain words\n' > "$work/f.txt"
tmx new-session -d -x 80 -y 25 -s j \
  "env -i HOME='$J_HOME' HISTFILE=/dev/null TERM=xterm-256color PATH=/usr/bin:/bin LANG=C.UTF-8 PS1='sh\$ ' TEXMILL='$TEXMILL_RESOURCES/' bash --norc --noprofile -i"
wait_for 'sh$' || fail "no shell"
type_text "cd '$work' && '$TEXMILL_BIN' scramble --extension SCR f.txt"
keys Enter
wait_for "Password:" || fail "no password prompt"
keys C-z
wait_for "Stopped" || fail "Ctrl-Z did not stop texmill"
type_text "echo shell-echo-is-on"
keys Enter
wait_for "shell-echo-is-on" || fail "the shell's echo did not come back"
type_text "fg"
keys Enter
wait_for "Password:" || fail "no prompt after fg"
settle                      # the first prompt is on the screen too: until fg's is
type_text "sw0rdfsh"
settle
expect_no_screen "sw0rdfsh"
keys Enter
wait_for "files scrambled" || fail "no report after the password"
wait_for 'sh$' || fail "texmill did not end"
[ -f "$work/f.txt.SCR" ] || [ -f "$work/f.SCR" ] || fail "no scrambled file"
scr=$(ls "$work" | grep -F SCR)
TEXMILL_PASSWORD=sw0rdfsh TEXMILL="$TEXMILL_RESOURCES/" "$TEXMILL_BIN" unscramble < "$work/$scr" > "$J_DIR/back" ||
  fail "the password typed after fg did not unscramble"
[ "$(cat "$J_DIR/back")" = "plain words" ] || fail "unscrambled text differs"
echo "cli_password: passed"
