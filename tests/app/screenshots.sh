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

shoot() { # name frame extra-options...
  local name=$1 frame=$2
  shift 2
  local data="$scratch/data-$name"
  mkdir -p "$data"
  "$spritz" --seed 5 --data-dir "$data" --frames $((frame + 1)) "$@" \
    --script "$here/scripts/level1_$name.txt" --screenshot "$out/level1_$name.png@$frame" 2>"$scratch/$name.log" ||
    { cat "$scratch/$name.log" >&2; exit 1; }
  test -s "$out/level1_$name.png"
}

shoot start 40
shoot spraying 240
shoot complete 150 --developer
shoot result 360 --developer
echo "screenshots saved in $out"
