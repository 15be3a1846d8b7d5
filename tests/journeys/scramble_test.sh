#!/usr/bin/env bash
# SCRAMBLE and UNSCRAMBLE in the real terminal, each file replaced in place
# (a hand-written texmill.cfg with DIRFLAG=1 and EXTENTIONFLAG=1): the
# password form, the signature on the disk, and after UNSCRAMBLE with the
# same password the original again, byte for byte.
source "$(dirname "$0")/lib.sh"

res="$J_DIR/res"
mkdir -p "$res"
cp "$TEXMILL_RESOURCES"/texmill.* "$res"/
printf 'TexMILL setup file  -  hand made\r\nDIRFLAG=1\r\nEXTENTIONFLAG=1\r\n' > "$res/texmill.cfg"
TEXMILL_RESOURCES="$res"

W="$J_HOME/work"
mkdir -p "$W"
# Binary on purpose: CR LF, Ctrl-Z and every other byte must come back.
{ printf 'line one\r\n\032after the mark\n'; head -c 20000 /dev/urandom; } > "$W/data.bin"
cp "$W/data.bin" "$J_DIR/data.copy"
printf 'not marked\n' > "$W/other.txt"

journey_start "$W"
wait_for "Programs" || fail "no menu bar"
open_file_list "data.bin"
# Rows: [.], [..], data.bin, other.txt
keys Down Down IC
leave_file_list             # leaving the list makes the programs available
keys Escape Right Enter     # the Programs pull-down
wait_for "UNSCRAMBLE" || fail "no Programs pull-down"

keys s                      # SCRAMBLE by its letter
wait_for "Password : " || fail "no password form"
type_text "jour7ney"
keys Enter
wait_for "Ready..." || fail "SCRAMBLE did not finish"
expect_screen "SCRAMBLE - files scrambled with a password"
expect_screen "File : data.bin"
keys Space
wait_for "Enter/letter Choose" || fail "not back at the menus"

cmp -s <(head -c 17 "$W/data.bin") <(printf 'TexMILL SCRAMBLE\n') || fail "no signature: $(head -c 17 "$W/data.bin" | od -c)"
[ "$(stat -c %s "$W/data.bin")" -eq $(( $(stat -c %s "$J_DIR/data.copy") + 25 )) ] || fail "scrambled size"
cmp -s <(tail -c +26 "$W/data.bin") "$J_DIR/data.copy" && fail "the data was not scrambled"
[ "$(cat "$W/other.txt")" = "not marked" ] || fail "other.txt was touched"
ls "$W" | grep -q 'TMP' && fail "a temporary file was left: $(ls "$W")"

keys n                      # UNSCRAMBLE: the pull-down is still open
wait_for "Password : " || fail "no password form for UNSCRAMBLE"
type_text "jour7ney"
keys Enter
wait_for "Ready..." || fail "UNSCRAMBLE did not finish"
expect_screen "UNSCRAMBLE - files unscrambled with a password"
expect_screen "File : data.bin"
expect_no_screen "Wrong password"
keys Space
wait_for "Enter/letter Choose" || fail "not back at the menus after UNSCRAMBLE"

cmp -s "$W/data.bin" "$J_DIR/data.copy" || fail "data.bin differs from the original"
ls "$W" | grep -q 'TMP' && fail "a temporary file was left: $(ls "$W")"

keys M-x
[ "$(wait_exit)" = 0 ] || fail "exit status"
echo "PASS"
