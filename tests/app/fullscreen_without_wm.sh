#!/usr/bin/env bash
# Full screen asked for (F11) on an X server with no window manager: nobody
# grants it, the window keeps its size, and the game keeps drawing a picture
# of the window's size (SDL alone would report the desktop's size and the
# game would draw a desktop-sized frame into the small window).
#   fullscreen_without_wm.sh SPRITZ
set -euo pipefail
spritz=$1
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (tools/setup.sh --tests installs it)" >&2; exit 1; }
done
scratch=$(mktemp -d)
xvfb=
game=
cleanup() {
  [[ -n "$game" ]] && kill "$game" 2>/dev/null || true
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

# A display number of its own, picked by the server.
exec 5>"$scratch/display"
Xvfb -displayfd 5 -screen 0 1920x2400x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do
  [[ -s "$scratch/display" ]] && break
  sleep 0.1
done
export DISPLAY=":$(head -n1 "$scratch/display")"

SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$spritz" --data-dir "$scratch" --window 540x960 --frames 420 \
  --screenshot "$scratch/after.png@400" >"$scratch/run.log" 2>&1 &
game=$!
window=
for _ in $(seq 100); do
  window=$(xdotool search --class spritz 2>/dev/null | head -n1 || true)
  [[ -n "$window" ]] && break
  sleep 0.1
done
[[ -n "$window" ]] || { echo "no game window"; cat "$scratch/run.log"; exit 1; } >&2
sleep 1
xdotool windowfocus --sync "$window" key F11
wait "$game" || { cat "$scratch/run.log" >&2; exit 1; }
game=

bytes=$(od -An -tu1 -j16 -N8 "$scratch/after.png" | tr -s ' ')
read -r w1 w2 w3 w4 h1 h2 h3 h4 <<<"$bytes"
size="$(((w1 << 24) | (w2 << 16) | (w3 << 8) | w4))x$(((h1 << 24) | (h2 << 16) | (h3 << 8) | h4))"
[[ "$size" == 540x960 ]] || { echo "after F11 the picture is $size in a 540x960 window" >&2; exit 1; }
echo "full screen without a window manager keeps the picture the window's size"
