#!/usr/bin/env bash
# Builds and runs every test: the developer build, then the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the players' release
# build exactly as tools/play.sh builds it and the README's play command on it
# (headless), then the players' Debian package made from that release build
# (tools/package_check.sh), then a short run of every fuzz target
# (SPRITZ_FUZZ_SECONDS in all, 60 by default, shared among the targets; 0
# skips them). SPRITZ_FUZZ_RUNS=N runs each target N times instead (the long
# form: 10000000). After the package, the browser build (tools/web.sh --test:
# the node suites and the headless Chromium test); SPRITZ_WEB=0 skips it.
# Any warning fails: the developer presets make them errors, the browser build
# does so through SPRITZ_WERROR, and the release build's log is checked.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh --tests

jobs=$(nproc)
export SPRITZ_WERROR=ON
# Each stage's header says when it began, so the log shows what each one costs.
stage() {
  printf '== %s (at %d:%02d) ==\n' "$1" $((SECONDS / 60)) $((SECONDS % 60))
}
for preset in dev asan; do
  stage "$preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  stage "$preset tests"
  ctest --preset "$preset" -j "$jobs"
done

# The players' build, by the script tools/play.sh builds with (warnings are
# not errors there, so a newer compiler still builds the game): here a warning
# in its log fails.
stage "release build"
release_log=build/release-build.log
tools/release_build.sh 2>&1 | tee "$release_log"
if grep -E "warning:|CMake Warning" "$release_log"; then
  echo "the release build warns (above); the developer presets make these errors"
  exit 1
fi
# The README's first command, headless, on that build: it must not rebuild
# anything. Its player record goes to a scratch user data folder, not to the
# one of whoever runs the tests.
stage "play command"
play_log=build/release-play.log
rm -rf build/release-play-data
XDG_DATA_HOME=$PWD/build/release-play-data tools/play.sh --headless --autoplay 3 2>&1 | tee "$play_log"
grep -q "^ninja: no work to do\.$" "$play_log" || {
  echo "tools/play.sh rebuilt what the release build had built"
  exit 1
}
[[ "$(grep -Ec "^level [0-9]+( \([a-z]+, [a-z]+\))?: " "$play_log")" -eq 3 ]] || {
  echo "tools/play.sh --autoplay 3 did not play three levels"
  exit 1
}

# The players' Debian packages (xz), made from the release build: built, installed, played, removed.
stage "package"
tools/package_check.sh release

if [ "${SPRITZ_WEB:-1}" = "0" ]; then
  stage "web stage skipped (SPRITZ_WEB=0)"
else
  stage "web"
  # The same code as the page players get, built at -O1: on two cores that
  # is two minutes less than -O2, and the suites and the browser test see
  # the same program logic.
  SPRITZ_WEB_OPT=${SPRITZ_WEB_OPT:-1} tools/web.sh --test
fi

fuzz_seconds=${SPRITZ_FUZZ_SECONDS:-60}
fuzz_runs=${SPRITZ_FUZZ_RUNS:-0}
if [ "$fuzz_seconds" -gt 0 ] || [ "$fuzz_runs" -gt 0 ]; then
  stage "fuzz build"
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$jobs"
  # The budget is shared: more targets, a shorter run each (at least 5 s).
  targets=$(grep -c . build/fuzz/fuzz/targets.txt)
  each=$((fuzz_seconds / targets > 5 ? fuzz_seconds / targets : 5))
  limit=(-max_total_time="$each")
  [ "$fuzz_runs" -gt 0 ] && limit=(-runs="$fuzz_runs")
  stage "fuzz runs (${limit[*]} each)"
  # One process per target, one after the other: sized for a 2-core machine.
  # New inputs go to a scratch corpus in the build tree, never to the sources.
  while read -r name; do
    [ -n "$name" ] || continue
    work=build/fuzz/fuzz/$name
    mkdir -p "$work/corpus"
    dict=()
    [ -f "fuzz/$name/fuzz.dict" ] && dict=(-dict="fuzz/$name/fuzz.dict")
    # Seeds from the generated content, which the developer build above made.
    while read -r glob; do
      [ -n "$glob" ] || continue
      for file in build/dev/content/$glob; do
        [ -f "$file" ] && cp "$file" "$work/seeds/content-$(echo "${file#build/dev/content/}" | tr / _)"
      done
    done <"$work/content_seeds.txt"
    if ! build/fuzz/bin/fuzz_"$name" "${limit[@]}" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 "${dict[@]}" -artifact_prefix="$work/" "$work/corpus" "$work/seeds" \
      >"$work/run.log" 2>&1; then
      tail -n 40 "$work/run.log"
      echo "fuzz_$name failed; the input that did it is in $work/ (crash-*, timeout-*, oom-*)"
      exit 1
    fi
    echo "fuzz_$name: $(grep -m1 -o 'Done [0-9]* runs in [0-9]* second(s)' "$work/run.log")"
  done <build/fuzz/fuzz/targets.txt
fi
stage "all passed"
