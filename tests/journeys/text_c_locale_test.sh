#!/usr/bin/env bash
# Under LANG=C the terminal is not sent UTF-8: the frames go out as the
# terminal's line drawing (VT100 alternate characters, switched on with SO
# in tmux's capture), any other character the locale lacks as a plain
# stand-in, so every byte sent is ASCII.
source "$(dirname "$0")/lib.sh"

W="$J_HOME/work"
mkdir -p "$W"
touch "$W/a.txt" "$W/日本語.txt" "$W/$(printf 'cafe\xcc\x81.txt')" "$W/quarterly_report_2023_q1.txt"

# The screen as the terminal draws it: SO/SI (kept across cells and rows)
# select the line drawing, whose letters become the box characters here.
drawn() {
  screen_colours | perl -CO -ne '
    BEGIN { %box = (q => "\x{2500}", x => "\x{2502}", l => "\x{250C}", k => "\x{2510}",
                    m => "\x{2514}", j => "\x{2518}", t => "\x{251C}", u => "\x{2524}",
                    v => "\x{2534}", w => "\x{252C}", n => "\x{253C}", a => "\x{2592}"); $acs = 0 }
    s/\e\[[0-9;]*m//g;
    for my $c (split //) {
      if ($c eq "\x0e") { $acs = 1 } elsif ($c eq "\x0f") { $acs = 0 }
      else { print $acs && exists $box{$c} ? $box{$c} : $c }
    }'
}

journey_start "$W" LC_ALL=C LANG=C
wait_for "Programs" || fail "no menu bar"
open_file_list "a.txt"
settle
d=$(drawn)
grep -qF "│  a.txt           │" <<<"$d" || fail "the list frame is not line drawing: $d"
grep -qF "│  ??????.txt      │" <<<"$d" || fail "a wide name is not two stand-ins a character"
grep -qF "│  cafe.txt        │" <<<"$d" || fail "a combining mark is not dropped"
grep -qF "│  quarterly_repor>│" <<<"$d" || fail "the cut mark has no stand-in"
grep -qF "┌─────────┌" <<<"$d" || fail "the pull-down's top line"
# Nothing but ASCII reaches the terminal.
[ "$(screen_colours | LC_ALL=C grep -c '[^[:print:][:cntrl:]]')" = 0 ] || fail "bytes beyond ASCII were sent"

leave_file_list
keys M-x
[ "$(wait_exit)" = 0 ] || fail "exit status"
echo "PASS"
