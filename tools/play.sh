#!/usr/bin/env bash
# Builds the game (release) and starts it; extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/release_build.sh
exec build/release/bin/spritz "$@"
