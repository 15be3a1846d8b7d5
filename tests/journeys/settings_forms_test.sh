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
settle
expect_screen "Tab width : 81"   # refused: the form is still up with the typed value

keys Home
type_text "12 "
keys Enter
wait_gone "Tab width : " || fail "the form did not take 12"

keys v                          # view settings
wait_for "Tab width                :" || fail "settings screen not shown"
row 9 | grep -qE "Tab width +: +12 " || fail "TAB_WIDTH is not 12 on the settings screen"
keys Escape
wait_gone "Tab width                :" || fail "the settings screen stayed"

keys t                          # the form opens on the stored value
wait_for "Tab width : 12" || fail "tab-width form lost the value"
keys Escape
wait_gone "Tab width : 12" || fail "Esc did not close the form"
keys M-x
wait_exit >/dev/null || fail "did not end"
echo "settings_forms: passed"
