#!/usr/bin/env bash
# Lays out the page in OUT: index.html and its script, the program (js,
# wasm, worker), and the content as packages the page loads into its file
# system: content.* (everything but the CJK font and the levels' files) and
# one font-<LANG>.* per CJK language, each a subset of the one CJK font
# holding the glyphs of the text table; each level's files are a pack of
# their own under levels/ (tools/web/levelpacks.py). Every file also gets a
# .gz beside it, which tools/web/serve.py sends to browsers that take it
# (hosts do the same).
#   page.sh PROGRAM_DIR CONTENT_DIR OUT
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_root=$(cd "$here/../.." && pwd)
program=$(realpath "$1")
content=$(realpath "$2")
out=$(realpath -m "$3")
packager=/usr/share/emscripten/tools/file_packager.py
# Debian's own python, which has the font tools (python3 may be another).
python=/usr/bin/python3

work=$out.work
rm -rf "$work" "$out"
mkdir -p "$work/content" "$out"

# The content a desktop build made, without the build system's files and the
# CJK font, which goes out in subsets.
cjk=Font/NotoSansCJK-Bold.ttc
tar -C "$content" -cf - --exclude=./CMakeFiles --exclude='*.cmake' --exclude=CTestTestfile.cmake \
  --exclude="./$cjk" . | tar -C "$work/content" -xf -
"$python" "$here/fonts.py" --font "$content/$cjk" --table "$content/localization.xml" \
  --resources "$content/resources.json" --content-out "$work/content" --fonts-out "$work/fonts"

# The interface's pictures in at most 256 colours where that keeps them
# close to the drawing (pngquant's quality floor; the others stay as they
# are): half the bytes of the first download. Levels' pictures are left
# alone: the game counts their pixels.
for picture in "$work/content/Sprite"/*.png; do
  # 98 and 99: kept as it was (no smaller, or not close enough).
  pngquant --quality 80-100 --speed 10 --skip-if-larger --force --ext .png -- "$picture" ||
    { status=$?; [ "$status" -eq 98 ] || [ "$status" -eq 99 ]; }
done

# Each level's files but its descriptor come when the level is first read.
"$python" "$here/levelpacks.py" "$work/content" "$out"

cd "$out"
"$python" "$packager" content.data --preload "$work/content@/content" --js-output=content.js
for folder in "$work/fonts"/*; do
  language=$(basename "$folder")
  "$python" "$packager" "font-$language.data" --preload "$folder@/content" --js-output="font-$language.js"
done
cp "$source_root/web/index.html" "$source_root/web/messages.js" "$source_root/web/page.js" \
  "$source_root/web/manifest.webmanifest" .
# The game's icon (the desktop's drawing) at the sizes the manifest names.
"$python" "$source_root/tools/art/make_app_icon.py" "$work/icons" --name spritz --sizes 32 180 192 512 >/dev/null
mkdir icons
cp "$work/icons/scalable/apps/spritz.svg" icons/icon.svg
for size in 32 180 192 512; do
  cp "$work/icons/${size}x${size}/apps/spritz.png" "icons/$size.png"
done
cp "$program/spritz.js" "$program/spritz.wasm" "$program/spritz.worker.js" .
# Last: its lists name every other file.
"$python" "$here/worker_lists.py" "$source_root/web/service-worker.js" . >/dev/null
rm -rf "$work"
find . -type f ! -name '*.gz' -exec gzip -6 -k -f {} +
