#!/usr/bin/env bash
# Changing the drive: the list shows every letter up to the drive limit;
# Enter makes a mapped drive current and invalidates the marks (also the
# current drive chosen again); Esc changes nothing; an unmapped letter is
# a drive that is not ready.
source "$(dirname "$0")/lib.sh"

W="$J_HOME/work"
E="$J_DIR/edrive"
mkdir -p "$W" "$E"
touch "$W/on_c.txt" "$E/on_e.txt"

journey_start "$W" "TEXMILL_DRIVES=E=$E"
wait_for "Programs" || fail "no menu bar"
keys Right Enter
wait_for "Select files"
# The pull-down stays open after each action; its items are chosen by
# their letters (movement would skip View selection while it is unavailable).
change_drive() {
  keys c
  wait_for "  A:  " || fail "no drive list"
}
select_files() {
  keys s
  wait_for "$1" || fail "the browser did not show $1"
}

change_drive
expect_screen "  B:  "
expect_screen "  E:  "
keys Down Down Down Down Enter
wait_gone "  A:  " || fail "the drive list did not close"
select_files " E:\\"
expect_screen "on_e.txt"
keys IC
leave_file_list

# Esc in the drive list: the mark and the Programs pull-down stay.
change_drive
keys Down Escape
wait_gone "  A:  " || fail "Esc did not close the drive list"
keys Right
wait_for "UNSCRAMBLE" || fail "Esc in the drive list made Programs unavailable"
keys Left
wait_for "Select files"

# E: again: the marks are invalid, Programs cannot be reached.
change_drive
keys Down Down Down Down Enter
wait_gone "  A:  " || fail "the drive list did not close"
keys Right
wait_for "Case sensitivity" || fail "Programs still available after a drive change"
keys Left
wait_for "Select files"
select_files "on_e.txt"
row_of_e=$(screen | grep -F "on_e.txt")
echo "$row_of_e" | grep -qF "║  on_e.txt" || fail "the mark survived the drive change"
leave_file_list

# A: is not mapped: "Drive not ready"; the critical-error handler puts the
# start drive back.
change_drive
keys Enter
wait_for "Drive not ready" || fail "no critical error for an unmapped drive"
keys Enter
wait_gone "Drive not ready" || fail "the critical-error window stayed"
select_files " C:\\work"
expect_screen "on_c.txt"

keys M-x
status=$(wait_exit) || fail "Alt-X did not end the program"
[ "$status" = 0 ] || fail "exit status $status"
echo "selection_drive: passed"
