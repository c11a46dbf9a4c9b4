#!/usr/bin/env bash
# --frame-log writes a header and one line per windowed frame: the frame, its
# milliseconds, draw calls, textures sent, their bytes and the popup on top.
# The first frame sends the level's textures; the play screen is named.
#   frame_log.sh SPRITZ
set -euo pipefail
spritz=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

"$spritz" --data-dir "$data" --frames 6 --window 540x960 --frame-log "$data/frames.txt" 2>"$data/run.log" ||
  { cat "$data/run.log" >&2; exit 1; }
head -1 "$data/frames.txt" | grep -qx "frame ms draw_calls uploads uploaded_bytes screen" ||
  { echo "no header:" >&2; cat "$data/frames.txt" >&2; exit 1; }
awk 'NR > 1 {
       if (NF != 6 || $1 != NR - 2 || $2 <= 0 || $3 <= 0) { print "bad line " NR ": " $0; bad = 1 }
       sent += $4
     }
     END {
       if (NR != 7) { print NR - 1 " frames logged, 6 ran"; bad = 1 }
       if (sent == 0) { print "no texture was ever sent"; bad = 1 }
       exit bad
     }' "$data/frames.txt" >&2
grep -q " PopupIngame$" "$data/frames.txt" || { echo "the play screen is not named:" >&2; cat "$data/frames.txt" >&2; exit 1; }
echo "frame log passed"
