#!/usr/bin/env bash
# Installs the Debian packages the game builds and runs with. Safe to run again:
# it only calls apt when something is missing.
#   tools/setup.sh           what building, playing and packaging the game need
#   tools/setup.sh --tests   also what only the test suite runs (the package
#                            linter, the studio's database server, window tools)
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libepoxy-dev libegl-mesa0 libgl1-mesa-dri libglm-dev
  libsqlite3-dev nlohmann-json3-dev libfmt-dev libcli11-dev libpugixml-dev
  libtinygltf-dev libstb-dev libcurl4-openssl-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
  librsvg2-bin sox libsox-fmt-all vorbis-tools
  fonts-mplus fonts-noto-cjk fonts-comfortaa fonts-dejavu-core python3 xvfb xauth ccache
  dpkg-dev appstream desktop-file-utils groff-base
)
# Never on a player's machine: clickhouse-server installs a system service.
if [ "${1:-}" = "--tests" ]; then
  packages+=(xdotool lintian clickhouse-server)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
