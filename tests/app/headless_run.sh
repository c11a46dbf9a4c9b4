#!/usr/bin/env bash
# Runs the headless game twice on one data folder, then once on a damaged
# store: every run ends cleanly and the record carries over.
set -euo pipefail
spritz=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

"$spritz" --headless --frames 120 --seed 3 --data-dir "$data" 2>"$data/first.log"
grep -q "Ran 120 frames" "$data/first.log"
test -f "$data/prefs.sqlite"
grep -q "Ran 120 frames" "$data/spritz.log" # the run's log is kept in the data folder

# The second run reads the record the first one wrote (tool 0 is unlocked on load).
"$spritz" --headless --frames 10 --data-dir "$data" 2>"$data/second.log"
grep -q "Player record: level 1, money 0, keys 0" "$data/second.log"
# The first run's log is kept beside the second's (a crashed run's log survives the restart).
grep -q "Ran 120 frames" "$data/spritz.log.1"
grep -q "Ran 10 frames" "$data/spritz.log"

# A store that is not a database is moved aside and play goes on.
printf 'this is not a database at all, just some bytes' >"$data/prefs.sqlite"
rm -f "$data/prefs.sqlite-wal" "$data/prefs.sqlite-shm"
"$spritz" --headless --frames 10 --data-dir "$data" 2>"$data/third.log"
grep -q "Ran 10 frames" "$data/third.log"
moved=$(ls "$data" | grep '^prefs.sqlite.damaged-' | head -n 1)
test -n "$moved"
grep -q "this is not a database" "$data/$moved"
echo "headless runs passed"
