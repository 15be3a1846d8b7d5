#!/bin/sh
# The packages of the named groups of tools/packages.txt that are missing:
# as root they are installed through apt-get; otherwise the one apt-get line
# to run is printed and the status is 1.
set -eu
list="$(dirname "$0")/packages.txt"
missing=""
for group in "$@"; do
  pkgs=$(awk -v g="$group" '$1 == g { for (i = 2; i <= NF; i++) print $i }' "$list")
  if [ -z "$pkgs" ]; then
    echo "need_packages: no group '$group' in $list" >&2
    exit 2
  fi
  for pkg in $pkgs; do
    dpkg-query -W -f='${Status}\n' "$pkg" 2>/dev/null | grep -q '^install ok installed$' ||
      missing="$missing $pkg"
  done
done
[ -z "$missing" ] && exit 0
if ! command -v apt-get >/dev/null 2>&1; then
  echo "missing packages:$missing (no apt-get here: install them by hand)" >&2
  exit 1
fi
if [ "$(id -u)" -eq 0 ]; then
  echo "installing:$missing" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  # shellcheck disable=SC2086
  apt-get install -y -qq $missing
else
  echo "missing packages; run:" >&2
  echo "  sudo apt-get install$missing" >&2
  exit 1
fi
