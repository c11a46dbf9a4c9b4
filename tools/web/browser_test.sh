#!/usr/bin/env bash
# Serves PAGE (build/web) on a free local port and runs the browser test
# (browser_test.mjs) in headless Chromium against it; extra arguments go to
# the test (--shots DIR, --lang EN,JP).
#   browser_test.sh PAGE [ARGS...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
page=$1
shift
if [ ! -d "$here/node_modules/puppeteer-core" ]; then
  (cd "$here" && npm ci --no-audit --no-fund --silent)
fi
port=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
/usr/bin/python3 "$here/serve.py" "$page" --port "$port" >/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  /usr/bin/python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
  sleep 0.1
done
node "$here/browser_test.mjs" "http://127.0.0.1:$port/" "$@"
