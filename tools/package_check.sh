#!/usr/bin/env bash
# Builds the Debian package from a build tree that is already built, checks
# its files and metadata, then installs it on this machine, plays the
# installed game (headless, the bot's first level, a window) and removes it
# again. Installing needs root: through sudo when not root; with neither, the
# install step is skipped with a line saying so.
#   tools/package_check.sh [PRESET] [SHOTS_DIR]   (default: dev; SHOTS_DIR keeps the window's screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-dev}
shots=${2:-}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/spritz-package.XXXXXX")
installed=false
sudo=""
cleanup() {
  if $installed; then
    $sudo dpkg -P spritz >/dev/null || echo "package check: could not remove spritz; remove it with dpkg -P spritz"
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
  echo "package check: $*"
  exit 1
}

echo "== package build =="
cmake --build --preset "$preset" --target package | tee "$scratch/cpack.log" | grep -E "^CPack: - package" || {
  cat "$scratch/cpack.log"
  fail "cpack made no package"
}
deb=$(sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' "$scratch/cpack.log")
[[ "$(basename "$deb")" =~ ^spritz_[0-9.]+_amd64\.deb$ ]] || fail "unexpected package name $deb"
echo "package check: $(basename "$deb"), $(du -h "$deb" | cut -f1)"

# Every file goes to a place of its own or to a place a desktop looks in.
allowed='^/usr/(games|share/games/spritz|share/applications|share/icons/hicolor|share/metainfo|share/man/man6|share/doc/spritz)(/|$)'
# Their parent folders are listed too (they belong to everyone).
parents='^/(usr(/share(/games|/icons|/man|/doc)?)?)?$'
listing() { # dpkg's listing on stdin -> one absolute path a line, "/" for the root
  sed 's|^\./|/|; s|^/\.$|/|; s|\(.\)/$|\1|'
}
check_places() { # list of paths
  local stray
  stray=$(grep -Ev "$allowed" "$1" | grep -Ev "$parents" || true)
  [[ -z "$stray" ]] || fail "files outside the game's places: $stray"
}
dpkg-deb -c "$deb" | awk '{print $6}' | listing >"$scratch/contents.txt"
check_places "$scratch/contents.txt"
for file in /usr/games/spritz /usr/share/games/spritz/localization.xml /usr/share/games/spritz/screenshots/spraying.png \
  /usr/share/applications/com.larkspire.spritz.desktop /usr/share/metainfo/com.larkspire.spritz.metainfo.xml \
  /usr/share/icons/hicolor/scalable/apps/com.larkspire.spritz.svg /usr/share/man/man6/spritz.6.gz \
  /usr/share/doc/spritz/copyright /usr/share/doc/spritz/changelog.gz; do
  grep -qx "$file" "$scratch/contents.txt" || fail "$file is missing from the package"
done
for size in 16 32 48 64 128 256 512; do
  grep -qx "/usr/share/icons/hicolor/${size}x${size}/apps/com.larkspire.spritz.png" "$scratch/contents.txt" ||
    fail "no ${size}px icon"
done
dpkg-deb -f "$deb" Depends | grep -q "libsdl2-2.0-0" || fail "the dependencies were not computed from the libraries"

dpkg-deb -x "$deb" "$scratch/root"
appstreamcli validate --no-net "$scratch/root/usr/share/metainfo/com.larkspire.spritz.metainfo.xml"
desktop-file-validate "$scratch/root/usr/share/applications/com.larkspire.spritz.desktop"
head -n 1 "$scratch/root/usr/share/doc/spritz/copyright" |
  grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
  fail "the copyright file is not in the machine-readable format"

echo "== package install =="
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null; then
    sudo="sudo"
  else
    echo "package check: SKIPPED the install step: neither root nor sudo is available"
    exit 0
  fi
fi
if dpkg-query -W -f='${Status}' spritz 2>/dev/null | grep -q "install ok installed"; then
  echo "package check: SKIPPED the install step: a spritz package is already installed here; leaving it alone"
  exit 0
fi
$sudo dpkg -i "$deb" >/dev/null
installed=true
dpkg -L spritz | listing >"$scratch/installed.txt"
check_places "$scratch/installed.txt"
touch "$scratch/before-runs"
sleep 1

# Played from an unrelated folder, without a hint where the content is.
play() { # name video-driver args...: offscreen, or x11 under a virtual X server
  local name=$1 driver=$2
  shift 2
  local runner=(env SDL_VIDEODRIVER=offscreen)
  [[ "$driver" == x11 ]] && runner=(xvfb-run -a -s "-screen 0 1280x1024x24")
  (cd "$scratch" && env -u SPRITZ_CONTENT_DIR -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
    "${runner[@]}" /usr/games/spritz "$@") >"$scratch/$name.out" 2>"$scratch/$name.log" || {
    tail -n 30 "$scratch/$name.log"
    fail "the installed game failed: spritz $*"
  }
  grep -q "resources: content from /usr/share/games/spritz (the installed game)" "$scratch/$name.log" ||
    fail "the installed game did not find its content (spritz $*)"
}
play headless offscreen --headless --frames 60 --data-dir "$scratch/data-headless"
grep -q "Ran 60 frames" "$scratch/headless.log" || fail "the headless run did not run its 60 frames"
test -f "$scratch/data-headless/prefs.sqlite" || fail "no player record in the --data-dir"
play autoplay offscreen --headless --seed 5 --autoplay 1 --data-dir "$scratch/data-autoplay"
grep -Eq "^level 1( \([a-z]+, [a-z]+\))?: " "$scratch/autoplay.out" || fail "the bot did not finish level 1"
echo "package check: installed game: $(cat "$scratch/autoplay.out")"
# Without --data-dir the record goes to the user's data folder (SDL's pref path).
XDG_DATA_HOME="$scratch/xdg" play userdata offscreen --headless --frames 10
test -f "$scratch/xdg/Larkspire/Spritz/prefs.sqlite" || fail "no player record in the user's data folder"
# A window, offscreen and on an X server when one can be started.
shots=${shots:-$scratch/shots}
mkdir -p "$shots"
drivers=(offscreen)
command -v xvfb-run >/dev/null && drivers+=(x11)
for driver in "${drivers[@]}"; do
  play "window-$driver" "$driver" --frames 120 --data-dir "$scratch/data-$driver" \
    --screenshot "$shots/installed_$driver.png"
  test -s "$shots/installed_$driver.png" || fail "the $driver window saved no screenshot"
  grep -q "^\[info\] Window .*($driver)$" "$scratch/window-$driver.log" || fail "no $driver window was opened"
done
# Nothing was written beside the installed program or into its content.
changed=$(find /usr/games /usr/share/games/spritz -newer "$scratch/before-runs" 2>/dev/null || true)
[[ -z "$changed" ]] || fail "the game wrote into its installed folders: $changed"
extra=$(find /usr/share/games/spritz -mindepth 1 | sort | comm -23 - <(sort "$scratch/installed.txt"))
[[ -z "$extra" ]] || fail "files in the game's folder that the package does not own: $extra"

echo "== package removal =="
$sudo dpkg -r spritz >/dev/null
test ! -e /usr/games/spritz || fail "dpkg -r left /usr/games/spritz"
# Nothing of it stays, not even its configuration (it has none).
if dpkg-query -W spritz >/dev/null 2>&1; then
  $sudo dpkg -P spritz >/dev/null
fi
installed=false
! dpkg-query -W spritz >/dev/null 2>&1 || fail "spritz is still known to dpkg after purging"
for place in /usr/share/games/spritz /usr/share/doc/spritz /usr/share/applications/com.larkspire.spritz.desktop; do
  test ! -e "$place" || fail "the purge left $place"
done
echo "package check passed"
