# Sourced by the benchmarks over many small files.

# small_sample FILE: 4 KB of lines with tabs.
small_sample() {
  awk 'BEGIN { while (n < 4096) { l = sprintf("%d\tword\tanother word\t%d\n", NR++, n); printf "%s", l; n += length(l) } }' |
    head -c 4096 > "$1"
}

# small_files DIR SAMPLE N: DIR afresh with N copies of SAMPLE (f0000.txt
# on), synced so that their write-back stays out of the timed run.
small_files() {
  rm -rf "$1"; mkdir -p "$1"
  local i
  for ((i = 0; i < $3; i++)); do cp "$2" "$(printf '%s/f%04d.txt' "$1" "$i")"; done
  sync -f "$1"
}
