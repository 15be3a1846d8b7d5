#!/usr/bin/env bash
# A directory of many files through the real program (tmux): the time from
# Enter on "Select files" to the list, "+" marking every file, and the
# selection view holding every name; the program's peak memory (VmHWM)
# after each. Not a test.
# Usage: bench/file_list_memory.sh [NAMES] [build dir]   (default 100000 names)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
count=${1:-100000}
build=$(cd "${2:-$here/build}" && pwd)
export TEXMILL_BIN="$build/texmill" TEXMILL_RESOURCES="$here/resources"
source "$here/tests/journeys/lib.sh"
W="$J_DIR/names"
mkdir -p "$W"
(cd "$W" && seq -f 'name%06g.txt' 1 "$count" | xargs touch)
last=$(printf 'name%06d.txt' "$count")

now() { date +%s.%N; }
hwm() { awk '/VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status"; }

journey_start "$W"
wait_for "Programs" > /dev/null || fail "no menu bar"
pid=$(pgrep -n -f "^$TEXMILL_BIN" || true)
before=$(hwm)
keys Right Enter
wait_for "Select files" > /dev/null || fail "no selection pull-down"
t0=$(now)
tmx send-keys -t j Enter
until screen | grep -qF "name000001.txt"; do sleep 0.02; done
t1=$(now)
listed=$(hwm)
keys +
keys End
wait_for "$last" 60 > /dev/null || fail "End did not reach the last name"
marked=$(hwm)
leave_file_list
t2=$(now)
keys Down Enter             # View selection (the pull-down stayed open)
keys End
wait_for "  $last" 60 > /dev/null || fail "the selection lacks the last name"
t3=$(now)
viewed=$(hwm)
awk -v n="$count" -v a="$t0" -v b="$t1" -v c="$t2" -v d="$t3" -v h0="$before" -v h1="$listed" \
    -v h2="$marked" -v h3="$viewed" 'BEGIN {
  printf "%d names: the list in %.2f s, the selection (every name, End on the last) in %.2f s\n", n, b - a, d - c
  printf "peak memory: at start %s MB, listed %s MB, all marked %s MB, selection shown %s MB\n", h0, h1, h2, h3 }'
keys Escape
keys M-x
