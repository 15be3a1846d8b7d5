#!/usr/bin/env bash
# The viewer on one large file through the real program (tmux): the time
# from F3 to the first screen, the program's peak memory (VmHWM), and End
# reaching the last line. Not a test.
# Usage: bench/viewer_memory.sh FILE [build dir]   (FILE's last line is looked for after End)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
file=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
build=$(cd "${2:-$here/build}" && pwd)
export TEXMILL_BIN="$build/texmill" TEXMILL_RESOURCES="$here/resources"
source "$here/tests/journeys/lib.sh"
W=$(dirname "$file")
name=$(basename "$file")
last=$(tail -n 1 "$file")

journey_start "$W"
wait_for "Programs" > /dev/null || fail "no menu bar"
open_file_list "$name" > /dev/null
row_of=$(screen | grep -n -F "$name" | head -1 | cut -d: -f1)
for ((i = 3; i < row_of; i++)); do keys Down; done
pid=$(pgrep -n -f "^$TEXMILL_BIN" || true)
t0=$(date +%s.%N)
tmx send-keys -t j F3
until screen | grep -qF "File name: $name"; do sleep 0.02; done
t1=$(date +%s.%N)
keys End
wait_for "$last" 60 > /dev/null || fail "End did not reach the last line"
hwm=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status")
awk -v a="$t0" -v b="$t1" -v h="$hwm" -v f="$name" -v s="$(stat -c %s "$file")" 'BEGIN {
  printf "%s, %.0f MB: F3 to the first screen %.2f s, peak memory %.1f MB, End shows the last line\n", f, s / 1e6, b - a, h / 1024 }'
keys Escape
keys M-x
