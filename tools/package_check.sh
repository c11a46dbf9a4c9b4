#!/usr/bin/env bash
# Builds the Debian packages (spritz and spritz-data) from a build tree that
# is already built, checks their files and metadata and what lintian says of
# them, then installs them on this machine, plays the installed game
# (headless, the bot's first level, a window) and removes them again.
# Installing needs root: through sudo when not root; with neither, the install
# step is skipped with a line saying so.
#   tools/package_check.sh [PRESET] [SHOTS_DIR]   (default: release, what players get; SHOTS_DIR keeps the window's screenshots)
# Only the release preset builds with Debian's hardening flags, which lintian asks for.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-release}
shots=${2:-}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/spritz-package.XXXXXX")
installed=false
sudo=""
cleanup() {
  if $installed; then
    $sudo dpkg -P spritz spritz-data >/dev/null ||
      echo "package check: could not remove the game; remove it with dpkg -P spritz spritz-data"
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
debs=$(sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' "$scratch/cpack.log")
deb=$(grep -E '/spritz_[0-9.]+_amd64\.deb$' <<<"$debs") || fail "no spritz_<version>_amd64.deb among: $debs"
data_deb=$(grep -E '/spritz-data_[0-9.]+_all\.deb$' <<<"$debs") || fail "no spritz-data_<version>_all.deb among: $debs"
[[ $(grep -c . <<<"$debs") -eq 2 ]] || fail "unexpected packages: $debs"
for package in "$deb" "$data_deb"; do
  echo "package check: $(basename "$package"), $(du -h "$package" | cut -f1), $(dpkg-deb -f "$package" Architecture)"
done

# Every file goes to a place of its own or to a place a desktop looks in.
allowed='^/usr/(games|share/games/spritz|share/applications|share/icons/hicolor|share/metainfo|share/man/man6|share/doc/spritz|share/doc/spritz-data)(/|$)'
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
dpkg-deb -c "$data_deb" | awk '{print $6}' | listing >"$scratch/data-contents.txt"
check_places "$scratch/contents.txt"
check_places "$scratch/data-contents.txt"
in_package() { # listing what...
  local list=$1 file
  shift
  for file in "$@"; do
    grep -qx "$file" "$list" || fail "$file is missing from $(basename "$list" .txt)"
  done
}
in_package "$scratch/contents.txt" /usr/games/spritz /usr/share/applications/com.larkspire.spritz.desktop \
  /usr/share/metainfo/com.larkspire.spritz.metainfo.xml /usr/share/icons/hicolor/scalable/apps/com.larkspire.spritz.svg \
  /usr/share/man/man6/spritz.6.gz /usr/share/doc/spritz/copyright /usr/share/doc/spritz/changelog.gz
in_package "$scratch/data-contents.txt" /usr/share/games/spritz/localization.xml /usr/share/games/spritz/Icon.png \
  /usr/share/games/spritz/screenshots/spraying.png /usr/share/doc/spritz-data/copyright /usr/share/doc/spritz-data/changelog.gz
for size in 16 32 48 64 128 256 512; do
  in_package "$scratch/contents.txt" "/usr/share/icons/hicolor/${size}x${size}/apps/com.larkspire.spritz.png"
done
# Each file in one package: the program's package holds no content, the content's no program.
! grep -q "^/usr/share/games/spritz/." "$scratch/contents.txt" || fail "content in the program's package"
! grep -q "^/usr/games/." "$scratch/data-contents.txt" || fail "a program in spritz-data"
# The fonts are the system's, linked from the content folder, never copies.
fonts=$(dpkg-deb -c "$data_deb" | grep -E '/Font/' || true)
[[ "$(grep -c -- ' -> ' <<<"$fonts")" -eq 2 && "$(grep -c -v -- ' -> ' <<<"$fonts")" -le 1 ]] ||
  fail "the content's fonts are not two links to the system's: $fonts"
depends=$(dpkg-deb -f "$deb" Depends)
grep -q "libsdl2-2.0-0" <<<"$depends" || fail "the dependencies were not computed from the libraries"
grep -q "spritz-data (= $(dpkg-deb -f "$deb" Version))" <<<"$depends" || fail "spritz does not depend on its own content: $depends"
data_depends=$(dpkg-deb -f "$data_deb" Depends)
[[ "$data_depends" == *fonts-comfortaa* && "$data_depends" == *fonts-noto-cjk* ]] ||
  fail "spritz-data does not depend on the font packages: $data_depends"
[[ "$(dpkg-deb -f "$data_deb" Architecture)" == all ]] || fail "spritz-data is not Architecture: all"

dpkg-deb -x "$deb" "$scratch/root"
appstreamcli validate --no-net "$scratch/root/usr/share/metainfo/com.larkspire.spritz.metainfo.xml"
desktop-file-validate "$scratch/root/usr/share/applications/com.larkspire.spritz.desktop"
head -n 1 "$scratch/root/usr/share/doc/spritz/copyright" |
  grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
  fail "the copyright file is not in the machine-readable format"
man=$(zcat "$scratch/root/usr/share/man/man6/spritz.6.gz")
grep -Eq '^\.TH SPRITZ 6 "[0-9]{4}-[0-9]{2}-[0-9]{2}" ' <<<"$man" || fail "the man page has no date"
grep -q 'data\\-dir\\fR \\fIDIR' <<<"$man" || fail "the man page does not name --data-dir's DIR"

# What Debian's own check says, at its most detailed (pedantic, info). The
# notes left are the ones packaging/lintian-accepted.txt explains; any other fails.
echo "== package lintian =="
command -v lintian >/dev/null || fail "lintian is missing (tools/setup.sh --tests installs it)"
lintian --pedantic -I --display-info --tag-display-limit 0 "$deb" "$data_deb" >"$scratch/lintian.log" 2>&1 || true
grep -E '^[EWIPXC]: ' "$scratch/lintian.log" | sed 's/^[A-Z]: //' | sort -u >"$scratch/lintian-tags.txt" || true
grep -v '^#' packaging/lintian-accepted.txt | grep . >"$scratch/lintian-accepted.txt" || true
unexplained=$(grep -v -F -x -f "$scratch/lintian-accepted.txt" "$scratch/lintian-tags.txt" || true)
grep -E '^[A-Z]: ' "$scratch/lintian.log" || echo "package check: lintian has nothing to say"
[[ -z "$unexplained" ]] || fail "lintian notes that packaging/lintian-accepted.txt does not explain: $unexplained"

echo "== package install =="
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null; then
    sudo="sudo"
  else
    echo "package check: SKIPPED the install step: neither root nor sudo is available"
    exit 0
  fi
fi
if dpkg-query -W spritz spritz-data >/dev/null 2>&1; then
  echo "package check: SKIPPED the install step: a spritz package is already known to dpkg here; leaving it alone"
  exit 0
fi
# Marked first: a half-done install is removed again too.
installed=true
$sudo dpkg -i "$data_deb" "$deb" >/dev/null
dpkg -L spritz spritz-data | listing | sort -u >"$scratch/installed.txt"
for font in /usr/share/games/spritz/Font/*; do
  [[ -L "$font" && -f "$font" ]] || fail "$font is not a link to an installed font"
done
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
[[ "$(/usr/games/spritz --version)" == "spritz $(dpkg-deb -f "$deb" Version)" ]] ||
  fail "spritz --version does not say the package's version"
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
  grep -q "^\[info\] Window icon 128x128$" "$scratch/window-$driver.log" || fail "the $driver window has no icon"
done
# Nothing was written beside the installed program or into its content.
changed=$(find /usr/games /usr/share/games/spritz -newer "$scratch/before-runs" 2>/dev/null || true)
[[ -z "$changed" ]] || fail "the game wrote into its installed folders: $changed"
extra=$(find /usr/share/games/spritz -mindepth 1 | sort | comm -23 - <(sort "$scratch/installed.txt"))
[[ -z "$extra" ]] || fail "files in the game's folder that the package does not own: $extra"

echo "== package removal =="
$sudo dpkg -r spritz spritz-data >/dev/null
test ! -e /usr/games/spritz || fail "dpkg -r left /usr/games/spritz"
# Nothing of it stays, not even its configuration (it has none).
if dpkg-query -W spritz spritz-data >/dev/null 2>&1; then
  $sudo dpkg -P spritz spritz-data >/dev/null
fi
installed=false
for package in spritz spritz-data; do
  ! dpkg-query -W "$package" >/dev/null 2>&1 || fail "$package is still known to dpkg after purging"
done
for place in /usr/share/games/spritz /usr/share/doc/spritz /usr/share/doc/spritz-data \
  /usr/share/applications/com.larkspire.spritz.desktop; do
  test ! -e "$place" || fail "the purge left $place"
done
echo "package check passed"
