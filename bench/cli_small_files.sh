#!/usr/bin/env bash
# The command line over many small files, as whole processes: UNTAB over N
# fresh files of 4 KB with tabs in every writing mode (-i, -b, --output-dir,
# --extension) against `sed -i` over the same fresh files. Each round makes
# the files afresh (and syncs them, so their write-back stays out of the
# timing) before every command; the commands take turns within a round.
# Prints the median wall time and user+sys of each, and texmill/sed.
#
# Usage: bench/cli_small_files.sh [build dir] [files] [rounds]
#   (default build, 600 files, 9 rounds)
# Not a test. texmill syncs each output before it replaces a file; sed -i
# does not, so the comparison is with a peer that promises less.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
files=${2:-600}
rounds=${3:-9}
bin="$build/texmill"
export TEXMILL="$here/resources/"

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

source "$here/bench/small_files_lib.sh"
sample="$dir/sample.txt"
small_sample "$sample"
# Each command gets its files in a folder of its own, and the old folders go
# only at the end: deleting hundreds of files just before a timed run leaves
# their inodes free but "recently deleted", which ext4 without a journal
# skips one by one at every file created once a second has passed, so the
# cost would be the benchmark's own and fall on whichever command runs longer.
fresh_files() {  # fresh_files TAG
  W="$dir/work-$1"
  small_files "$W" "$sample" "$files"
  mkdir "$W/out"
}

names=(sed "in-place" backup output-dir extension)
run_one() {
  case $1 in
    sed) sed -i 's/\t/    /g' f*.txt ;;
    in-place) "$bin" untab -i f*.txt > /dev/null ;;
    backup) "$bin" untab -b f*.txt > /dev/null ;;
    output-dir) "$bin" untab --output-dir out f*.txt > /dev/null ;;
    extension) "$bin" untab --extension UNT f*.txt > /dev/null ;;
  esac
}

# One timed command in a fresh folder: "wall user+sys".
timed() {  # timed NAME TAG
  fresh_files "$2"
  (cd "$W" && /usr/bin/time -f "%e %U %S" -o "$dir/time" bash -c "$(declare -f run_one); bin='$bin'; run_one $1")
  tail -n 1 "$dir/time" | awk '{ printf "%s %.2f\n", $1, $2 + $3 }'  # below a failed command's status line
}

declare -A wall cpu
for ((r = 0; r < rounds; r++)); do
  for name in "${names[@]}"; do
    read -r w c < <(timed "$name" "$r-$name")
    wall[$name]+="$w "
    cpu[$name]+="$c "
  done
done

median() { tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
sw=$(median <<< "${wall[sed]}")
sc=$(median <<< "${cpu[sed]}")
echo "$files files of 4 KB, UNTAB against sed -i, whole processes, median of $rounds interleaved rounds"
printf '%-12s %8s %8s %8s\n' "" "wall s" "user+sys" "x sed"
for name in "${names[@]}"; do
  w=$(median <<< "${wall[$name]}")
  c=$(median <<< "${cpu[$name]}")
  awk -v n="$name" -v w="$w" -v c="$c" -v s="$sw" 'BEGIN { printf "%-12s %8.2f %8.2f %7.2fx\n", n, w, c, (s > 0 ? w / s : 0) }'
done
