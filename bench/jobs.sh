#!/usr/bin/env bash
# -j on the command line: a few hundred files through UNTAB, FGREP and
# TOUPPER with -j 1 and -j N; prints the median of three runs of each and
# the ratio. Not part of make test; run it by hand on a quiet machine.
#   bench/jobs.sh [BUILD_DIR] [JOBS] [FILES]
set -euo pipefail
build=${1:-build}
jobs=${2:-4}
count=${3:-400}
bin=$(realpath "$build/texmill")
res=$(realpath "$(dirname "$0")/../resources")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# Files of about 300 KB of tabbed text each.
line=$'\tthe\tquick brown fox\tjumps over the lazy dog\t0123456789'
for ((k = 0; k < 5000; k++)); do printf '%s %d\n' "$line" "$k"; done > one.txt
mkdir in
for ((i = 0; i < count; i++)); do cp one.txt "in/f$i.txt"; done
files=(in/*.txt)

seconds() {  # seconds ARGS...: wall time of one run
  local start end
  start=$(date +%s.%N)
  env -i TEXMILL="$res/" HOME="$work" "$bin" "$@" > /dev/null
  end=$(date +%s.%N)
  echo "$end - $start" | bc
}
median() { printf '%s\n' "$@" | sort -n | sed -n 2p; }

printf '%-34s %8s %8s %7s\n' "run over $count files" "-j 1 s" "-j $jobs s" "ratio"
for run in "untab" "toupper --extension OUT" "fgrep --plain fox"; do
  read -r -a args <<< "$run"
  one=() many=()
  for _ in 1 2 3; do
    one+=("$(seconds "${args[@]}" -j 1 "${files[@]}")")
    many+=("$(seconds "${args[@]}" -j "$jobs" "${files[@]}")")
  done
  m1=$(median "${one[@]}")
  mn=$(median "${many[@]}")
  printf '%-34s %8.2f %8.2f %7.2f\n' "$run" "$m1" "$mn" "$(echo "$mn / $m1" | bc -l)"
  rm -f in/*.OUT
done
# The outputs are the same bytes.
cmp <(env -i TEXMILL="$res/" HOME="$work" "$bin" untab -j 1 "${files[@]}") \
    <(env -i TEXMILL="$res/" HOME="$work" "$bin" untab -j "$jobs" "${files[@]}") &&
  echo "the outputs of -j 1 and -j $jobs are identical"
