#!/usr/bin/env bash
# Alt-Z hands the terminal to a shell on a cleared screen; when it ends the
# screen is as it was, and nothing of the shell is left at the end.
source "$(dirname "$0")/lib.sh"

# What the user had on the screen before: the shell starts on a cleared one.
cat > "$J_DIR/with_old_output" <<SCRIPT
#!/bin/sh
echo "old output of the user"
exec '$TEXMILL_BIN'
SCRIPT
chmod +x "$J_DIR/with_old_output"
TEXMILL_BIN="$J_DIR/with_old_output"

journey_start "$J_HOME/work" SHELL=/bin/sh
wait_for "Programs" || fail "no menu bar"
keys Right Enter                    # the selection pull-down
wait_for "Select files" || fail "pull-down not open"
before=$(screen | tail -n +2)       # all but the clock row
keys M-z
wait_for "TexMILL is still running" || fail "no shell window"
expect_no_screen "old output of the user"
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
# The shell window does not stay on the user's screen above the goodbye window.
wait_for "Thanks for using TexMILL" || fail "no goodbye window"
expect_no_screen "TexMILL is still running"
echo "spine_shell: passed"
