#!/usr/bin/env bash
# Builds and runs every test: the developer build, then the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the Debian package
# (tools/package_check.sh), then a short run of every fuzz target
# (SPRITZ_FUZZ_SECONDS each, 20 by default; 0 skips them).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh

jobs=$(nproc)
for preset in dev asan; do
  echo "== $preset build =="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset tests =="
  ctest --preset "$preset" -j "$jobs"
done

# The Debian package, made from the developer build: built, installed, played, removed.
tools/package_check.sh dev

fuzz_seconds=${SPRITZ_FUZZ_SECONDS:-20}
if [ "$fuzz_seconds" -gt 0 ]; then
  echo "== fuzz build =="
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$jobs"
  echo "== fuzz runs (${fuzz_seconds} s each) =="
  # One process per target, one after the other: sized for a 2-core machine.
  # New inputs go to a scratch corpus in the build tree, never to the sources.
  while read -r name; do
    [ -n "$name" ] || continue
    work=build/fuzz/fuzz/$name
    mkdir -p "$work/corpus"
    dict=()
    [ -f "fuzz/$name/fuzz.dict" ] && dict=(-dict="fuzz/$name/fuzz.dict")
    if ! build/fuzz/bin/fuzz_"$name" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 "${dict[@]}" -artifact_prefix="$work/" "$work/corpus" "$work/seeds" \
      >"$work/run.log" 2>&1; then
      tail -n 40 "$work/run.log"
      echo "fuzz_$name failed; the input that did it is in $work/ (crash-*, timeout-*, oom-*)"
      exit 1
    fi
    echo "fuzz_$name: $(grep -m1 -o 'Done [0-9]* runs in [0-9]* second(s)' "$work/run.log")"
  done <build/fuzz/fuzz/targets.txt
fi
