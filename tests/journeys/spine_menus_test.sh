#!/usr/bin/env bash
# Every pull-down opens from the bar; Left/Right move between them; colours reach the terminal.
source "$(dirname "$0")/lib.sh"

journey_start
wait_for "Programs" || fail "no menu bar"
keys Right Enter
wait_for "Select files" || fail "selection pull-down"
expect_screen "DOS shell"
keys Right                          # the subprogram item is unavailable: on to Settings
wait_for "Case sensitivity" || fail "settings pull-down"
expect_screen "Save settings"
keys Right
wait_for "Printer" || fail "output pull-down"
screen | grep -q "√Screen" || fail "check mark not before Screen"
keys Left Left
wait_for "Select files" || fail "back to the selection pull-down"
keys Escape Escape
wait_until -- row_lacks 2 "Select files" || fail "Esc did not close the pull-down"
settle
# The description line is black on cyan and the status line white on cyan
# (tmux carries the SGR state from one line to the next).
colours=$(screen_colours | tail -2)
echo "$colours" | head -1 | grep -qF $'\e[30m\e[46m' || fail "description line not black on cyan"
echo "$colours" | tail -1 | grep -qF $'\e[97m' || fail "status line not white"
keys M-x
[ "$(wait_exit)" = 0 ] || fail "exit status"
echo "spine_menus: passed"
