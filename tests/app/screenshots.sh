#!/usr/bin/env bash
# Takes the four pictures of level 1's road (start, spraying, completion,
# result popup) with the scripts next to this file, each on a fresh player
# record, and checks that each run saved its picture.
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

shoot() { # name frame script
  local name=$1 frame=$2 script=$3
  local data="$scratch/data-$name"
  mkdir -p "$data"
  "$spritz" --seed 5 --data-dir "$data" --frames $((frame + 1)) \
    --script "$here/scripts/$script" --screenshot "$out/level1_$name.png@$frame" 2>"$scratch/$name.log" ||
    { cat "$scratch/$name.log" >&2; exit 1; }
  test -s "$out/level1_$name.png"
}

shoot start 40 level1_start.txt
shoot spraying 240 level1_spraying.txt
# level1_play.txt is the bot's whole level 1, recorded with
#   spritz --headless --seed 5 --autoplay 1 --record-input level1_play.txt
# it finishes the level at frame 754 and taps Next at frame 1019.
shoot complete 790 level1_play.txt
shoot result 1018 level1_play.txt
echo "screenshots saved in $out"
