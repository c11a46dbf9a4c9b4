#!/usr/bin/env bash
# The man page lists exactly the options of --help, dated and with named
# values, and groff reads it without a warning.
#   man_page.sh SPRITZ spritz.6.gz
set -euo pipefail
spritz=$1
page=$2

from_help=$("$spritz" --help | grep -oE '^  (-[a-z],)?--[a-z-]+' | sed 's/^ *//; s/.*,//' | sort)
from_page=$(zcat "$page" | grep -oE '^(\\fB\\-[a-z]\\fR, )?\\fB\\-(\\-|[a-z])+' | sed 's/.*\\fB//; s/\\-/-/g' | sort)
if [[ "$from_help" != "$from_page" ]]; then
  echo "the man page's options differ from --help:"
  diff <(echo "$from_help") <(echo "$from_page") || true
  exit 1
fi
test "$(echo "$from_help" | wc -l)" -ge 10

# Dated (man shows the date in its footer), and every option's value named
# for what it is (FILE, DIR, N...), never the parser's generic word.
zcat "$page" | grep -Eq '^\.TH SPRITZ 6 "[0-9]{4}-[0-9]{2}-[0-9]{2}" ' || {
  echo "the man page has no date: $(zcat "$page" | grep -m1 '^\.TH')"
  exit 1
}
if zcat "$page" | grep -E '\\fI(VALUE|TEXT)\\fR'; then
  echo "the options above do not name their value"
  exit 1
fi

warnings=$(zcat "$page" | groff -man -Tutf8 -ww -z 2>&1)
if [[ -n "$warnings" ]]; then
  echo "groff warns: $warnings"
  exit 1
fi
echo "man page lists the $(echo "$from_help" | wc -l) options of --help"
