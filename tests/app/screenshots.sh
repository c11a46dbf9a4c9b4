#!/usr/bin/env bash
# Takes the four pictures of level 1's road (start, spraying, completion,
# result popup) with the scripts next to this file, each on a fresh player
# record, and checks that each run saved its picture; then the start at four
# more window shapes (--window), each picture as large as its window.
#   screenshots.sh SPRITZ [OUT_DIR]   (OUT_DIR kept for a look; default: a temporary one)
set -euo pipefail
spritz=$1
here=$(cd "$(dirname "$0")" && pwd)
out=${2:-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if [[ -z "$out" ]]; then
  out="$scratch/out"
fi
mkdir -p "$out"

shoot() { # name frame script [options...]
  local name=$1 frame=$2 script=$3
  shift 3
  local data="$scratch/data-$name"
  mkdir -p "$data"
  "$spritz" --seed 5 --data-dir "$data" --frames $((frame + 1)) "$@" \
    --script "$here/scripts/$script" --screenshot "$out/level1_$name.png@$frame" 2>"$scratch/$name.log" ||
    { cat "$scratch/$name.log" >&2; exit 1; }
  test -s "$out/level1_$name.png"
}

png_size() { # file: WIDTHxHEIGHT from the PNG header
  local bytes
  bytes=$(od -An -tu1 -j16 -N8 "$1" | tr -s ' ')
  read -r w1 w2 w3 w4 h1 h2 h3 h4 <<<"$bytes"
  echo "$(((w1 << 24) | (w2 << 16) | (w3 << 8) | w4))x$(((h1 << 24) | (h2 << 16) | (h3 << 8) | h4))"
}

shoot start 40 level1_start.txt
shoot spraying 240 level1_spraying.txt
# level1_play.txt is the bot's whole level 1, recorded with
#   spritz --headless --seed 5 --autoplay 1 --record-input level1_play.txt
# it finishes the level at frame 754 and taps Next at frame 1019.
shoot complete 790 level1_play.txt
shoot result 1018 level1_play.txt
for size in 1080x2400 1536x2048 2048x1536 1920x1080; do
  shoot "start_$size" 40 level1_start.txt --window "$size"
  taken=$(png_size "$out/level1_start_$size.png")
  [[ "$taken" == "$size" ]] || { echo "the $size window's picture is $taken" >&2; exit 1; }
done
echo "screenshots saved in $out"
