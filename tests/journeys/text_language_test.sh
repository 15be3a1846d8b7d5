#!/usr/bin/env bash
# LANG=de_DE.UTF-8 gives the German menus, help page and goodbye screen,
# whether or not the system has that locale installed (only the variables
# are read); LANGUAGE=fr:de picks German over French, which is not shipped.
source "$(dirname "$0")/lib.sh"

journey_start "" LANG=de_DE.UTF-8
wait_for "Einstellungen" || fail "no German menu bar"
expect_screen "Programme"
expect_screen "Alt-X Ende"              # the status line too
keys Right Enter                        # the Dateien pull-down
wait_for "Dateien wählen" || fail "no German pull-down"
keys S-F1
wait_for "Tasten in den Menüs" || fail "no German help page"
keys Space
wait_gone "Tasten in den Menüs" || fail "the page stayed"
keys M-x
status=$(wait_exit) || fail "Alt-X did not end the program"
[ "$status" = 0 ] || fail "exit status $status"
expect_screen "Danke, dass Sie TexMILL v${TEXMILL_VERSION:?} nutzen"
journey_cleanup

journey_start "" LANGUAGE=fr:de LANG=C.UTF-8
wait_for "Einstellungen" || fail "LANGUAGE did not choose German"
keys M-x
wait_exit >/dev/null || fail "Alt-X did not end the program"
echo "text_language: passed"
