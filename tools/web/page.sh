#!/usr/bin/env bash
# Lays out the page in OUT: index.html and its script, the program (js,
# wasm, worker), and the content as packages the page loads into its file
# system: content.* (everything but the CJK font) and one font-<LANG>.* per
# CJK language, each a subset of the one CJK font holding the glyphs of the
# text table. Every file also gets a .gz beside it, which tools/web/serve.py
# sends to browsers that take it (hosts do the same).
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

cd "$out"
"$python" "$packager" content.data --preload "$work/content@/content" --js-output=content.js
for folder in "$work/fonts"/*; do
  language=$(basename "$folder")
  "$python" "$packager" "font-$language.data" --preload "$folder@/content" --js-output="font-$language.js"
done
cp "$source_root/web/index.html" "$source_root/web/page.js" .
cp "$program/spritz.js" "$program/spritz.wasm" "$program/spritz.worker.js" .
rm -rf "$work"
for file in *; do
  gzip -6 -k -f "$file"
done
