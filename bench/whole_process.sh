#!/usr/bin/env bash
# Every subprogram of the texmill command line against the tool that does the
# same job, and cat, each as a whole process started the same way (sh -c exec,
# the same redirections, LC_ALL=C), file to file and pipe to pipe; "named"
# gives both the file by name instead (texmill's output into a directory,
# a report to a file; tr only reads standard input). The three
# run in turn, round after round; each figure is the median wall time, from
# /usr/bin/time. Prints a Markdown table: TexMILL / peer and TexMILL / cat.
#
# Usage: bench/whole_process.sh [-n ROUNDS] [-m file|pipe|named|all] [-r ROW] [INPUT [TEXMILL]]
#   ROW      only the rows whose name holds it (SCRAMBLE, FGREP, ...)
#   INPUT    default /tmp/texmill-bench/corpus.txt (bench_engines builds it)
#   TEXMILL  default build/texmill; its resources from resources/ beside it
set -u
rounds=5
modes="file pipe named"
only=
while getopts "n:m:r:" opt; do
  case $opt in
    n) rounds=$OPTARG ;;
    m) [ "$OPTARG" = all ] || modes=$OPTARG ;;
    r) only=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
here=$(cd "$(dirname "$0")/.." && pwd)
input=${1:-/tmp/texmill-bench/corpus.txt}
texmill=$(realpath "${2:-$here/build/texmill}")
[ -f "$input" ] || { echo "no input: $input (run bench_engines once, or name a file)" >&2; exit 2; }
export LC_ALL=C TEXMILL="$here/resources/" TEXMILL_PASSWORD=Pa55word
work=$(mktemp -d /tmp/texmill-whole.XXXXXX)
trap 'rm -rf "$work"' EXIT
out="$work/out"
mkdir "$work/dir"

# name | texmill arguments | peer command (reads stdin, writes stdout)
rows=(
  "UNTAB|untab|expand -t4"
  "TAB|tab|unexpand -a -t4"
  "STRIP BLANKS (trailing)|strip|sed 's/[ \\t]*\$//'"
  "TOUPPER|toupper|tr a-z A-Z"
  "TRUNCATE (80)|truncate|cut -c1-80"
  "MUTA (the -> THE)|muta the THE|sed 's/the/THE/g'"
  "FGREP (the)|fgrep the|grep -n -F the"
  "FGREP (rare string)|fgrep zqxjv|grep -F zqxjv"
  "FGREP (rare, CASEFLAG)|fgrep --set CASEFLAG=1 zqxjv|grep -i -F zqxjv"
  "PRINT|print|pr -l66"
  "SCRAMBLE|scramble|openssl enc -aes-128-ctr -K 000102030405060708090a0b0c0d0e0f -iv 0f0e0d0c0b0a09080706050403020100"
)

# The wall seconds of one run of a shell command, its output thrown away.
# (time writes "Command exited with non-zero status N" above the figure when
# the command fails, as FGREP and grep do when nothing is found: only the
# last line is the figure.)
# Every command starts with no output of an earlier one: truncating or
# replacing 200 MB left by the command before would be timed as its own.
wall() {
  rm -f "$out" "$work/dir"/*
  /usr/bin/time -f "%e" -o "$work/time" sh -c "exec $1" >/dev/null 2>&1
  tail -n 1 "$work/time"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

shape() {  # the command as the mode starts it
  case $2 in
    file) echo "$1 < '$input' > '$out'" ;;
    named) case $3 in
        texmill) case $1 in
            *\ fgrep* | *\ print*) echo "$1 '$input' > '$out'" ;;
            *) echo "$1 --output-dir '$work/dir' '$input' > '$out'" ;;
          esac ;;
        *) case $1 in  # the peer too takes the file by name where it can
            tr\ *) echo "$1 < '$input' > '$out'" ;;
            openssl\ *) echo "$1 -in '$input' -out '$out'" ;;
            *) echo "$1 '$input' > '$out'" ;;
          esac ;;
      esac ;;
    pipe) echo "cat '$input' | $1 | cat > /dev/null" ;;
  esac
}

printf '%s, %s MB, median of %s rounds, each command a whole process\n\n' "$input" \
  "$(($(stat -c %s "$input") / 1000000))" "$rounds"
printf '| subprogram | mode | texmill s | peer | peer s | cat s | texmill/peer | texmill/cat |\n'
printf '|---|---|---:|---|---:|---:|---:|---:|\n'
for row in "${rows[@]}"; do
  IFS='|' read -r name args peer <<<"$row"
  [[ $name == *"$only"* ]] || continue
  for mode in $modes; do
    t=() p=() c=()
    mine=$(shape "'$texmill' $args" "$mode" texmill)
    theirs=$(shape "$peer" "$mode" peer)
    floor=$(shape cat "$mode" peer)
    for ((i = 0; i < rounds; i++)); do
      t+=("$(wall "$mine")") p+=("$(wall "$theirs")") c+=("$(wall "$floor")")
    done
    tm=$(printf '%s\n' "${t[@]}" | median)
    pm=$(printf '%s\n' "${p[@]}" | median)
    cm=$(printf '%s\n' "${c[@]}" | median)
    awk -v n="$name" -v m="$mode" -v t="$tm" -v peer="${peer%% -K*}" -v p="$pm" -v c="$cm" 'BEGIN {
      printf "| %s | %s | %.2f | `%s` | %.2f | %.2f | %.2f | %.1f |\n", n, m, t, peer, p, c,
             (p > 0 ? t / p : 0), (c > 0 ? t / c : 0) }'
  done
done
