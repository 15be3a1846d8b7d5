#!/usr/bin/env bash
# The file browser in the real terminal: marking with Ins, "+", "-", "*",
# a new pattern with F2 (and a refused one), into a subdirectory and out
# again, "[.]" to the drive's root, and leaving with Esc: the subprogram
# pull-down is reachable only when a file is marked.
source "$(dirname "$0")/lib.sh"

W="$J_HOME/work"
mkdir -p "$W/sub/deep"
touch "$W/a.txt" "$W/b.txt" "$W/c.doc" "$W/sub/s.txt" "$W/Long name with blanks.txt"
MARK="►"

journey_start "$W"
wait_for "Programs" || fail "no menu bar"
open_browser() {
  keys Right Enter       # the Files pull-down (the bar starts on About)
  wait_for "Select files"
  keys Enter
  wait_for "[sub]" || fail "the browser did not open"
}
row_of() { screen | grep -F -- "$1" | head -1; }
# The list's row for a name begins with the mark or two blanks after the border.
expect_marked() { row_of "$1" | grep -qF "║$MARK $1" || fail "$1 is not marked"; }
expect_unmarked() { row_of "$1" | grep -qF "║  $1" || fail "$1 is marked"; }

open_browser
expect_screen " C:\\work"
expect_screen "[..]"
for n in a.txt b.txt c.doc; do expect_unmarked "$n"; done

# Rows: [.], [..], [sub], Long name..., a.txt, b.txt, c.doc
keys Down Down Down Down IC
expect_marked a.txt
expect_unmarked b.txt
keys Down IC            # the cursor stayed on a.txt: Down reaches b.txt
expect_marked b.txt
keys IC
expect_unmarked b.txt
keys Home IC            # a directory row is never marked
expect_no_screen "$MARK [."

keys +
for n in a.txt b.txt c.doc "Long name with »"; do expect_marked "$n"; done
expect_screen "║  [sub]"
keys -
for n in a.txt b.txt c.doc; do expect_unmarked "$n"; done
keys Down Down Down Down IC '*'
expect_unmarked a.txt
expect_marked b.txt
expect_marked c.doc

# F2: a drive is refused, the form stays with the text upper-cased.
keys F2
wait_for "File pattern"
keys Home; for i in 1 2 3 4 5 6 7 8 9 10 11 12 13; do keys DC; done
type_text "a:*.txt"
keys Enter
wait_for "must not name a drive" || fail "no error 4"
keys Enter
wait_for "A:*.TXT" || fail "the form did not come back upper-cased"
keys Home; for i in 1 2 3 4 5 6 7; do keys DC; done
type_text ".txt"
keys Enter
wait_gone "c.doc" || fail "the pattern did not rebuild the list"
expect_unmarked a.txt    # the list was rebuilt
expect_screen "Long name with »║"  # cut, and marked so

# Into sub (the third row) and back with [..].
keys Home Down Down Enter
wait_for " C:\\work\\sub" || fail "did not enter sub"
expect_screen "[deep]"
expect_screen "s.txt"
keys Down Enter
wait_for "[sub]" || fail "[..] did not lead back"
# [.]: the root of C: (the home directory), where there is no way up.
keys Home Enter
wait_for "[work]" || fail "[.] did not lead to the root"
expect_no_screen "[..]"
keys Enter               # back into work
wait_for "[sub]"

# Leaving without a mark: Programs cannot be opened from the Files pull-down.
leave_file_list
keys Right
wait_for "Case sensitivity" || fail "Right did not skip Programs"
expect_no_screen "UNSCRAMBLE"
keys Escape Escape       # the pull-down closes; Esc on the bar starts it again at About
open_browser
keys End IC               # mark the last file
leave_file_list
keys Right
wait_for "UNSCRAMBLE" || fail "Programs did not become available"

keys M-x
status=$(wait_exit) || fail "Alt-X did not end the program"
[ "$status" = 0 ] || fail "exit status $status"
echo "selection_browse: passed"
