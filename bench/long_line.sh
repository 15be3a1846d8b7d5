#!/usr/bin/env bash
# A file that is one line of 200 MB, through every line subprogram of the
# command line: wall seconds and the peak memory of the process, from
# /usr/bin/time. A line too long to hold is streamed, so the peak stays at a
# few megabytes whatever the line's length.
#
# Usage: bench/long_line.sh [MB [TEXMILL]]
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
mb=${1:-200}
texmill=$(realpath "${2:-$here/build/texmill}")
export LC_ALL=C TEXMILL="$here/resources/"
work=$(mktemp -d /tmp/texmill-long.XXXXXX)
trap 'rm -rf "$work"' EXIT
# Words, blanks and tabs, one newline at the very end.
head -c $((mb * 1000 * 1000)) < <(yes 'some words	and  blanks ' | tr -d '\n') > "$work/line.txt"
echo >> "$work/line.txt"
printf '%s MB in one line\n\n| subprogram | s | peak MB |\n|---|---:|---:|\n' "$mb"
mkdir "$work/out"
for args in untab tab "strip --both" toupper "truncate --length 80" "muta words WORDS" \
            "fgrep blanks" print; do
  case $args in
    fgrep* | print) where= ;;
    *) where="--output-dir '$work/out'" ;;
  esac
  /usr/bin/time -f "%e %M" -o "$work/time" \
    sh -c "exec '$texmill' $args $where '$work/line.txt' > /dev/null 2>&1"
  read -r s kb < <(tail -n 1 "$work/time")  # below a failed command's status line
  awk -v a="$args" -v s="$s" -v kb="$kb" 'BEGIN { printf "| %s | %.2f | %.1f |\n", a, s, kb / 1024 }'
done
