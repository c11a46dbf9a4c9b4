#!/usr/bin/env bash
# The window opens at the size remembered in the data folder, --window wins
# over it, a damaged file opens at 540x960 with a warning, and a malformed
# --window is refused with a message and a failing exit.
#   window_size.sh SPRITZ
set -euo pipefail
spritz=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

opens_at() { # expected-size [options...]
  local expected=$1
  shift
  "$spritz" --data-dir "$data" --frames 2 "$@" 2>"$data/run.log" || { cat "$data/run.log" >&2; exit 1; }
  grep -q "Window $expected with" "$data/run.log" || { echo "expected a $expected window:" >&2; cat "$data/run.log" >&2; exit 1; }
}

opens_at 540x960
echo 800x600 >"$data/window.txt"
opens_at 800x600
opens_at 640x480 --window 640x480
grep -qx 800x600 "$data/window.txt" || { echo "a --window run without a resize overwrote the remembered size" >&2; exit 1; }
echo 'not a size' >"$data/window.txt"
opens_at 540x960
grep -q "remembered window size" "$data/run.log" || { echo "a damaged size was not reported" >&2; exit 1; }

for bad in 540 0x0 540x960x2 wide 100000x100; do
  if "$spritz" --headless --frames 1 --data-dir "$data" --window "$bad" 2>"$data/bad.log"; then
    echo "--window $bad was accepted" >&2
    exit 1
  fi
  grep -q -- "--window wants WIDTHxHEIGHT" "$data/bad.log" || { cat "$data/bad.log" >&2; exit 1; }
done
echo "window sizes ok"
