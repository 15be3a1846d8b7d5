#!/usr/bin/env bash
# The runs a user waits for, through the real program in a real terminal
# (tmux, 80 x 25): from the key that starts the run to "Ready...", on the
# benchmark corpus. UNTAB replaces the file in place, FGREP 'the' reports to
# the screen, PRINT writes the report file. Beside each, the engine alone
# (bench_engines, same corpus; for UNTAB also in place, its output synced
# before it replaces the input, as the program does) and the ratio.
#
# Usage: bench/through_the_screen.sh [build dir] [rounds] [only]
#   (default build, 3 rounds, every run; `only` picks runs whose label has it)
# Not a test; it needs tmux, and the corpus is built by bench_engines.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
rounds=${2:-3}
only=${3:-}
bench_dir=${TEXMILL_BENCH_DIR:-/tmp/texmill-bench}
corpus="$bench_dir/corpus.txt"
"$build/bench/bench_engines" --dir "$bench_dir" --runs 1 "no row has this name" > /dev/null || true
[ -f "$corpus" ] || { echo "no corpus at $corpus" >&2; exit 2; }

export TEXMILL_BIN="$build/texmill" TEXMILL_RESOURCES="$here/resources"
source "$here/tests/journeys/lib.sh"
W="$J_HOME/work"
mkdir -p "$W"

now() { date +%s.%N; }

# Sends the starting key and waits for "Ready..." (the screen read every 20 ms).
timed_run() {
  local t0 t1
  t0=$(now)
  tmx send-keys -t j "$1"
  until screen | grep -qF "Ready..."; do sleep 0.02; done
  t1=$(now)
  echo "$t0 $t1" | awk '{ printf "%.2f\n", $2 - $1 }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One case: a fresh program on a fresh copy of the corpus, the file
# marked, the pull-down open; $1 the program's letter, then what to do
# before the timed key, $2 the timed key.
one_round() {
  local letter=$1 timed=$2 res=$3
  tmx kill-server 2>/dev/null || true
  rm -f "$W"/* "$J_HOME"/*.PRT
  cp "$corpus" "$W/corpus.txt"
  sync "$W/corpus.txt"  # the copy's write-back must not fall into the timed run
  TEXMILL_RESOURCES=$res journey_start "$W"
  wait_for "Programs" > /dev/null || fail "no menu bar"
  open_file_list "corpus.txt" > /dev/null
  keys +
  open_programs "UNTAB" > /dev/null
  if [ "$letter" = f ]; then
    keys f
    wait_for "Text 1" > /dev/null || fail "no FGREP form"
    type_text "the"
  fi
  timed_run "$timed"
  local pid
  pid=$(pgrep -n -f "^$TEXMILL_BIN" || true)
  [ -n "$pid" ] && awk '/VmHWM/ { print $2 }' "/proc/$pid/status" > "$J_DIR/hwm"
  keys Space
  keys M-x
}

# The engine alone, replacing its input too where the run does (UNTAB).
engine_alone() {
  local mode=()
  [ "$1" = UNTAB ] && mode=(--in-place)
  "$build/bench/bench_engines" --dir "$bench_dir" --runs 3 "${mode[@]}" "$1" | awk -v n="$1" 'index($0, n) == 1 { for (i = 1; i <= NF; i++) if ($i ~ /^[0-9.]+$/) { print $i; exit } }'
}

default_res="$here/resources"
print_res="$J_DIR/res"
mkdir -p "$print_res"
cp "$here"/resources/texmill.* "$print_res"/
rm -f "$print_res/texmill.cfg"
printf 'TexMILL setup file\r\nSCRFILPRT=2\r\nOUTPUT_FILE=C:\\BENCH.PRT\r\n' > "$print_res/texmill.cfg"

printf '%-32s %10s %10s %7s  %s\n' "run over $(( $(stat -c %s "$corpus") / 1000000 )) MB" "screen s" "engine s" "ratio" "target"
row() {
  local label=$1 letter=$2 timed=$3 res=$4 engine_name=$5 target=$6 times=() i s e
  [[ "$label" == *"$only"* ]] || return 0
  for ((i = 0; i < rounds; i++)); do times+=("$(one_round "$letter" "$timed" "$res" | tail -n 1)"); done
  s=$(printf '%s\n' "${times[@]}" | median)
  e=$(engine_alone "$engine_name")
  awk -v l="$label" -v s="$s" -v e="$e" -v t="$target" -v h="$(cat "$J_DIR/hwm" 2>/dev/null || echo 0)" 'BEGIN {
    r = s / e; printf "%-32s %10.2f %10.3f %6.1fx  <= %sx %-6s  peak %.1f MB\n", l, s, e, r, t, (r <= t ? "met" : "MISSED"), h / 1024 }'
}
row "UNTAB, in place" u u "$default_res" UNTAB 1.5
row "FGREP 'the', report to screen" f Enter "$default_res" FGREP 3
row "PRINT, report file" p p "$print_res" PRINT 3
