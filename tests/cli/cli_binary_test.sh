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

check "version in a pipe" "TexMILL ${TEXMILL_VERSION:?}" "$(run --version | head -1)"
check "help exit" 0 "$(run --help >/dev/null; echo $?)"
printf 'a\tb\n' > f.txt
check "filter" "a   b" "$(env -i TEXMILL="$res/" HOME="$work" "$bin" untab < f.txt)"
check "filter as expand -t4" "$(expand -t4 f.txt | od -c)" \
  "$(env -i TEXMILL="$res/" HOME="$work" "$bin" untab < f.txt | od -c)"
# A write error on standard output is said with its cause (coreutils'
# close_stdout), also after --help: a file size limit of 0 makes every write fail.
full=$( (trap '' XFSZ; ulimit -f 0; run --help 2>&1 > limited.txt; echo "rc=$?") )
check "help into a file that cannot grow" "texmill: write error: File too large rc=1" "$(echo $full)"
full=$( (trap '' XFSZ; ulimit -f 0
         env -i TEXMILL="$res/" HOME="$work" "$bin" untab < f.txt 2>&1 > limited.txt; echo "rc=$?") )
check "filter into a file that cannot grow" "rc=1" "$(echo "$full" | tail -1)"
rm -f limited.txt
# Without a terminal the screen program says so as every message begins.
check "no terminal" "texmill: the screen program needs a terminal to run in" \
  "$(setsid -w env -i TEXMILL="$res/" HOME="$work" "$bin" </dev/null 2>&1 >/dev/null)"
check "no terminal, in German" "texmill: das Bildschirmprogramm braucht ein Terminal, in dem es läuft" \
  "$(setsid -w env -i TEXMILL="$res/" HOME="$work" LANG=de_DE.UTF-8 "$bin" </dev/null 2>&1 >/dev/null)"
check "a path is no monochrome switch" "texmill: unknown subprogram '/media/usb/x'" \
  "$(run /media/usb/x 2>&1 | head -1)"
check "usage status" 2 "$(run frobnicate 2>/dev/null; echo $?)"
check "usage on stderr only" "" "$(run frobnicate 2>/dev/null)"
check "usage text" "Try 'texmill --help' for more information." "$(run frobnicate 2>&1 >/dev/null | tail -1)"
# In German from the locale variables (gettext's catalogue beside the program),
# also where the system has no de_DE locale; C keeps English.
de() { env -i PATH=/usr/bin:/bin TEXMILL="$res/" HOME="$work" "$@" "$bin" --bogus </dev/null 2>&1 >/dev/null; }
run_de() { env -i PATH=/usr/bin:/bin TEXMILL="$res/" HOME="$work" LANG=de_DE.UTF-8 "$bin" "$@" </dev/null; }
check "German usage error" "texmill: unbekannte Option '--bogus'" "$(de LANG=de_DE.UTF-8 | head -1)"
check "LANGUAGE first" "texmill: unbekannte Option '--bogus'" "$(de LANGUAGE=fr:de LANG=C.UTF-8 | head -1)"
check "C stays English" "texmill: unknown option '--bogus'" "$(de LANG=C LANGUAGE=de | head -1)"
check "German help" "Aufruf: texmill [/m]" "$(env -i PATH=/usr/bin:/bin LANG=de_DE.UTF-8 "$bin" --help | head -1 | cut -c1-20)"
# An option error and an engine's failure detail in German too: the engines
# keep their English, the command line translates the detail as it prints it.
check "German ambiguous option" "texmill: Option '--he' ist mehrdeutig; Möglichkeiten: '--help' '--header'" \
  "$(run_de --he 2>&1 >/dev/null | head -1)"
printf 'ab\n\032rest\n' > cut.txt
cut_err=$(run_de toupper -i cut.txt 2>&1 >/dev/null)
check "German engine failure" "cut.txt: nach der Dateiende-Marke (Strg-Z) folgt noch Text; bleibt, wie sie war)" \
  "${cut_err#* (}"
check "German failure keeps the file" "$(printf 'ab\n\032rest\n' | od -c)" "$(od -c < cut.txt)"
rm -f cut.txt
mkdir empty
check "German resource hint" "texmill: $work/empty/texmill.msg lässt sich nicht lesen (in dem Ordner, den TEXMILL nennt)" \
  "$(env -i PATH=/usr/bin:/bin TEXMILL="$work/empty/" HOME="$work" LANG=de_DE.UTF-8 "$bin" untab f.txt 2>&1 >/dev/null)"
rmdir empty
check "failed file status" 1 "$(run toupper --extension UP missing f.txt >/dev/null 2>&1; echo $?)"
check "other file still done" "A	B" "$(cat f.UP)"
check "report on stdout" "File : f.txt" "$(run toupper --extension UP f.txt | sed -n 3p)"
check "no password without a terminal" 2 "$(run scramble f.txt 2>/dev/null; echo $?)"
check "input untouched" "a	b" "$(cat f.txt)"
check "no temporary files left" "f.UP f.txt" "$(echo $(ls))"
# Standard input is the file named as the report: refused before it is emptied.
cp f.txt g.txt
check "report is standard input" 2 \
  "$(env -i TEXMILL="$res/" HOME="$work" "$bin" fgrep a --report g.txt < g.txt 2>/dev/null; echo $?)"
check "standard input kept" "a	b" "$(cat g.txt)"
rm g.txt

# Nothing of a run goes to TMPDIR: not after a normal run, a failed one, a
# reader that stops early (SIGPIPE) or a kill, not for a scrambled filter.
mkdir "$work/tmp"
trun() { env -i TMPDIR="$work/tmp" TEXMILL="$res/" HOME="$work" TEXMILL_PASSWORD=k3y "$bin" "$@"; }
seq 1 1500000 | sed 's/^/\t/' > big.txt
first=$(trun untab < big.txt | head -1)
check "filter into head" "    1" "$first"
cp big.txt big.keep
check "FILE into head" "    1" "$(run untab big.txt | head -1)"
check "FILE into head leaves it" "same" "$(cmp -s big.txt big.keep && echo same)"
trun untab < big.txt > /dev/null
trun fgrep x missing.txt > /dev/null 2>&1 < /dev/null
trun scramble < f.txt > /dev/null
trun toupper big.txt missing.txt > /dev/null 2>&1
tenv=(env -i TMPDIR="$work/tmp" TEXMILL="$res/" HOME="$work" TEXMILL_PASSWORD=k3y "$bin")
yes plaintext | "${tenv[@]}" scramble > /dev/null &
scrambler=$!
yes | "${tenv[@]}" untab > /dev/null &
untabber=$!
sleep 0.2
kill -TERM $scrambler $untabber 2>/dev/null
wait $scrambler $untabber 2>/dev/null
check "TMPDIR empty after normal, failed and killed runs" "" "$(ls -A "$work/tmp")"

# Killed in the middle of many files in place, while outputs wait for their
# syncs: no temporary is left and every file is whole, the old text or the new.
mkdir many
for i in $(seq 1 1500); do printf 'a\tb %d\n' "$i" > "many/f$i.txt"; done
(cd many && exec env -i TEXMILL="$res/" HOME="$work" "$bin" untab -i f*.txt > /dev/null 2>&1) &
untabber=$!
# Until the run is under way: some file already replaced.
for _ in $(seq 1 500); do grep -lq '   ' many/f*.txt 2>/dev/null && break; sleep 0.01; done
kill -TERM $untabber 2>/dev/null
wait $untabber 2>/dev/null
check "killed among many files: no temporary" "" "$(ls many | grep -v '^f[0-9]*\.txt$')"
whole=0
for i in $(seq 1 1500); do
  case "$(cat "many/f$i.txt")" in "a	b $i" | "a   b $i") whole=$((whole + 1)) ;; esac
done
check "killed among many files: every file whole" 1500 "$whole"
rm -rf many

# Filters stream: an endless input into head ends at once, and a line comes
# out when it comes in (the writer keeps the pipe open meanwhile).
check "endless input into head" "Y
Y" "$(yes | timeout 20 env -i TEXMILL="$res/" HOME="$work" "$bin" toupper | head -2)"
mkfifo feed
exec 3<>feed
env -i TEXMILL="$res/" HOME="$work" "$bin" fgrep --plain ERROR < feed > matches.txt 3>&- &
grepper=$!
printf 'ok\nERROR disk\n' >&3
for _ in $(seq 100); do [ -s matches.txt ] && break; sleep 0.1; done
check "a match is written while its input goes on" "(standard input):2:ERROR disk" "$(cat matches.txt)"
exec 3>&-
wait $grepper
check "fgrep filter status" 0 "$?"
# PRINT's pages and SCRAMBLE's bytes come out while their input goes on too.
for sub in print scramble; do
  exec 3<>feed
  env -i TEXMILL="$res/" HOME="$work" TEXMILL_PASSWORD=k3y "$bin" $sub < feed > streamed.txt 3>&- &
  streamer=$!
  printf 'first line, more than the signature holds\n' >&3
  seen="first line\|TexMILL SCRAMBLE"  # PRINT's line, or SCRAMBLE's signature
  for _ in $(seq 100); do grep -q "$seen" streamed.txt && break; sleep 0.1; done
  check "$sub: the first line is handed on while the input goes on" 1 "$(grep -c "$seen" streamed.txt)"
  exec 3>&-
  wait $streamer
done
rm -f streamed.txt
# A FIFO named as FILE is read the same way.
( printf 'a\tb\n' > feed ) &
check "FIFO as FILE" "a   b" "$(run untab feed)"
wait
rm -f feed matches.txt

# Progress shows on standard error only where it is a terminal: a run of two
# files, the second a FIFO whose writer comes late, under a pseudo-terminal.
if command -v script >/dev/null; then
  mkfifo feed
  printf 'a\n' > a.txt
  ( sleep 1; printf 'b\n' > feed ) &
  script -qec "env -i TEXMILL='$res/' HOME='$work' '$bin' toupper a.txt feed > upper.txt" /dev/null \
    > typescript.txt
  wait
  check "progress on a terminal" "1" "$(tr '\r' '\n' < typescript.txt | grep -ac 'texmill: 2 of 2 files')"
  check "the data is not in it" "A
B" "$(cat upper.txt)"
  check "no progress elsewhere" "" "$( (sleep 1; printf 'b\n' > feed) & run toupper a.txt feed 2>&1 >/dev/null; wait)"
  rm -f feed a.txt upper.txt typescript.txt
fi

cp big.txt big.keep
run untab --in-place big.txt | head -c 10 > /dev/null
check "in place into head: input kept or replaced whole" "ok" \
  "$( { cmp -s big.txt big.keep || [ "$(head -1 big.txt)" = "    1" ]; } && echo ok)"
check "no temporary output left" "" "$(ls | grep -F 'TMP')"
rm -f big.txt big.keep

# The password typed at a terminal is not echoed.
if command -v tmux >/dev/null; then
  sock="$work/tmux.sock"
  printf 'plain text\n' > p.txt
  tmux -S "$sock" -f /dev/null new-session -d -x 80 -y 25 \
    "env -i TEXMILL='$res/' HOME='$work' '$bin' scramble --extension SCR p.txt; echo rc=\$?; sleep 30"
  for _ in $(seq 50); do tmux -S "$sock" capture-pane -p | grep -q "Password:" && break; sleep 0.1; done
  tmux -S "$sock" send-keys "hidden1" Enter
  for _ in $(seq 50); do tmux -S "$sock" capture-pane -p | grep -q "rc=" && break; sleep 0.1; done
  pane=$(tmux -S "$sock" capture-pane -p)
  tmux -S "$sock" kill-server 2>/dev/null || true
  check "terminal password run" "rc=0" "$(echo "$pane" | grep -o 'rc=[0-9]*')"
  check "password not echoed" "" "$(echo "$pane" | grep hidden1)"
  check "scrambled with it" "plain text" "$(env -i TEXMILL="$res/" HOME="$work" TEXMILL_PASSWORD=hidden1 "$bin" unscramble < p.SCR)"
fi
[ "$fails" -eq 0 ]
