#!/usr/bin/env bash
# On a real terminal: "/m" still starts the screen program; --version and a
# usage error answer at once and end, without waiting for a key.
source "$(dirname "$0")/lib.sh"

J_ARGS=/m journey_start
wait_for "Programs" || fail "/m did not start the screen program"
keys M-x
status=$(wait_exit) || fail "Alt-X did not end the program"
[ "$status" = 0 ] || fail "exit status $status"

tmx kill-server 2>/dev/null || true
J_ARGS=--version journey_start
status=$(wait_exit) || fail "--version waited"
[ "$status" = 0 ] || fail "--version exit status $status"
expect_screen "TexMILL ${TEXMILL_VERSION:?}"
expect_no_screen "Programs"

tmx kill-server 2>/dev/null || true
J_ARGS=frobnicate journey_start
status=$(wait_exit) || fail "a usage error waited"
[ "$status" = 2 ] || fail "usage error exit status $status"
expect_screen "Try 'texmill --help' for more information."
echo "spine_arguments: passed"
