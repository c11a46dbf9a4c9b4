#!/usr/bin/env bash
# Started late on Christmas Eve by --clock, the bot plays thirty levels: the
# holiday collection from level 3 and the first daily collection from level
# 9, whose reward is claimed; the store holds both collections as finished.
set -euo pipefail
spritz=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

"$spritz" --headless --seed 1 --autoplay 30 --clock "2026-12-24 23:50:00" --data-dir "$data" \
    >"$data/out.txt" 2>"$data/err.txt" || {
    cat "$data/out.txt"
    tail -n 30 "$data/err.txt"
    exit 1
}
grep -q '"name":"play_daily_0_1"' "$data/analytics.jsonl" || {
    echo "no daily level was played"
    exit 1
}
read -r daily holiday pending < <(python3 -c "import sqlite3,sys
db = sqlite3.connect(sys.argv[1])
value = lambda key: (db.execute('SELECT value FROM kv WHERE key=?', (key,)).fetchone() or [0])[0]
print(value('key_current_daily'), value('key_current_holiday'), value('key_daily_reward_pending'))" "$data/prefs.sqlite")
test "$daily" -ge 1 && test "$holiday" -ge 1 && test "$pending" -eq 0 || {
    echo "daily $daily, holiday $holiday, reward owed $pending"
    exit 1
}
# One collection a calendar day: the first on Christmas Eve, a second only
# once the run's own clock has crossed midnight; the next waits for the end
# of the day of the last one.
next_time=$(python3 -c "import sqlite3,sys
print(sqlite3.connect(sys.argv[1]).execute(\"SELECT value FROM kv WHERE key='key_next_time_daily'\").fetchone()[0])" \
    "$data/prefs.sqlite")
test "$next_time" = "2026-12-$((23 + daily)) 23:59:59" || {
    echo "after $daily daily collections the next waits for $next_time, not the end of that day"
    exit 1
}
echo "timed collections passed"
