#!/usr/bin/env python3
"""Kills the game again and again on one data folder and checks the record after every kill.

    kill_test.py SPRITZ [--kills N] [--seed S]      (SPRITZ_KILLS=N also sets the count)

Each trial starts `spritz --headless --autoplay ... --data-dir D` on the folder the last trial left and kills
it with SIGKILL: at a random moment, or soon after a paying moment. The game logs a line after each committed
change of a balance ("ledger: #id key +amount = balance (reason)"); each such line is a chance to kill, the
better chance the more the moment pays (MOMENT_WEIGHTS), within a random few milliseconds. After each kill:

- SQLite's integrity check passes;
- the level never goes back;
- every ledger line the game printed is in the store as printed (nothing earned is lost);
- each balance is the sum of its ledger entries, moves only for a named reason and as that reason may
  (RULES), and keys stay within 0..3;
- the next start reads the record as the store holds it, and a last run plays on to the end.
"""

import argparse
import os
import random
import re
import select
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

# How much a kill right after each paying moment is worth, by the reason the ledger names. A new paying
# moment is added here by its name; a reason not listed counts DEFAULT_WEIGHT.
MOMENT_WEIGHTS = {
    "coin": 1.0,
    "key": 1.5,
    "chest": 4.0,
    "gift": 4.0,
    "upgrade": 4.0,
    "shop": 4.0,
    "daily": 4.0,
    "collection": 4.0,
}
DEFAULT_WEIGHT = 2.0
KILL_CHANCE_PER_WEIGHT = 0.12  # the chance a moment of weight 1 ends the trial
KILL_DELAY_SECONDS = 0.02  # at most this long after the moment's line
TRIAL_SECONDS = (0.05, 2.5)  # a trial not ended by a moment is killed at a random time in this range
LEVELS_PER_TRIAL = 200  # the bot would play on much longer than any trial lasts

# How each paying moment may move a balance; a change of another kind needs only a named reason.
RULES = {
    ("key_money", "coin"): lambda amount: amount > 0 and amount % 5 == 0,  # coins of 5 landing
    ("key_key", "key"): lambda amount: amount in (0, 1),  # a key found (none over 3)
    ("key_key", "chest"): lambda amount: amount <= 0,  # the chest takes the keys
    ("key_money", "shop"): lambda amount: amount < 0 and amount % 100 == 50,  # a tool bought: 250, 350, ...
    ("key_money", "gift"): lambda amount: amount == 100,  # the gift's money, credited at the reveal
}
LEDGER_LINE = re.compile(r"ledger: #(\d+) (\S+) ([+-]\d+) = (-?\d+) \((\S+)\)")
RECORD_LINE = re.compile(r"Player record: level (-?\d+), money (-?\d+), keys (-?\d+)")
MAX_KEYS = 3


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def game(spritz, data, seed, levels, stdout=subprocess.DEVNULL):
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    return subprocess.Popen(
        [spritz, "--headless", "--autoplay", str(levels), "--seed", str(seed), "--data-dir", data],
        stdout=stdout, stderr=subprocess.PIPE, env=env)


def run_trial(spritz, data, seed, rng):
    """Runs the game until the kill; returns (ledger lines seen, record line, the moment killed at or None)."""
    child = game(spritz, data, seed, LEVELS_PER_TRIAL)
    deadline = time.monotonic() + rng.uniform(*TRIAL_SECONDS)
    seen, record, moment, kill_at, pending = [], None, None, None, b""
    fd = child.stderr.fileno()
    while True:
        now = time.monotonic()
        end = min(deadline, kill_at) if kill_at else deadline
        if now >= end:
            break
        ready, _, _ = select.select([fd], [], [], end - now)
        if not ready:
            continue
        chunk = os.read(fd, 65536)
        if not chunk:
            break  # the game ended by itself (it should not within a trial)
        pending += chunk
        *lines, pending = pending.split(b"\n")
        for raw in lines:
            line = raw.decode(errors="replace")
            if record is None and (found := RECORD_LINE.search(line)):
                record = tuple(int(v) for v in found.groups())
            found = LEDGER_LINE.search(line)
            if not found:
                continue
            entry = (int(found[1]), found[2], int(found[3]), int(found[4]), found[5])
            seen.append(entry)
            weight = MOMENT_WEIGHTS.get(entry[4], DEFAULT_WEIGHT)
            if kill_at is None and rng.random() < weight * KILL_CHANCE_PER_WEIGHT:
                moment, kill_at = entry[4], time.monotonic() + rng.uniform(0.0, KILL_DELAY_SECONDS)
    child.send_signal(signal.SIGKILL)
    child.wait()
    # Lines already written before the kill still count: the game printed them.
    rest = pending + child.stderr.read()
    for raw in rest.split(b"\n"):
        if found := LEDGER_LINE.search(raw.decode(errors="replace")):
            seen.append((int(found[1]), found[2], int(found[3]), int(found[4]), found[5]))
    child.stderr.close()
    check(child.returncode == -signal.SIGKILL, f"the game ended by itself ({child.returncode}) within a trial")
    return seen, record, moment


def read_store(data):
    path = os.path.join(data, "prefs.sqlite")
    if not os.path.exists(path):
        return {}, []  # killed before the store was first opened: nothing is kept yet
    db = sqlite3.connect(path)
    try:
        check(db.execute("PRAGMA integrity_check").fetchone()[0] == "ok", "integrity check failed")
        values = dict(db.execute("SELECT key, value FROM kv"))
        ledger = db.execute("SELECT id, key, amount, balance, reason FROM ledger ORDER BY id").fetchall()
    finally:
        db.close()
    return values, ledger


def check_record(values, ledger, seen, last_level):
    level = values.get("key_player_level", 1)
    check(isinstance(level, int) and level >= last_level, f"the level went back from {last_level} to {level}")
    stored = {entry[0]: entry for entry in ledger}
    for entry in seen:
        check(stored.get(entry[0]) == entry, f"printed {entry} but the store holds {stored.get(entry[0])}")
    ids = [entry[0] for entry in ledger]
    check(ids == list(range(ids[0], ids[0] + len(ids))) if ids else True, "the ledger has a gap")
    last = {}
    for entry_id, key, amount, balance, reason in ledger:
        check(reason != "unnamed", f"ledger #{entry_id} changes {key} for no named reason")
        rule = RULES.get((key, reason))
        check(rule is None or rule(amount), f"ledger #{entry_id}: {reason} moved {key} by {amount}")
        if key in last:
            check(last[key] + amount == balance, f"ledger #{entry_id}: {last[key]} {amount:+} is not {balance}")
        if key == "key_key":
            check(0 <= balance <= MAX_KEYS, f"ledger #{entry_id}: {balance} keys")
        last[key] = balance
    for key, balance in last.items():
        check(values.get(key) == balance, f"{key} is {values.get(key)} but its ledger ends at {balance}")
    return level


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("spritz")
    parser.add_argument("--kills", type=int, default=int(os.environ.get("SPRITZ_KILLS", "20")))
    parser.add_argument("--seed", type=int, default=int(os.environ.get("SPRITZ_KILL_SEED", "1")))
    args = parser.parse_args()
    rng = random.Random(args.seed)
    moments, printed, level = {}, 0, 1
    expected_record = None
    started = time.monotonic()
    with tempfile.TemporaryDirectory() as data:
        try:
            for trial in range(args.kills):
                seen, record, moment = run_trial(args.spritz, data, args.seed + trial, rng)
                if expected_record is not None and record is not None:
                    check(record == expected_record,
                          f"trial {trial}: the game started from {record}, the store held {expected_record}")
                values, ledger = read_store(data)
                check(values or not seen, f"trial {trial}: the game printed {len(seen)} changes but kept no store")
                level = check_record(values, ledger, seen, level)
                # Money a killed run still owed (a chest box, a collection) is paid as the record loads.
                money = values.get("key_money", 0) + values.get("key_money_owed", 0)
                expected_record = (level, money, min(values.get("key_key", 0), MAX_KEYS))
                moments[moment or "random time"] = moments.get(moment or "random time", 0) + 1
                printed += len(seen)
            # After every kill the game still plays on to the end of a run.
            child = game(args.spritz, data, args.seed, 3, stdout=subprocess.PIPE)
            out, errors = child.communicate(timeout=300)
            check(child.returncode == 0, f"the run after the kills failed: {errors.decode()[-2000:]}")
            values, ledger = read_store(data)
            final_level = check_record(values, ledger, [], level)
            # Three levels won (daily and holiday ones count too, without moving the normal level).
            won = [line for line in out.decode().splitlines() if line.startswith("level ")]
            check(len(won) == 3 and final_level >= level,
                  f"the last run did not play on (level {level} to {final_level}, {len(won)} levels won)")
        except Failure as failure:
            kept = tempfile.mkdtemp(prefix="spritz-kill-")
            os.system(f"cp -a '{data}'/. '{kept}'")
            print(f"FAILED: {failure} (the data folder is kept in {kept})")
            return 1
    print(f"{args.kills} kills in {time.monotonic() - started:.0f} s, level 1 to {final_level}, "
          f"{printed} ledger lines printed, every one of them stored as printed")
    print("killed at: " + ", ".join(f"{name} {count}" for name, count in sorted(moments.items())))
    return 0


if __name__ == "__main__":
    sys.exit(main())
