#!/usr/bin/env bash
# Configures the project in scratch folders the way a player or a packager
# would, and reads the compile rules CMake wrote.
#   configure_choices.sh SOURCE_DIR SCRATCH_PARENT
set -euo pipefail
source_dir=$1
scratch=$(mktemp -d "$2/configure.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

configure() { # folder cmake-args...
  local folder=$1
  shift
  cmake -S "$source_dir" -B "$scratch/$folder" -G Ninja -DSPRITZ_TESTS=OFF -DSPRITZ_BENCH=OFF "$@" \
    >"$scratch/$folder.log" 2>&1 || { cat "$scratch/$folder.log"; exit 1; }
}
rule() { # folder language: the command line of the first compile rule for that language
  grep -m1 -A4 "^rule ${2}_COMPILER__" "$scratch/$1/CMakeFiles/rules.ninja" | grep -m1 "command = " | sed 's/^ *command = //'
}
fail() {
  echo "configure choices: $*"
  exit 1
}

# A plain configure: warnings are reported, never errors; ccache (when there) launches the compilers.
configure plain -DCMAKE_BUILD_TYPE=Release
grep -q -- "-Wall" "$scratch/plain/compile_commands.json" || fail "a plain configure has no warnings on"
! grep -q -- "-Werror" "$scratch/plain/compile_commands.json" || fail "a plain configure makes warnings errors"
if command -v ccache >/dev/null; then
  [[ "$(rule plain CXX)" == *ccache* ]] || fail "the default C++ launcher is not ccache: $(rule plain CXX)"
fi

# The user's launcher wins, from the environment or the command line (empty: none).
CMAKE_CXX_COMPILER_LAUNCHER=/usr/bin/env configure own -DCMAKE_BUILD_TYPE=Release
[[ "$(rule own CXX)" == "/usr/bin/env "* ]] || fail "the environment's C++ launcher was not used: $(rule own CXX)"

# The developer switch makes warnings errors; here without any launcher.
configure strict -DCMAKE_BUILD_TYPE=Release -DSPRITZ_WERROR=ON -DCMAKE_CXX_COMPILER_LAUNCHER=
grep -q -- "-Werror" "$scratch/strict/compile_commands.json" || fail "SPRITZ_WERROR=ON does not make warnings errors"
[[ -n "$(rule strict CXX)" && "$(rule strict CXX)" != *ccache* ]] ||
  fail "an empty C++ launcher still launches ccache: $(rule strict CXX)"
echo "configure choices passed"
