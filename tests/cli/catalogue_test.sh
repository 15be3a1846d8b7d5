#!/usr/bin/env bash
# Every text of the command line marked for translation (tr, N_) is in the
# template po/texmill.pot and in every catalogue po/<ll>.po, each one
# translated and compiling cleanly.
set -eu
src=${TEXMILL_SOURCE_DIR:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
xgettext --from-code=UTF-8 -k -ktr -kN_ --language=C++ --package-name=texmill --no-location \
  --sort-output -o "$work/now.pot" "$src"/cli/*.cpp
# The template holds exactly what the sources mark.
msgcmp --use-untranslated "$src/po/texmill.pot" "$work/now.pot" || { echo "FAIL: po/texmill.pot lacks texts; regenerate it"; exit 1; }
msgcmp --use-untranslated "$work/now.pot" "$src/po/texmill.pot" || { echo "FAIL: po/texmill.pot holds texts no source marks"; exit 1; }
for po in "$src"/po/*.po; do
  msgcmp "$po" "$work/now.pot" || { echo "FAIL: $po lacks texts"; exit 1; }
  stats=$(msgfmt --check --statistics -o /dev/null "$po" 2>&1)
  case "$stats" in
    *untranslated*|*fuzzy*) echo "FAIL: $po: $stats"; exit 1 ;;
  esac
  echo "ok   $po: $stats"
done
