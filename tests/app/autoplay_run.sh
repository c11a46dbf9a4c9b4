#!/usr/bin/env bash
# The bot plays LEVELS levels headless from the record's level FROM (1: a
# fresh record) through every screen in its way, daily and holiday levels
# included: one line per level in order, a clean exit, and the record holds
# FROM plus the normal levels played. Each LEVEL:KIND given (clean, paint,
# bonus) must be a normal level played as that kind. From a fresh record the
# holiday collection (open from level 3) must have been played as well.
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
python3 - "$data" "$levels" "$from" "$@" <<'PY'
import re, sqlite3, sys
data, levels, start, expected = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4:]
line_form = re.compile(r"^level (\d+) \(([a-z]+), ([a-z]+)\): \d+\.\d s, \d+ strokes, \d+ cheers$")
lines = open(f"{data}/out.txt").read().splitlines()
if len(lines) != levels:
    sys.exit(f"{len(lines)} lines for {levels} levels")
normal = {}
for line in lines:
    match = line_form.match(line)
    if not match:
        sys.exit(f"not a level line: {line}")
    level, kind, mode = int(match[1]), match[2], match[3]
    if mode == "normal":
        if level != start + len(normal):
            sys.exit(f"normal level {level} where {start + len(normal)} was due")
        normal[level] = kind
for want in expected:
    level, kind = want.split(":")
    if normal.get(int(level)) != kind:
        sys.exit(f"level {level} was not played as a {kind} level ({normal.get(int(level))})")
store = dict(sqlite3.connect(f"{data}/prefs.sqlite").execute("SELECT key, value FROM kv").fetchall())
if int(store["key_player_level"]) != start + len(normal):
    sys.exit(f"the record holds level {store['key_player_level']}, not {start + len(normal)}")
if start == 1 and levels >= 10 and int(store.get("key_current_holiday", 0)) < 1:
    sys.exit("the holiday collection was not played")
PY
echo "autoplay passed"
