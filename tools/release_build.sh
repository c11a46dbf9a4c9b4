#!/usr/bin/env bash
# Builds the release build, the one players get (build/release): the build
# tools/play.sh starts and the players' package is made from. CI builds it
# through this script too, so it builds exactly what a player builds.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
