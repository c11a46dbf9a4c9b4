#!/usr/bin/env bash
# The bot plays the first ten levels headless through every screen in its
# way: one line per level, a clean exit, and the record holds level 11.
set -euo pipefail
spritz=$1
levels=${2:-10}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

"$spritz" --headless --seed 5 --autoplay "$levels" --data-dir "$data" >"$data/out.txt" 2>"$data/err.txt" || {
    cat "$data/out.txt"
    tail -n 30 "$data/err.txt"
    exit 1
}
cat "$data/out.txt"
for level in $(seq 1 "$levels"); do
    grep -Eq "^level $level \([a-z]+, [a-z]+\): [0-9]+\.[0-9] s, [0-9]+ strokes, [0-9]+ cheers$" "$data/out.txt" || {
        echo "no line for level $level"
        exit 1
    }
done
test "$(wc -l <"$data/out.txt")" -eq "$levels"
stored=$(python3 -c "import sqlite3,sys; print(sqlite3.connect(sys.argv[1]).execute(
    \"SELECT value FROM kv WHERE key='key_player_level'\").fetchone()[0])" "$data/prefs.sqlite")
test "$stored" -eq $((levels + 1)) || {
    echo "the record holds level $stored, not $((levels + 1))"
    exit 1
}
echo "autoplay passed"
