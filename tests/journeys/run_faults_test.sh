#!/usr/bin/env bash
# Faults around runs and settings in the real terminal. EXTENTION=h over
# aio.c and aio.h: refused naming both files, nothing on disk changes.
# SIGABRT in the middle of a run in temporary mode: the input keeps every
# byte, no TMP file is left, the terminal leaves the alternate screen.
# texmill.cfg a link to a FIFO and then to a character device (both private
# to this journey): error 5 on saving, and both stay what they are.
source "$(dirname "$0")/lib.sh"

res="$J_DIR/res"
mkdir -p "$res"
cp "$TEXMILL_RESOURCES"/texmill.* "$res"/
TEXMILL_RESOURCES="$res"
W="$J_HOME/work"

terminal_sane() {
  [ "$(tmx display -p -t j '#{alternate_on}')" = 0 ] || fail "left on the alternate screen"
}

# --- an output that is another input of the run ---------------------------
mkdir -p "$W"
printf 'int\tc;\n' > "$W/aio.c"
printf 'int\th;\n' > "$W/aio.h"
printf 'TexMILL setup file\r\nEXTENTIONFLAG=0\r\nEXTENTION=h\r\n' > "$res/texmill.cfg"
journey_start "$W"
wait_for "Programs" || fail "no menu bar"
open_file_list "aio.c"
keys +
open_programs "UNTAB"
keys u
wait_for "Cannot create or write the output file" || fail "no error window"
expect_screen "aio.c -> aio.h"
keys Enter
wait_for "Enter/letter Choose" || fail "the program did not go on"
expect_no_screen "Ready..."
[ "$(cat "$W/aio.c")" = "$(printf 'int\tc;')" ] || fail "aio.c changed"
[ "$(cat "$W/aio.h")" = "$(printf 'int\th;')" ] || fail "aio.h changed"
[ "$(ls "$W" | tr '\n' ' ')" = "aio.c aio.h " ] || fail "files left: $(ls "$W")"
keys M-x
[ "$(wait_exit)" = 0 ] || fail "exit status"
tmx kill-server

# --- SIGABRT in the middle of a run ----------------------------------------
rm -rf "$W"
mkdir -p "$W"
# 30 million lines: the engine does hundreds of megabytes a second, and the
# run must still be going when the signal comes.
{ yes "$(printf '\tline')" || true; } | head -n 30000000 > "$W/big.txt"
big_sum=$(cksum < "$W/big.txt")
rm -f "$res/texmill.cfg"                 # the defaults: the input is replaced in place
journey_start "$W"
wait_for "Programs" || fail "no menu bar"
open_file_list "big.txt"
keys +
open_programs "UNTAB"
keys u
wait_for "Esc Abort the run" || fail "the run did not start"
temporary_output() { ls "$W" | grep -q '^TMP'; }
wait_until 5 -- temporary_output || fail "no temporary output while the run went on"
texmill=$(pgrep -P "$(tmx display -p -t j '#{pane_pid}')")
[ -n "$texmill" ] || fail "no texmill process"
kill -ABRT "$texmill"
[ "$(wait_exit)" = 134 ] || fail "not ended by SIGABRT"
terminal_sane
[ "$(cksum < "$W/big.txt")" = "$big_sum" ] || fail "the input changed"
[ "$(ls "$W")" = "big.txt" ] || fail "left behind: $(ls "$W")"
tmx kill-server

# --- texmill.cfg linked to a FIFO, then to a character device -------------
mkfifo "$J_DIR/fifo"
have_device=0
mknod "$J_DIR/chardev" c 1 3 2>/dev/null && have_device=1
ln -s "$J_DIR/fifo" "$res/texmill.cfg"
journey_start "$W"
wait_for "Cannot read or write the configuration file" || fail "loading a FIFO did not fail"
keys Enter
wait_for "Programs" || fail "no menu bar"
save_settings() {
  keys Right Right Enter
  wait_for "Save settings" || fail "no Settings pull-down"
  keys End Enter
  wait_for "Cannot read or write the configuration file" || fail "saving did not fail: $1"
  keys Enter
  wait_gone "Cannot read or write the configuration file" || fail "the error window stayed"
  keys Escape Escape
  wait_gone "Save settings" || fail "the Settings pull-down stayed"
}
save_settings fifo
[ -p "$J_DIR/fifo" ] || fail "the FIFO was replaced"
[ -L "$res/texmill.cfg" ] || fail "the link was replaced"
if [ "$have_device" = 1 ]; then
  ln -sfn "$J_DIR/chardev" "$res/texmill.cfg"
  save_settings "character device"
  [ -c "$J_DIR/chardev" ] || fail "the device node was replaced"
  [ -L "$res/texmill.cfg" ] || fail "the link was replaced"
fi
ls "$res" "$J_DIR" | grep -q '\.new' && fail "a stray save file was left"
keys M-x
[ "$(wait_exit)" = 0 ] || fail "exit status"
terminal_sane
echo "PASS"
