#!/usr/bin/env bash
# An install into a DESTDIR works from any directory and its man page
# renders; the .deb holds exactly the expected files and depends on ncursesw.
set -euo pipefail
build=${TEXMILL_BUILD_DIR:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

expected="./usr/bin/texmill
./usr/share/applications/texmill.desktop
./usr/share/doc/texmill/LICENSE
./usr/share/man/man1/texmill.1
./usr/share/texmill/texmill.chl
./usr/share/texmill/texmill.de.chl
./usr/share/texmill/texmill.de.frm
./usr/share/texmill/texmill.de.fvw
./usr/share/texmill/texmill.de.hl!
./usr/share/texmill/texmill.de.hlp
./usr/share/texmill/texmill.de.mnu
./usr/share/texmill/texmill.de.msg
./usr/share/texmill/texmill.de.rvw
./usr/share/texmill/texmill.de.viw
./usr/share/texmill/texmill.frm
./usr/share/texmill/texmill.fvw
./usr/share/texmill/texmill.hl!
./usr/share/texmill/texmill.hlp
./usr/share/texmill/texmill.mnu
./usr/share/texmill/texmill.msg
./usr/share/texmill/texmill.rvw
./usr/share/texmill/texmill.scn
./usr/share/texmill/texmill.viw"

# The install: only the shipped files, also when the source tree holds a saved texmill.cfg.
DESTDIR="$work/root" cmake --install "$build" --prefix /usr >/dev/null
got=$(cd "$work/root" && find . -type f | LC_ALL=C sort)
[ "$got" = "$expected" ] || fail "installed files differ:"$'\n'"$got"

# It runs from any directory, without TEXMILL, TERM or a terminal.
mkdir "$work/elsewhere" "$work/home"
cd "$work/elsewhere"
run() { env -i PATH=/usr/bin:/bin HOME="$work/home" "$work/root/usr/bin/texmill" "$@" </dev/null; }
[ "$(run --version | head -1)" = "TexMILL ${TEXMILL_VERSION:?}" ] || fail "--version"
printf 'a\tb\n' > f.txt
[ "$(env -i HOME="$work/home" "$work/root/usr/bin/texmill" untab < f.txt)" = "a   b" ] ||
  fail "the installed copy does not find its resources"
run toupper --extension UP f.txt >/dev/null || fail "toupper over a file"
[ "$(cat f.UP)" = "A	B" ] || fail "toupper output"

# The man page renders.
man -l "$work/root/usr/share/man/man1/texmill.1" 2>&1 | grep -q "EXIT STATUS" || fail "man -l"
man -l "$work/root/usr/share/man/man1/texmill.1" 2>&1 | grep -q "TEXMILL_MOUSE" || fail "man page lacks TEXMILL_MOUSE"
head -1 "$work/root/usr/share/man/man1/texmill.1" | grep -qF "\"TexMILL $TEXMILL_VERSION\"" ||
  fail "the man page does not name version $TEXMILL_VERSION"

# The package.
cpack -G DEB -B "$work/pkg" --config "$build/CPackConfig.cmake" >/dev/null
deb=$(ls "$work"/pkg/texmill_*.deb)
listed=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | LC_ALL=C sort)
[ "$listed" = "$expected" ] || fail "the .deb lists:"$'\n'"$listed"
dpkg-deb -f "$deb" Depends | grep -q "libncursesw6" || fail "no ncursesw dependency"
echo "install_check: passed"
