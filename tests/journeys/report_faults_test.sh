#!/usr/bin/env bash
# Report destinations that fail in the real terminal. PRINT into a report
# file under a file size limit (prlimit --fsize=8192): the error window names
# the report file, the run stops, the program goes on and Alt-X ends it
# normally. PRINT to a printer command that stops reading ('|sleep 25'):
# Esc aborts within a second or two and the command is ended and reaped.
source "$(dirname "$0")/lib.sh"

REAL_BIN=$TEXMILL_BIN
res="$J_DIR/res"
mkdir -p "$res"
cp "$TEXMILL_RESOURCES"/texmill.* "$res"/
TEXMILL_RESOURCES="$res"
W="$J_HOME/work"
mkdir -p "$W"
awk 'BEGIN { for (i = 0; i < 5000; i++) printf "a line of the report, number %d\n", i }' > "$W/big.txt"
cp "$W/big.txt" "$J_DIR/big.copy"

# The program under a wrapper: a size limit, or a printer command.
wrapper() {
  printf '#!/bin/sh\n%s\nexec %s "$@"\n' "$1" "$2" > "$J_DIR/wrapped"
  chmod +x "$J_DIR/wrapped"
  TEXMILL_BIN="$J_DIR/wrapped"
}

# Not left on the alternate screen after the end.
terminal_sane() {
  [ "$(tmx display -p -t j '#{alternate_on}')" = 0 ] || fail "left on the alternate screen"
}

print_big_txt() {
  wait_for "Programs" || fail "no menu bar"
  open_file_list "big.txt"
  keys +
  open_programs "PRINT"
  keys p
}

# --- a report file under a file size limit -------------------------------
printf 'TexMILL setup file\r\nSCRFILPRT=2\r\nOUTPUT_FILE=C:\\REPORT.PRT\r\n' > "$res/texmill.cfg"
wrapper "" "prlimit --fsize=8192 '$REAL_BIN'"
journey_start "$W"
print_big_txt
wait_for "Report file or printer could not be written" || fail "no error window"
expect_screen "C:\\REPORT.PRT"          # named in the window's border
keys Enter
wait_for "Enter/letter Choose" || fail "the program did not go on"
expect_no_screen "Ready..."
[ "$(stat -c %s "$J_HOME/REPORT.PRT")" -le 8192 ] || fail "the report passed the limit"
cmp -s "$W/big.txt" "$J_DIR/big.copy" || fail "the input changed"
keys M-x
[ "$(wait_exit)" = 0 ] || fail "exit status after the size limit"
terminal_sane
tmx kill-server

# --- a printer command that stops reading ---------------------------------
printf 'TexMILL setup file\r\nSCRFILPRT=3\r\nPRINTERPORT=0\r\n' > "$res/texmill.cfg"
wrapper "TEXMILL_LPT1='|sleep 25'; export TEXMILL_LPT1" "'$REAL_BIN'"
journey_start "$W"
print_big_txt
wait_for "printer ready" || fail "no printer question"
keys Space Enter                         # Yes, it is ready
wait_for "Esc Abort the run" || fail "the run did not start"
texmill=$(pgrep -P "$(tmx display -p -t j '#{pane_pid}')" -x wrapped || pgrep -P "$(tmx display -p -t j '#{pane_pid}')")
[ -n "$texmill" ] || fail "no texmill process"
wait_until -- pgrep -P "$texmill" -x sleep >/dev/null || fail "no printer command running"
# The pipe is full once texmill writes no more: the bytes it has written
# stay the same for a while (the menu bar's clock adds a few a second).
written() { sed -n 's/^wchar: //p' "/proc/$texmill/io"; }
pipe_full() {
  local before
  before=$(written)
  sleep 0.3
  [ "$before" -gt 65536 ] && [ $(($(written) - before)) -lt 64 ]
}
wait_until -- pipe_full || fail "the report never filled the printer's pipe"
keys Escape
wait_for "Enter/letter Choose" 3 || fail "Esc did not end the run"
pgrep -P "$texmill" >/dev/null && fail "the printer command was left running"
keys M-x
[ "$(wait_exit)" = 0 ] || fail "exit status after the stalled printer"
terminal_sane
echo "PASS"
