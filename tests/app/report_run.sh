#!/usr/bin/env bash
# The bot's balancing report: a row per level played and the picture beside
# it; --report without the bot is refused.
set -euo pipefail
spritz=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

"$spritz" --headless --seed 5 --autoplay 3 --data-dir "$data" --report "$data/run.csv" >"$data/out.txt" 2>"$data/err.txt" || {
    tail -n 30 "$data/err.txt"
    exit 1
}
head -n 1 "$data/run.csv" | grep -q "^run,level,mode,seconds,strokes,cheers,money_earned,money_spent,money,"
test "$(wc -l <"$data/run.csv")" -eq 4
for level in 1 2 3; do
    grep -Eq "^$level,$level,(normal|colour),[0-9]+\.[0-9],[0-9]+,[0-9]+,[0-9]+,[0-9]+,[0-9]+,[0-9]+,[0-9]+,[0-9]+,[0-9]+,[a-z ]*,1$" \
        "$data/run.csv" || { echo "no row for level $level:"; cat "$data/run.csv"; exit 1; }
done
grep -q "</svg>" "$data/run.svg"
if "$spritz" --headless --frames 1 --report "$data/alone.csv" 2>"$data/alone.txt"; then
    echo "--report without --autoplay was accepted"
    exit 1
fi
grep -q "needs --autoplay" "$data/alone.txt"
echo "report passed"
