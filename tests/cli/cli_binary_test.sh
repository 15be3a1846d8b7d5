#!/usr/bin/env bash
# The real binary on the command line: no terminal, no TERM, pipes; the exit
# statuses and the streams a script relies on.
set -u
bin=${TEXMILL_BIN:?}
res=${TEXMILL_RESOURCES:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
fails=0
check() {  # check NAME EXPECTED ACTUAL
  if [ "$2" == "$3" ]; then echo "ok   $1"; else echo "FAIL $1: expected [$2], got [$3]"; fails=$((fails + 1)); fi
}
# A clean environment: no TERM, no HOME config, nothing on the terminal.
run() { env -i PATH=/usr/bin:/bin TEXMILL="$res/" HOME="$work" "$bin" "$@" </dev/null; }

check "version in a pipe" "TexMILL 2.07" "$(run --version | head -1)"
check "help exit" 0 "$(run --help >/dev/null; echo $?)"
printf 'a\tb\n' > f.txt
check "filter" "a   b" "$(env -i TEXMILL="$res/" HOME="$work" "$bin" untab < f.txt)"
check "filter as expand -t4" "$(expand -t4 f.txt | od -c)" \
  "$(env -i TEXMILL="$res/" HOME="$work" "$bin" untab < f.txt | od -c)"
check "usage status" 2 "$(run frobnicate 2>/dev/null; echo $?)"
check "usage on stderr only" "" "$(run frobnicate 2>/dev/null)"
check "usage text" "Try 'texmill --help' for more information." "$(run frobnicate 2>&1 >/dev/null | tail -1)"
check "failed file status" 1 "$(run toupper --extension UP missing f.txt >/dev/null 2>&1; echo $?)"
check "other file still done" "A	B" "$(cat f.UP)"
check "report on stdout" "File : f.txt" "$(run toupper --extension UP f.txt | sed -n 3p)"
check "no password without a terminal" 2 "$(run scramble f.txt 2>/dev/null; echo $?)"
check "input untouched" "a	b" "$(cat f.txt)"
check "no temporary files left" "f.UP f.txt" "$(echo $(ls))"
[ "$fails" -eq 0 ]
