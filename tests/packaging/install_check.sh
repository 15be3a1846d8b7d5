#!/usr/bin/env bash
# An install into a DESTDIR works from any directory and its man page
# renders; the .deb holds exactly the expected files, depends on what the
# binary links and is lintian-clean.
set -euo pipefail
build=${TEXMILL_BUILD_DIR:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

expected="./etc/texmill/texmill.cfg
./usr/bin/texmill
./usr/share/applications/texmill.desktop
./usr/share/bash-completion/completions/texmill
./usr/share/doc/texmill/changelog.gz
./usr/share/doc/texmill/copyright
./usr/share/locale/de/LC_MESSAGES/texmill.mo
./usr/share/man/man1/texmill.1.gz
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
man -l "$work/root/usr/share/man/man1/texmill.1.gz" 2>&1 | grep -q "EXIT STATUS" || fail "man -l"
man -l "$work/root/usr/share/man/man1/texmill.1.gz" 2>&1 | grep -q "TEXMILL_MOUSE" || fail "man page lacks TEXMILL_MOUSE"
gzip -dc "$work/root/usr/share/man/man1/texmill.1.gz" | head -1 | grep -qF "\"TexMILL $TEXMILL_VERSION\"" ||
  fail "the man page does not name version $TEXMILL_VERSION"

# The system-wide defaults are the built-in ones, as a save writes them: a
# run under them behaves as one without any texmill.cfg.
cfg="$work/root/etc/texmill/texmill.cfg"
head -1 "$cfg" | grep -q "^TexMILL setup file" || fail "the /etc texmill.cfg has no title line"
grep -q "^TAB_WIDTH=4" "$cfg" || fail "the /etc texmill.cfg is not the defaults"

# The bash completion offers every long option of --help.
completion="$work/root/usr/share/bash-completion/completions/texmill"
bash -n "$completion" || fail "the completion does not parse"
for opt in $(run --help | grep -o -- '--[a-z0-9-]*' | sort -u); do
  grep -q -- "$opt\b" "$completion" || fail "the completion lacks $opt"
done

# The package.
cpack -G DEB -B "$work/pkg" --config "$build/CPackConfig.cmake" >/dev/null
deb=$(ls "$work"/pkg/texmill_*.deb)
listed=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | LC_ALL=C sort)
[ "$listed" = "$expected" ] || fail "the .deb lists:"$'\n'"$listed"
dpkg-deb -f "$deb" Depends | grep -q "libncursesw6" || fail "no ncursesw dependency"
dpkg-deb -I "$deb" conffiles | grep -qx "/etc/texmill/texmill.cfg" || fail "the /etc file is no conffile"
# The description's lines fit; lintian, where it is installed, finds nothing.
dpkg-deb -f "$deb" Description | awk 'length > 80 { bad = 1 } END { exit bad }' ||
  fail "a description line is longer than 80 characters"
if command -v lintian >/dev/null; then
  tags=$(lintian "$deb" 2>&1 | grep -v "running with root privileges" || true)
  [ -z "$tags" ] || fail "lintian: $tags"
fi
echo "install_check: passed"
