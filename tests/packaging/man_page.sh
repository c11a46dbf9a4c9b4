#!/usr/bin/env bash
# The man page lists exactly the options of --help, and groff reads it
# without a warning.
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

warnings=$(zcat "$page" | groff -man -Tutf8 -ww -z 2>&1)
if [[ -n "$warnings" ]]; then
  echo "groff warns: $warnings"
  exit 1
fi
echo "man page lists the $(echo "$from_help" | wc -l) options of --help"
