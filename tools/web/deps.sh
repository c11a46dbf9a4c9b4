#!/usr/bin/env bash
# Builds the C libraries of the web build for WebAssembly, once, into a cache
# outside the source tree, and prints the prefix that holds them. The cache is
# keyed by the source versions, this script, the build list and the compiler,
# so a change to any of them builds a fresh prefix beside the old one.
#   SPRITZ_WEB_CACHE  where the prefixes live (~/.cache/spritz/web-deps)
#   JOBS              parallel compilations (all cores)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# Debian source packages, pinned: the cache key names what was built.
sources=(
  libsdl2=2.26.5+dfsg-1
  freetype=2.12.1+dfsg-5+deb12u4
  harfbuzz=6.0.0+dfsg-3
  libsdl2-ttf=2.20.1+dfsg-2
  libsdl2-mixer=2.6.2+dfsg-2
  libsdl2-image=2.6.3+dfsg-1
  sqlite3=3.40.1-2+deb12u2
  pugixml=1.13-0.2
)
# Every library is built with threads (shared memory) and exceptions, as the
# game is: wasm objects of different thread modes do not link together.
flags="-O2 -pthread -fexceptions"

cache=${SPRITZ_WEB_CACHE:-$HOME/.cache/spritz/web-deps}
key=$({
  printf '%s\n' "${sources[@]}" "$flags" "$(dpkg-query -W -f='${Version}' googletest)"
  cat "$0" "$here/deps/CMakeLists.txt"
  emcc --version | head -n 1
} | sha256sum | cut -c1-16)
root=$cache/$key
prefix=$root/prefix
if [ -f "$root/done" ]; then
  echo "$prefix"
  exit 0
fi

jobs=${JOBS:-$(nproc)}
log=$root/build.log
rm -rf "$root"
mkdir -p "$root/src" "$root/apt/lists/partial" "$root/apt/cache/archives/partial"
echo "web deps: building into $root (log: $log)" >&2
build() {
  # A private apt setup that knows the source lists, so the machine's own
  # configuration stays as it is.
  . /etc/os-release
  cat >"$root/apt/sources.list" <<EOF
deb-src http://deb.debian.org/debian $VERSION_CODENAME main
deb-src http://deb.debian.org/debian-security $VERSION_CODENAME-security main
EOF
  cat >"$root/apt/apt.conf" <<EOF
Dir::Etc::sourcelist "$root/apt/sources.list";
Dir::Etc::sourceparts "-";
Dir::State::Lists "$root/apt/lists";
Dir::Cache "$root/apt/cache";
Debug::NoLocking "true";
EOF
  export APT_CONFIG=$root/apt/apt.conf
  apt-get update -qq
  cd "$root/src"
  apt-get source --download-only -qq "${sources[@]}"
  # Unpacked under the package's short name, without Debian's patches: the
  # upstream sources are what the web build needs.
  unpack() { # package folder
    mkdir -p "$2"
    tar -xf "$(ls "$1"_*.orig.tar.* | grep -v -e '\.asc$' -e '-ft2' -e '-www' | head -n 1)" -C "$2" --strip-components=1
  }
  unpack libsdl2 SDL2
  unpack freetype freetype
  unpack harfbuzz harfbuzz
  unpack libsdl2-ttf SDL2_ttf
  unpack libsdl2-mixer SDL2_mixer
  unpack libsdl2-image SDL2_image
  unpack sqlite3 sqlite3-tree
  unpack pugixml pugixml

  # SQLite's single-file form, made by its own build from the source tree.
  mkdir -p sqlite3-tree/build sqlite3
  (cd sqlite3-tree/build && ../configure --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c >/dev/null)
  cp sqlite3-tree/build/sqlite3.c sqlite3-tree/build/sqlite3.h sqlite3/

  emcmake cmake -S "$here/deps" -B "$root/build/libs" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DSPRITZ_WEB_SOURCES="$root/src" -DSPRITZ_WEB_GTEST=/usr/src/googletest
  cmake --build "$root/build/libs" -j "$jobs"
  cmake --install "$root/build/libs"
}
# In a subshell of its own, where -e holds (it does not on the left of ||).
set +e
(
  set -e
  build
) >"$log" 2>&1
status=$?
set -e
if [ "$status" -ne 0 ]; then
  tail -n 40 "$log" >&2
  echo "web deps: the build failed; the whole log is $log" >&2
  exit 1
fi
rm -rf "$root/build" "$root/src" "$root/apt"
touch "$root/done"
echo "$prefix"
