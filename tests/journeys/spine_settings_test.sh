#!/usr/bin/env bash
# The settings screen shows a hand-written texmill.cfg; a saved
# configuration is there again after a restart.
source "$(dirname "$0")/lib.sh"

res="$J_DIR/res"
mkdir -p "$res"
cp "$TEXMILL_RESOURCES"/texmill.* "$res"/
printf 'TexMILL setup file  -  hand made\r\nTAB_WIDTH=8\r\ncaseflag = 1\r\nSCRFILPRT=2\r\nFILE_SPEC=*.txt\r\n' > "$res/texmill.cfg"
TEXMILL_RESOURCES="$res"

open_settings_screen() {
  keys Right Right Enter   # the settings pull-down (the unavailable subprogram item is skipped)
  wait_for "$1" || fail "settings pull-down not open"
  keys End Up Up Up Enter        # the settings-screen item, fourth from the end
}

journey_start
wait_for "Programs" || fail "no menu bar"
open_settings_screen "View settings"
wait_for "*.TXT" || fail "FILE_SPEC not shown"
expect_screen "FILE   "
row 9 | grep -q "  8" || fail "TAB_WIDTH not 8"
row 7 | grep -q "OFF" || fail "CASEFLAG not OFF"
keys Escape
wait_gone "*.TXT" || fail "Esc did not close the settings screen"
# Save: the last item of the settings pull-down.
keys Escape Escape
keys Right Right Enter End Enter
wait_until -- grep -q $'^FILE_SPEC=\\*.TXT\r$' "$res/texmill.cfg" || fail "the settings were not saved"
keys M-x
wait_exit >/dev/null || fail "did not end"
grep -q $'^TAB_WIDTH=8\r$' "$res/texmill.cfg" || fail "saved file lacks TAB_WIDTH=8"
grep -q $'^FILE_SPEC=\\*.TXT\r$' "$res/texmill.cfg" || fail "saved file lacks FILE_SPEC"

tmx kill-server 2>/dev/null || true
journey_start
wait_for "Programs" || fail "no menu bar after restart"
open_settings_screen "View settings"
wait_for "*.TXT" || fail "FILE_SPEC lost after restart"
row 9 | grep -q "  8" || fail "TAB_WIDTH lost after restart"
echo "spine_settings: passed"
