#!/usr/bin/env bash
# Replaces chart.umd.js with dist/chart.umd.js of the chart.js version pinned in
# package.json, from the npm registry, checked against the registry's integrity
# hash; then prints the SHA-256 that studio/CMakeLists.txt pins.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
version="$(node -p "require('$here/package.json').dependencies['chart.js']")"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
npm pack --silent "chart.js@$version" >/dev/null
expected="$(npm view "chart.js@$version" dist.integrity)"
actual="sha512-$(openssl dgst -sha512 -binary "chart.js-$version.tgz" | base64 -w0)"
[ "$expected" = "$actual" ] || { echo "integrity mismatch: $actual, registry says $expected" >&2; exit 1; }
tar xzf "chart.js-$version.tgz"
cp package/dist/chart.umd.js "$here/chart.umd.js"
cp package/LICENSE.md "$here/chart.js-LICENSE.md"
sha256sum "$here/chart.umd.js"
