#!/usr/bin/env bash
# The bot plays LEVELS levels headless from the record's level FROM (1: a
# fresh record) through every screen in its way: one line per level, a clean
# exit, and the record holds level FROM + LEVELS. Each KIND given as
# LEVEL:KIND (clean, paint, bonus) must be the kind its line names.
#   autoplay_run.sh SPRITZ [LEVELS] [FROM] [LEVEL:KIND ...]
set -euo pipefail
spritz=$1
levels=${2:-10}
from=${3:-1}
shift $(($# < 3 ? $# : 3))
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

if [[ "$from" -gt 1 ]]; then
    python3 -c "import sqlite3,sys; db=sqlite3.connect(sys.argv[1])
db.execute('CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID')
db.execute(\"INSERT INTO kv VALUES ('key_player_level', ?)\", (int(sys.argv[2]),)); db.commit()" \
        "$data/prefs.sqlite" "$from"
fi
"$spritz" --headless --seed 5 --autoplay "$levels" --data-dir "$data" >"$data/out.txt" 2>"$data/err.txt" || {
    cat "$data/out.txt"
    tail -n 30 "$data/err.txt"
    exit 1
}
cat "$data/out.txt"
for level in $(seq "$from" $((from + levels - 1))); do
    grep -Eq "^level $level \([a-z]+, [a-z]+\): [0-9]+\.[0-9] s, [0-9]+ strokes, [0-9]+ cheers$" "$data/out.txt" || {
        echo "no line for level $level"
        exit 1
    }
done
for expected in "$@"; do
    grep -q "^level ${expected%%:*} (${expected#*:}, " "$data/out.txt" || {
        echo "level ${expected%%:*} was not played as a ${expected#*:} level"
        exit 1
    }
done
test "$(wc -l <"$data/out.txt")" -eq "$levels"
stored=$(python3 -c "import sqlite3,sys; print(sqlite3.connect(sys.argv[1]).execute(
    \"SELECT value FROM kv WHERE key='key_player_level'\").fetchone()[0])" "$data/prefs.sqlite")
test "$stored" -eq $((from + levels)) || {
    echo "the record holds level $stored, not $((from + levels))"
    exit 1
}
echo "autoplay passed"
