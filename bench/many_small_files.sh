#!/usr/bin/env bash
# Many small files: UNTAB in place over N files of 4 KB, through the real
# program in a real terminal (tmux, 80 x 25, from the key that starts the run
# to "Ready...") and through the command line (`texmill untab -i`). The
# screen waits 50 ms after each file's full bar; that wait is taken off
# before the two are compared.
#
# Usage: bench/many_small_files.sh [build dir] [files] [rounds]
#   (default build, 600 files, 3 rounds)
# Not a test; it needs tmux.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
files=${2:-600}
rounds=${3:-3}

export TEXMILL_BIN="$build/texmill" TEXMILL_RESOURCES="$here/resources"
source "$here/tests/journeys/lib.sh"
W="$J_HOME/work"
mkdir -p "$W"

now() { date +%s.%N; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

source "$here/bench/small_files_lib.sh"
sample="$J_DIR/sample.txt"
small_sample "$sample"
fresh_files() { small_files "$W" "$sample" "$files"; }

screen_round() {
  tmx kill-server 2>/dev/null || true
  fresh_files
  journey_start "$W"
  wait_for "Programs" > /dev/null || fail "no menu bar"
  open_file_list "f0000.txt" > /dev/null
  keys +
  open_programs "UNTAB" > /dev/null
  local t0 t1
  t0=$(now)
  tmx send-keys -t j u
  until screen | grep -qF "Ready..."; do sleep 0.02; done
  t1=$(now)
  keys Space
  keys M-x
  echo "$t0 $t1" | awk '{ printf "%.3f\n", $2 - $1 }'
}

cli_round() {
  fresh_files
  local t0 t1
  t0=$(now)
  (cd "$W" && TEXMILL="$TEXMILL_RESOURCES/" "$TEXMILL_BIN" untab -i f*.txt)
  t1=$(now)
  echo "$t0 $t1" | awk '{ printf "%.3f\n", $2 - $1 }'
}

s=() c=()
for ((r = 0; r < rounds; r++)); do
  s+=("$(screen_round | tail -n 1)")
  c+=("$(cli_round | tail -n 1)")
done
sm=$(printf '%s\n' "${s[@]}" | median)
cm=$(printf '%s\n' "${c[@]}" | median)
awk -v s="$sm" -v c="$cm" -v n="$files" 'BEGIN {
  w = n * 0.050; rest = s - w
  printf "%d files of 4 KB, UNTAB in place, median of rounds\n", n
  printf "screen            %8.2f s  (%.2f ms a file)\n", s, s * 1000 / n
  printf "  beside the waits %7.2f s  (%.2f ms a file)\n", rest, rest * 1000 / n
  printf "command line      %8.2f s  (%.2f ms a file)\n", c, c * 1000 / n
  printf "ratio             %8.1fx  <= 2x %s\n", rest / c, (rest / c <= 2 ? "met" : "MISSED") }'
