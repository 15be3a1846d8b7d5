#!/usr/bin/env bash
# FGREP with the grouping "(1 2) 3" into the report file in the real
# terminal: the report file exists, so the question comes; Yes appends to
# it, No starts it empty. The form keeps its values for the second run.
source "$(dirname "$0")/lib.sh"

W="$J_HOME/work"
mkdir -p "$W"
printf 'red and blue\nred only\nblue only\ngreen\n' > "$W/a.txt"
printf 'nothing here\n' > "$W/b.txt"
REPORT="$J_HOME/TEXMILL.PRT"          # OUTPUT_FILE C:\TEXMILL.PRT; C: is the home directory
printf 'old report\n' > "$REPORT"

report_lines() {
  cat <<'END'
FGREP - lines that contain the search strings

Text 1       : red
Text 2       : blue
Text 3       : green
Expression   : (1 AND 2) OR 3

File : a.txt
    1 : red and blue
    4 : green
END
  printf '%.0s-' {1..78}
  echo
}

journey_start "$W"
wait_for "Programs" || fail "no menu bar"
keys o i                     # Output: File
wait_for "File name:" || fail "no output-file form"
keys Enter                   # C:\TEXMILL.PRT, whose directory exists
wait_gone "File name:" || fail "the output-file form stayed"
keys Escape f Enter          # Files: Select files
wait_for "a.txt" || fail "the browser did not open"
keys +
leave_file_list
keys Escape p f              # Programs: FGREP
wait_for "Text 1" || fail "no FGREP form"
type_text "red"
keys Down Space              # operator 1: AND
keys Down
type_text "blue"
keys Down Down               # operator 2 stays OR
type_text "green"
keys Down Space              # grouping: (1 2) 3
wait_for "(1 2) 3" || fail "the grouping toggle did not change"
keys Enter
wait_for "The report file exists" || fail "no question about the report file"
expect_screen "Space Yes/No"
keys Enter                   # Yes: add to it
wait_for "Ready..." || fail "no Ready..."
expect_screen "Expression   : (1 AND 2) OR 3"
expect_screen "    1 : red and blue"
expect_screen "    4 : green"
keys Space
wait_for "Enter/letter Choose"
diff <(cat "$REPORT") <(printf 'old report\n'; report_lines) > /dev/null ||
  fail "appended report: $(cat "$REPORT")"

keys Escape p f
wait_for "Text 1" || fail "no FGREP form the second time"
expect_screen "red"
keys Enter
wait_for "The report file exists" || fail "no question the second time"
keys Space Enter             # No: start it empty
wait_for "Ready..." || fail "no Ready... the second time"
keys Space
wait_for "Enter/letter Choose"
diff <(cat "$REPORT") <(report_lines) > /dev/null || fail "overwritten report: $(cat "$REPORT")"
[ "$(cat "$W/a.txt")" = "$(printf 'red and blue\nred only\nblue only\ngreen')" ] || fail "FGREP changed a.txt"

keys M-x
st=$(wait_exit); [ "$st" = 0 ] || fail "exit status: $st"
echo "PASS"
