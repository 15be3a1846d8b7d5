#!/usr/bin/env bash
# Loading a large texmill.cfg: one command-line run over an empty input, so
# what is timed is start-up, most of it reading the settings file. Not part
# of make test; run by hand on a quiet machine.
#   bench/config_load.sh [SIZE_MB]     (default 200)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${TEXMILL_BIN:-$root/build/texmill}
mb=${1:-200}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# With TEXMILL set, texmill.cfg is the one beside the resources.
cp "$root"/resources/texmill.* "$dir"/
cfg="$dir/texmill.cfg"
# The saved keys at the end, behind lines of no key: every key is looked for
# through all of the file.
{
  echo "TexMILL configuration"
  (set +o pipefail; yes "COMMENT LINE THAT HOLDS NO KEY OF THE LOADER, PADDED TO SIXTY-FOUR CH" |
    head -c $((mb * 1024 * 1024)))
  echo "TAB_WIDTH=8"
} > "$cfg"
TIMEFORMAT="%R s for a ${mb} MB texmill.cfg"
for round in 1 2 3; do
  time TEXMILL="$dir/" "$bin" untab < /dev/null > /dev/null
done
