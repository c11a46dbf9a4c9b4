#!/usr/bin/env bash
# Builds the game for the browser into build/web/ (index.html, the program as
# WebAssembly, the content packages): installs what is missing (emscripten,
# node, chromium, the font subsetter), builds the C libraries once into a
# cache (tools/web/deps.sh), takes the content from the developer build, and
# compiles the game with the web preset (build/web-build/). Then
#   tools/web/serve.py build/web      serves it on http://localhost:8080
#   tools/web.sh --test               also runs the suites under node and
#                                     the browser test (tools/web/browser_test.sh)
# Uses every core; JOBS=N says otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=/usr/share/nodejs # emcc's optimiser needs node's packages
jobs=${JOBS:-$(nproc)}
run_tests=0
[ "${1:-}" = "--test" ] && run_tests=1

# What the stage runs, and the Debian package of each when it is missing
# (node and npm may come from elsewhere, such as NodeSource's nodejs).
missing=()
for need in emcc:emscripten node:nodejs npm:npm chromium:chromium tclsh:tcl pngquant:pngquant rsvg-convert:librsvg2-bin; do
  command -v "${need%%:*}" >/dev/null || missing+=("${need#*:}")
done
/usr/bin/python3 -c "import fontTools" 2>/dev/null || missing+=(python3-fonttools)
if [ ${#missing[@]} -gt 0 ]; then
  echo "web: installing ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

echo "== web dependencies =="
SPRITZ_WEB_DEPS=$(JOBS=$jobs tools/web/deps.sh)
export SPRITZ_WEB_DEPS

# The content is made by the desktop build's generators.
if [ ! -f build/dev/content/levels/catalog.json ] || [ ! -f build/dev/content/resources.json ]; then
  echo "== content (developer build) =="
  cmake --preset dev >/dev/null
  cmake --build --preset dev -j "$jobs" --target spritz_content_files
fi

echo "== web build =="
# SPRITZ_WEB_OPT: the optimisation level of the program (2, the page players
# get, unless asked otherwise).
opt=${SPRITZ_WEB_OPT:-2}
cmake --preset web -DCMAKE_CXX_FLAGS_RELEASE="-O$opt -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O$opt -DNDEBUG" >/dev/null
cmake --build --preset web -j "$jobs"
tools/web/page.sh build/web-build/bin build/dev/content build/web
echo "web: the page is in build/web ($(du -sh build/web | cut -f1)); serve it with tools/web/serve.py build/web"

if [ "$run_tests" -eq 1 ]; then
  echo "== web tests (node) =="
  ctest --preset web -j "$jobs"
  echo "== browser test =="
  tools/web/browser_test.sh build/web
fi
