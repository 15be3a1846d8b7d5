#!/usr/bin/env bash
# The catalogues of the command line and of what the screen program says
# before its screen compile cleanly and hold no fuzzy entry. A
# text marked for translation (tr, N_) that po/texmill.pot or a catalogue
# lacks is listed: it shows in English until the catalogue is brought up to
# date (msgmerge), as with any gettext program.
set -eu
src=${TEXMILL_SOURCE_DIR:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
xgettext --from-code=UTF-8 -k -ktr -kN_ --language=C++ --package-name=texmill --no-location \
  --sort-output -o "$work/now.pot" "$src"/cli/*.cpp "$src"/platform/*.cpp "$src"/shell/*.cpp
msgcmp --use-untranslated "$src/po/texmill.pot" "$work/now.pot" >/dev/null 2>&1 ||
  echo "note: po/texmill.pot lags the sources; regenerate it (README, Languages)"
for po in "$src"/po/*.po; do
  stats=$(msgfmt --check --statistics -o /dev/null "$po" 2>&1) || { echo "FAIL: $po: $stats"; exit 1; }
  case "$stats" in
    *fuzzy*) echo "FAIL: $po: $stats"; exit 1 ;;
  esac
  msgcmp "$po" "$work/now.pot" >/dev/null 2>&1 || echo "note: $po lacks texts the sources mark"
  echo "ok   $po: $stats"
done
