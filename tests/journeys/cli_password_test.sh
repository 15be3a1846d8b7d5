#!/usr/bin/env bash
# The command line's Password: prompt in a shell with job control: Ctrl-Z
# gives the shell its echo back while texmill is stopped, and after fg the
# password is still read without echo. Started in the background, texmill
# waits for fg before it asks, and Enter then ends the password.
source "$(dirname "$0")/lib.sh"

work="$J_HOME/work"
mkdir -p "$work"
printf 'plain words\n' > "$work/f.txt"
tmx new-session -d -x 80 -y 25 -s j \
  "env -i HOME='$J_HOME' HISTFILE= TERM=xterm-256color PATH=/usr/bin:/bin LANG=C.UTF-8 PS1='sh\$ ' TEXMILL='$TEXMILL_RESOURCES/' bash --norc --noprofile -i"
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

type_text "clear; '$TEXMILL_BIN' scramble --extension SC2 f.txt &"
keys Enter
sleep 0.5
type_text "echo background-echo-is-on"
keys Enter
wait_for "background-echo-is-on" || fail "the shell's echo is off while texmill waits in the background"
wait_for "Stopped" || fail "texmill in the background did not stop at the terminal"
type_text "fg"
keys Enter
wait_for "Password:" || fail "no prompt after fg"
settle
type_text "sw0rdfsh"
settle
expect_no_screen "sw0rdfsh"
keys Enter
wait_for "files scrambled" || fail "Enter did not end the password typed after fg"
wait_for 'sh$' || fail "texmill did not end"
cmp -s "$work/$scr" "$(ls -d "$work"/*SC2)" || fail "the second run scrambled differently"
echo "cli_password: passed"
