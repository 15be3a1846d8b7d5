#!/usr/bin/env bash
# PRINT over two files into the report file in the real terminal, with a
# hand-written texmill.cfg: the file name and page number in each header,
# numbered lines, the top margin and a form feed per file.
source "$(dirname "$0")/lib.sh"

res="$J_DIR/res"
mkdir -p "$res"
cp "$TEXMILL_RESOURCES"/texmill.* "$res"/
printf 'TexMILL setup file  -  hand made\r\nSCRFILPRT=2\r\nOUTPUT_FILE=C:\\PRINTED.PRT\r\nPAGEHEADER=2\r\nLINENUMBERS=1\r\n' \
  > "$res/texmill.cfg"
TEXMILL_RESOURCES="$res"

W="$J_HOME/work"
mkdir -p "$W"
printf 'alpha\nbeta\n' > "$W/a.txt"
printf 'gamma\n' > "$W/b.txt"
REPORT="$J_HOME/PRINTED.PRT"        # C: is the home directory

# A page header: the file name, blanks to column 69, the page part ending in column 79.
header() { printf '\n\n%s%*sPage :    1\n\n\n' "$1" $((69 - ${#1})) ''; }
expected() {
  header a.txt
  printf '    1 : alpha\n    2 : beta\n\f\r'
  header b.txt
  printf '    1 : gamma\n\f\r'
}

journey_start "$W"
wait_for "Programs" || fail "no menu bar"
open_file_list "a.txt"
keys +
open_programs "PRINT"
keys p                       # PRINT by its letter
wait_for "Ready..." || fail "no Ready..."
expect_screen "alpha"
expect_screen "gamma"
expect_no_screen "Page :"    # the screen shows the lines as they are
keys Space
wait_for "Enter/letter Choose"
[ -f "$REPORT" ] || fail "no report file"
cmp -s "$REPORT" <(expected) || fail "report file: $(od -c "$REPORT" | head -20)"

keys M-x
[ "$(wait_exit)" = 0 ] || fail "exit status"
echo "PASS"
