#!/usr/bin/env bash
# The tab width changed through its form: an out-of-range value is refused
# and the form stays; a valid one shows on the settings screen.
source "$(dirname "$0")/lib.sh"

journey_start
wait_for "Programs" || fail "no menu bar"
keys Right Right Enter          # the settings pull-down (the unavailable Programs item is skipped)
wait_for "Tab width" || fail "settings pull-down not open"
keys t
wait_for "Tab width : 4" || fail "tab-width form not open"

type_text "81"
keys Enter
sleep 0.3
expect_screen "Tab width : 81"   # refused: the form is still up with the typed value

keys Home
type_text "12 "
keys Enter
sleep 0.3
expect_no_screen "Tab width : "

keys v                          # view settings
wait_for "Tab width                :" || fail "settings screen not shown"
row 9 | grep -qE "Tab width +: +12 " || fail "TAB_WIDTH is not 12 on the settings screen"
keys Escape
sleep 0.3

keys t                          # the form opens on the stored value
wait_for "Tab width : 12" || fail "tab-width form lost the value"
keys Escape
sleep 0.3
keys M-x
wait_exit >/dev/null || fail "did not end"
echo "settings_forms: passed"
