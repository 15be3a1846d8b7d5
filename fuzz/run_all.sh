#!/usr/bin/env bash
# Runs every fuzzer of a fuzz build for a number of seconds each, several at
# once, from the stored corpus plus what earlier runs found. Prints one line
# per harness (executions, result) and fails when any of them found a crash.
# usage: fuzz/run_all.sh BUILD_DIR SECONDS [PARALLEL]
set -uo pipefail
build=$(mkdir -p "$1" && cd "$1" && pwd) seconds=$2 parallel=${3:-4}
src=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$build/corpus" "$build/crashes" "$build/logs"

run_one() {
  local name=$1 build=$2 seconds=$3 src=$4
  mkdir -p "$build/corpus/$name" "$build/scratch/$name"
  # Leaks count too: a reader that loses memory on some input is a finding.
  # A harness's scratch files stay in the build, beside a crash they show,
  # never in the machine's temporary folder.
  TMPDIR="$build/scratch/$name" nice "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/crashes/$name-" \
    "$build/corpus/$name" "$src/corpus/$name" >"$build/logs/$name.log" 2>&1
  local rc=$?
  local execs
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/logs/$name.log" | tail -1)
  if [ $rc -eq 0 ]; then
    printf '%-14s %12s executions  ok\n' "$name" "${execs:-?}"
  else
    printf '%-14s %12s executions  FAILED (see %s)\n' "$name" "${execs:-?}" "$build/logs/$name.log"
  fi
  return $rc
}
export -f run_one

names=()
for f in "$build"/fuzz/fuzz_*; do
  [ -x "$f" ] && names+=("${f##*/fuzz_}")
done
[ ${#names[@]} -gt 0 ] || { echo "no fuzzers in $build/fuzz" >&2; exit 1; }

if printf '%s\n' "${names[@]}" |
   xargs -P "$parallel" -I{} bash -c 'run_one "$@"' _ {} "$build" "$seconds" "$src"; then
  echo "fuzz: ${#names[@]} harnesses, no crash"
else
  echo "fuzz: crash found. Keep the case: copy it from $build/crashes/ into fuzz/corpus/<harness>/," >&2
  echo "then fix the program until make test passes (the replay runs it)." >&2
  exit 1
fi
