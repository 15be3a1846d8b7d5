#!/usr/bin/env bash
# Alt-Z hands the terminal to a shell; when it ends the screen is as it was.
source "$(dirname "$0")/lib.sh"

journey_start "$J_HOME/work" SHELL=/bin/sh
wait_for "Programs" || fail "no menu bar"
keys Right Enter                    # the selection pull-down
wait_for "Select files" || fail "pull-down not open"
before=$(screen | tail -n +2)       # all but the clock row
keys M-z
wait_for "TexMILL is still running" || fail "no shell window"
type_text "echo shell-says-hi"
keys Enter
wait_for "shell-says-hi" || fail "the shell did not run"
type_text "exit"
keys Enter
wait_for "Select files" || fail "screen not back after the shell"
after=$(screen | tail -n +2)
[ "$before" = "$after" ] || { diff <(echo "$before") <(echo "$after") >&2; fail "screen differs after the shell"; }
keys M-x
[ "$(wait_exit)" = 0 ] || fail "exit status"
echo "spine_shell: passed"
