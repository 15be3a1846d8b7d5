#!/usr/bin/env bash
# F1 on a menu item shows its topic in the help window; Esc closes it;
# Shift-F1 shows the page of keys of the menus.
source "$(dirname "$0")/lib.sh"

topic_line() { grep -A1 -x -- "$1" "$TEXMILL_RESOURCES/texmill.hlp" | sed -n 2p; }

journey_start
wait_for "Programs" || fail "no menu bar"
keys Right Enter
wait_for "Select files" || fail "selection pull-down"
keys F1
wait_for "$(topic_line '*SELECT FILES')" || fail "F1: no topic of Select files"
expect_screen "Use cursor pad keys to scroll through help text"
row 16 | grep -qF " Help " || fail "help window title not on row 16"
keys Down
wait_for "Press the <ENTER> key or <ESC> key to exit help and continue" || fail "message line"
keys Escape
wait_gone "$(topic_line '*SELECT FILES')" || fail "Esc did not close the help window"
expect_screen "View selection"          # the pull-down is back
keys S-F1
wait_for "Keys in the menus" || fail "Shift-F1: no menu page"
keys Space
wait_gone "Keys in the menus" || fail "Space did not close the page of keys"
keys M-x
[ "$(wait_exit)" = 0 ] || fail "exit status"
echo "help: passed"
