#!/usr/bin/env bash
# The viewer on one large file through the real program (tmux): the time
# from F3 to the first screen; End pressed the moment the first screen
# stands (it waits for the rest of the index, which is read in the
# background from the first screen on): the time from End, and from F3, to
# the last line; End pressed after the file has been on show for a second
# (as a user would): the time from End to the last line; and the program's
# peak memory (VmHWM). Times are wall times polled every 10 ms through tmux,
# so each is at least that. Not a test.
# Usage: bench/viewer_memory.sh FILE [build dir] [rounds]
#   (FILE's last line is looked for after End: make it one that shows once)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
file=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
build=$(cd "${2:-$here/build}" && pwd)
rounds=${3:-3}
export TEXMILL_BIN="$build/texmill" TEXMILL_RESOURCES="$here/resources"
source "$here/tests/journeys/lib.sh"
W=$(dirname "$file")
name=$(basename "$file")
last=$(tail -n 1 "$file")

now() { date +%s.%N; }
until_shown() { until screen | grep -qF -- "$1"; do sleep 0.01; done; }
secs() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", b - a }'; }

journey_start "$W"
wait_for "Programs" > /dev/null || fail "no menu bar"
open_file_list "$name" > /dev/null
row_of=$(screen | grep -n -F "$name" | head -1 | cut -d: -f1)
for ((i = 3; i < row_of; i++)); do keys Down; done
pid=$(pgrep -n -f "^$TEXMILL_BIN" || true)
size=$(stat -c %s "$file")
for ((r = 1; r <= rounds; r++)); do
  t0=$(now)
  tmx send-keys -t j F3
  until_shown "File name: $name"
  t1=$(now)
  tmx send-keys -t j End
  until_shown "$last"
  t2=$(now)
  keys Escape
  wait_for "F3 View" > /dev/null || fail "the viewer did not close"
  tmx send-keys -t j F3
  until_shown "File name: $name"
  sleep 1
  t3=$(now)
  tmx send-keys -t j End
  until_shown "$last"
  t4=$(now)
  keys Escape
  wait_for "F3 View" > /dev/null || fail "the viewer did not close"
  printf '%s, %.0f MB, round %d: F3 to the first screen %s s; End at once: %s s to the last line (F3 to it %s s); End after a second: %s s\n' \
    "$name" "$(awk -v s="$size" 'BEGIN { print s / 1e6 }')" "$r" "$(secs "$t0" "$t1")" "$(secs "$t1" "$t2")" \
    "$(secs "$t0" "$t2")" "$(secs "$t3" "$t4")"
done
hwm=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status")
awk -v h="$hwm" 'BEGIN { printf "peak memory %.1f MB\n", h / 1024 }'
keys M-x
