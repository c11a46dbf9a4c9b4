#!/usr/bin/env bash
# Where the program finds its content: --content-dir first, then beside its
# folder (a build tree: <its folder>/../content), then the installed place
# (<prefix>/games -> <prefix>/share/games/spritz). The fixture is a small
# prefix holding the program and links to this build's content, run from an
# unrelated working directory and through a link to the program; without any
# content the program exits with an error.
#   content_lookup.sh SPRITZ CONTENT PROGRAM_DIR INSTALLED_CONTENT_DIR   (the last two relative to a prefix)
set -euo pipefail
spritz=$1
content=$(realpath "$2")
program_dir=$3
installed_dir=$4
fixture=$(mktemp -d "${TMPDIR:-/tmp}/spritz-lookup.XXXXXX")
trap 'rm -rf "$fixture"' EXIT

prefix=$fixture/prefix
mkdir -p "$prefix/$program_dir" "$(dirname "$prefix/$installed_dir")" "$fixture/elsewhere" "$fixture/data"
# A copy of the program, so that its real folder is the fixture's.
cp "$spritz" "$prefix/$program_dir/spritz"
ln -s "$content" "$prefix/$installed_dir"

root_of_run() { # args... : the content folder the run reports
  (cd "$fixture/elsewhere" && env -u SPRITZ_CONTENT_DIR "$@" --headless --frames 1 --data-dir "$fixture/data") \
    2>"$fixture/run.log" || { cat "$fixture/run.log" >&2; exit 1; }
  sed -n 's/.*resources: content from \(.*\) (\(.*\))$/\1 (\2)/p' "$fixture/run.log" | head -n 1
}

expect() { # what got
  if [[ "$2" != "$1" ]]; then
    echo "expected content from '$1', the run used '$2'"
    exit 1
  fi
}

# Installed: nothing beside the program, so the installed place.
expect "$prefix/$installed_dir (the installed game)" "$(root_of_run "$prefix/$program_dir/spritz")"
# A link to the program (as in /usr/local/bin) changes nothing: its real folder counts.
ln -s "$prefix/$program_dir/spritz" "$fixture/elsewhere/spritz"
expect "$prefix/$installed_dir (the installed game)" "$(root_of_run "$fixture/elsewhere/spritz")"
# Content beside the program's folder (a build tree) comes before the installed place.
ln -s "$content" "$prefix/content"
expect "$prefix/content (the program folder)" "$(root_of_run "$prefix/$program_dir/spritz")"
# --content-dir wins over both; a relative one is taken from the working directory.
ln -s "$content" "$fixture/elsewhere/mine"
expect "$fixture/elsewhere/mine (--content-dir)" \
  "$(root_of_run "$prefix/$program_dir/spritz" --content-dir "$fixture/elsewhere/mine")"
expect "mine (--content-dir)" "$(root_of_run "$prefix/$program_dir/spritz" --content-dir mine)"
# No content anywhere: the game says where it looked and exits with an error
# instead of running without pictures, sounds or levels.
rm "$prefix/content" "$prefix/$installed_dir"
for args in "--headless --frames 1" "--art-sheet $fixture/sheet.png"; do
  # shellcheck disable=SC2086 # the arguments are split on purpose
  if (cd "$fixture/elsewhere" && env -u SPRITZ_CONTENT_DIR "$prefix/$program_dir/spritz" $args \
    --data-dir "$fixture/data") 2>"$fixture/run.log"; then
    echo "without content, spritz $args exited 0"
    exit 1
  fi
  grep -q "no content folder found (tried $prefix/content, $prefix/$installed_dir)" "$fixture/run.log" || {
    cat "$fixture/run.log"
    echo "without content, spritz $args did not say where it looked"
    exit 1
  }
done
echo "content lookup passed"
