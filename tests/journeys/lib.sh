# Helpers for journeys: run the real texmill in tmux at 80 x 25, type keys,
# read the screen. Source this file; call journey_start first.
set -euo pipefail

: "${TEXMILL_BIN:?TEXMILL_BIN must name the texmill binary}"
: "${TEXMILL_RESOURCES:?TEXMILL_RESOURCES must name the resource directory}"

J_DIR=$(mktemp -d)
J_HOME="$J_DIR/home"
mkdir -p "$J_HOME"
trap 'journey_cleanup' EXIT

# The server's socket lives in the journey's own directory, so nothing of it
# is left behind in the system's tmux directory.
tmx() { tmux -S "$J_DIR/tmux.sock" -f /dev/null "$@"; }

journey_cleanup() {
  tmx kill-server 2>/dev/null || true
  rm -rf "$J_DIR"
}

# journey_start [dir] [extra env assignments...] -- starts texmill in dir (default: $J_HOME/work),
# with the arguments in J_ARGS (none by default)
journey_start() {
  local dir=${1:-$J_HOME/work}; shift || true
  mkdir -p "$dir"
  local envs="HOME=$J_HOME TERM=xterm-256color ESCDELAY=25 TEXMILL=$TEXMILL_RESOURCES/"
  for e in "$@"; do envs="$envs $e"; done
  # The pane must outlive texmill (to read its last screen and exit status),
  # so the option is set before texmill starts.
  tmx new-session -d -x 80 -y 25 -s j "sleep 30"
  tmx set-option -g remain-on-exit on >/dev/null
  # Otherwise tmux writes "Pane is dead" over the last screen.
  tmx set-option -g remain-on-exit-format "" >/dev/null 2>&1 || true
  # tmux does not always record a dead pane's exit status when several
  # servers run at once, so the pane's shell writes it to a file.
  rm -f "$J_DIR/status"
  tmx respawn-pane -k -t j "cd '$dir' && env $envs '$TEXMILL_BIN' ${J_ARGS:-}; echo \$? > '$J_DIR/status.new' && mv '$J_DIR/status.new' '$J_DIR/status'"
}

# Sends tmux key names one by one with a short pause, so a lone Escape is not read as Alt.
keys() {
  local k
  for k in "$@"; do
    tmx send-keys -t j "$k"
    sleep 0.15
  done
}
# Types literal text.
type_text() { tmx send-keys -t j -l "$1"; sleep 0.2; }

screen() { tmx capture-pane -t j -p; }
screen_colours() { tmx capture-pane -t j -p -e; }
row() { screen | sed -n "$(( $1 + 1 ))p"; }

# wait_for "text" [seconds]: until the screen shows text.
wait_for() {
  local text=$1 limit=${2:-10} i
  for ((i = 0; i < limit * 10; i++)); do
    if screen | grep -qF -- "$text"; then return 0; fi
    sleep 0.1
  done
  echo "--- timed out waiting for: $text" >&2
  screen >&2
  return 1
}

# True once texmill has ended.
pane_dead() { [ -f "$J_DIR/status" ]; }
# wait_exit [seconds]: prints the exit status once texmill has ended.
wait_exit() {
  local limit=${1:-10} i
  for ((i = 0; i < limit * 10; i++)); do
    if pane_dead; then cat "$J_DIR/status"; return 0; fi
    sleep 0.1
  done
  echo "--- texmill did not end" >&2
  screen >&2
  return 1
}

# From the menu bar: open the file list and wait for one of its names.
open_file_list() {
  keys Right Enter
  wait_for "Select files" || fail "no selection pull-down"
  keys Enter
  wait_for "$1" || fail "the browser did not open"
}

# From the file list: back to the bar and open the subprogram pull-down
# (available once files are marked); waits for one of its labels.
open_programs() {
  keys Escape
  sleep 0.3
  keys Escape Right Enter
  wait_for "$1" || fail "no Programs pull-down"
}

fail() { echo "FAIL: $*" >&2; screen >&2; exit 1; }
expect_screen() { screen | grep -qF -- "$1" || fail "screen lacks: $1"; }
expect_no_screen() { ! screen | grep -qF -- "$1" || fail "screen shows: $1"; }
