#!/usr/bin/env bash
# The art and contact sheets are written where asked, from the content given,
# and a sheet that cannot be written ends the run with a failure.
set -euo pipefail
spritz=$1
content=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"$spritz" --art-sheet "$out/art.png" --content-dir "$content"
test -s "$out/art.png"
if "$spritz" --art-sheet /no/such/folder/art.png --content-dir "$content"; then
  echo "an art sheet that cannot be written reported success" >&2
  exit 1
fi
"$spritz" --contact-sheet "$out/levels.png" --content-dir "$content"
test -s "$out/levels.png"
echo "review sheets passed"
