#!/usr/bin/env bash
# The bot plays ten levels headless through every screen in its way (the
# holiday collection's levels too, once it opens at level 3): one line per
# level in order, a clean exit, and the record holds the level after the last.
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
test "$(wc -l <"$data/out.txt")" -eq "$levels"
previous=0
while read -r line; do
    [[ "$line" =~ ^level\ ([0-9]+):\ [0-9]+\.[0-9]\ s,\ [0-9]+\ strokes,\ [0-9]+\ cheers$ ]] || {
        echo "not a level line: $line"
        exit 1
    }
    level=${BASH_REMATCH[1]}
    test "$level" -ge "$previous" || {
        echo "level $level after level $previous"
        exit 1
    }
    previous=$level
done <"$data/out.txt"
grep -q '"name":"play_level_3"' "$data/analytics.jsonl"
stored=$(python3 -c "import sqlite3,sys; print(sqlite3.connect(sys.argv[1]).execute(
    \"SELECT value FROM kv WHERE key='key_player_level'\").fetchone()[0])" "$data/prefs.sqlite")
test "$stored" -eq $((previous + 1)) || {
    echo "the record holds level $stored, not $((previous + 1))"
    exit 1
}
holiday=$(python3 -c "import sqlite3,sys; print(sqlite3.connect(sys.argv[1]).execute(
    \"SELECT value FROM kv WHERE key='key_current_holiday'\").fetchone()[0])" "$data/prefs.sqlite")
test "$holiday" -ge 1 || {
    echo "the holiday collection was not played"
    exit 1
}
echo "autoplay passed"
