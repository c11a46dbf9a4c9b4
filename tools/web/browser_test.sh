#!/usr/bin/env bash
# Serves PAGE (build/web) on free local ports, once as a host should and once
# without the isolation headers, and runs the browser test (browser_test.mjs)
# in headless Chromium against them; extra arguments go to the test
# (--cases record,messages,targets, --shots DIR, --lang EN,JP).
#   browser_test.sh PAGE [ARGS...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
page=$1
shift
if [ ! -d "$here/node_modules/puppeteer-core" ]; then
  (cd "$here" && npm ci --no-audit --no-fund --silent)
fi
free_port() {
  /usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
servers=()
trap 'kill "${servers[@]}" 2>/dev/null || true' EXIT
serve() { # port [serve.py options]
  /usr/bin/python3 "$here/serve.py" "$page" --port "$@" >/dev/null &
  servers+=($!)
  for _ in $(seq 50); do
    /usr/bin/python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$1/')" 2>/dev/null && return
    sleep 0.1
  done
}
port=$(free_port)
serve "$port"
bare=$(free_port)
serve "$bare" --no-isolation
node "$here/browser_test.mjs" "http://127.0.0.1:$port/" --no-isolation-url "http://127.0.0.1:$bare/" --page "$page" "$@"
