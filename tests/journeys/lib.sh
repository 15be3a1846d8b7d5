# Helpers for journeys: run the real texmill in tmux at 80 x 25 (J_COLS x
# J_ROWS when set), type keys, click, read the screen. Source this file; call
# journey_start first.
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
  # A UTF-8 locale unless the journey names another (the locale decides what
  # the terminal is sent); an empty LC_ALL counts as unset.
  local envs="HOME=$J_HOME TERM=xterm-256color ESCDELAY=25 LANGUAGE= LC_MESSAGES= LC_ALL= LANG=C.UTF-8 TEXMILL=$TEXMILL_RESOURCES/"
  for e in "$@"; do envs="$envs $e"; done
  # The pane must outlive texmill (to read its last screen and exit status),
  # so the option is set before texmill starts.
  tmx new-session -d -x "${J_COLS:-80}" -y "${J_ROWS:-25}" -s j "sleep 30"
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

# The mouse as an xterm reports it in SGR mode (1006): ESC [ < button ; x ; y
# and M for a press, m for a release, x and y counted from 1. tmux hands the
# bytes to texmill as they are. Cells are the terminal's, counted from 0.
mouse_report() { tmx send-keys -t j -l $'\e'"[<$1;$(($3 + 1));$(($2 + 1))$4"; }
# click row col [button]: a press and its release (button 0 left, 2 right).
click() {
  mouse_report "${3:-0}" "$1" "$2" M
  mouse_report "${3:-0}" "$1" "$2" m
  sleep 0.2
}
# Two clicks in one burst, as they come over a slow connection.
double_click() {
  local r=$'\e'"[<0;$(($2 + 1));$(($1 + 1))"
  tmx send-keys -t j -l "${r}M${r}m${r}M${r}m"
  sleep 0.2
}
# wheel row col up|down: one notch (buttons 64 and 65; no release).
wheel() { mouse_report "$([ "$3" = up ] && echo 64 || echo 65)" "$1" "$2" M; sleep 0.2; }
# x10_click row col: the same in the older X10 form (ESC [ M and three bytes
# of 32 + button, x, y), which ncurses uses where the terminal description
# names no SGR reports (TERM=screen, tmux-256color).
x10_click() {
  tmx send-keys -t j -H 1b 5b 4d 20 "$(printf '%x' $(($2 + 33)))" "$(printf '%x' $(($1 + 33)))"
  tmx send-keys -t j -H 1b 5b 4d 23 "$(printf '%x' $(($2 + 33)))" "$(printf '%x' $(($1 + 33)))"
  sleep 0.2
}
# The pane's mouse mode as tmux sees it: 1 while texmill asks for SGR reports.
mouse_sgr_mode() { tmx display-message -p -t j '#{mouse_sgr_flag}'; }

screen() { tmx capture-pane -t j -p; }
# The screen with lines the terminal wrapped joined again (a long path).
screen_joined() { tmx capture-pane -t j -p -J; }
screen_colours() { tmx capture-pane -t j -p -e; }
row() { screen | sed -n "$(( $1 + 1 ))p"; }
# row_lacks row "text": true while that row does not show text.
row_lacks() { ! row "$1" | grep -qF -- "$2"; }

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

# wait_gone "text" [seconds]: until the screen no longer shows text.
wait_gone() {
  local text=$1 limit=${2:-10} i
  for ((i = 0; i < limit * 10; i++)); do
    if ! screen | grep -qF -- "$text"; then return 0; fi
    sleep 0.1
  done
  echo "--- timed out waiting for the screen to lose: $text" >&2
  screen >&2
  return 1
}

# settle [seconds]: until the screen has stayed the same for 0.3 s, so what
# the keys sent so far asked for has been drawn (for checks that something
# did not happen, where no new text can be waited for). The clock in the
# menu bar is left out: it changes on its own.
settle() {
  local limit=${1:-10} i same=0 last now
  last=$(screen | sed '1s/[0-9][0-9]:[0-9][0-9]:[0-9][0-9] *$//')
  for ((i = 0; i < limit * 10; i++)); do
    sleep 0.1
    now=$(screen | sed '1s/[0-9][0-9]:[0-9][0-9]:[0-9][0-9] *$//')
    if [ "$now" = "$last" ]; then
      same=$((same + 1))
      [ $same -ge 3 ] && return 0
    else
      same=0
      last=$now
    fi
  done
  return 0
}

# wait_until [seconds] -- command...: until the command succeeds.
wait_until() {
  local limit=10 i
  if [ "$1" != -- ]; then limit=$1; shift; fi
  shift
  for ((i = 0; i < limit * 10; i++)); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  echo "--- timed out waiting for: $*" >&2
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

# Esc in the file list: until the menus' status line is back.
leave_file_list() {
  keys Escape
  wait_for "Enter/letter Choose" || fail "the file list did not close"
}

# From the file list: back to the bar and open the subprogram pull-down
# (available once files are marked); waits for one of its labels.
open_programs() {
  leave_file_list
  keys Escape Right Enter
  wait_for "$1" || fail "no Programs pull-down"
}

fail() { echo "FAIL: $*" >&2; screen >&2; exit 1; }
expect_screen() { screen | grep -qF -- "$1" || fail "screen lacks: $1"; }
expect_no_screen() { ! screen | grep -qF -- "$1" || fail "screen shows: $1"; }
