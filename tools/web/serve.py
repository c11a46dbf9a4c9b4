#!/usr/bin/env python3
"""Serves the page (build/web) on localhost the way the game needs a host to:
with the cross-origin isolation headers that let the page use threads
(shared memory), a file's .gz beside it sent compressed to a browser that
accepts gzip, and a validator (ETag, a digest of the bytes) on every
answer, so that a browser asks again with If-None-Match and gets 304 for
what did not change, even from a new build.
  serve.py FOLDER [--port 8080] [--no-isolation] [--log FILE]
               [--throttle BITS_PER_S,MS]
--no-isolation leaves the isolation headers out, as a host that does not
know of them does (the page then says it cannot start). --log writes a line
per answer: its path, status and the bytes sent, headers included. --throttle
sends as a slow connection does: every answer waits MS first, and all of
them share BITS_PER_S.
"""
import argparse
import functools
import hashlib
import http.server
import os
import sys
import threading
import time


class Link:
    """The one slow connection all answers share (--throttle)."""

    def __init__(self, bits_per_second, delay_ms):
        self.rate = bits_per_second / 8.0
        self.delay = delay_ms / 1000.0
        self.lock = threading.Lock()
        self.free_at = 0.0

    def send(self, out, data):
        for at in range(0, len(data), 4096):
            chunk = data[at : at + 4096]
            with self.lock:
                start = max(time.monotonic(), self.free_at)
                self.free_at = start + len(chunk) / self.rate
                wait = self.free_at - time.monotonic()
            if wait > 0:
                time.sleep(wait)
            out.write(chunk)


_digests = {}
_digests_lock = threading.Lock()


def digest_of(path, stat):
    key = (path, stat.st_mtime_ns, stat.st_size)
    with _digests_lock:
        known = _digests.get(key)
    if known is None:
        with open(path, "rb") as handle:
            known = hashlib.sha256(handle.read()).hexdigest()[:20]
        with _digests_lock:
            _digests[key] = known
    return known


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".webmanifest": "application/manifest+json",
    }
    protocol_version = "HTTP/1.1"
    isolation = True
    link = None
    log = None
    log_lock = threading.Lock()

    def send_response(self, code, message=None):
        self.sent_bytes = 0
        super().send_response(code, message)

    def flush_headers(self):
        if hasattr(self, "_headers_buffer"):
            self.sent_bytes = getattr(self, "sent_bytes", 0) + sum(len(line) for line in self._headers_buffer)
            if self.link is not None:
                time.sleep(self.link.delay)
        super().flush_headers()

    def copyfile(self, source, outputfile):
        data = source.read()
        self.sent_bytes = getattr(self, "sent_bytes", 0) + len(data)
        if self.link is not None:
            self.link.send(outputfile, data)
        else:
            outputfile.write(data)

    def log_request(self, code="-", size="-"):
        if self.log is None:
            return
        # Written once the answer is sent (see handle_one_request).
        self.logged_code = code

    def handle_one_request(self):
        self.logged_code = None
        super().handle_one_request()
        if self.log is not None and self.logged_code is not None:
            with self.log_lock, open(self.log, "a") as out:
                out.write(f"{time.time():.3f} {self.logged_code} {getattr(self, 'sent_bytes', 0)} {self.path}\n")

    def end_headers(self):
        if self.isolation:
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            return super().send_head()
        compressed = path + ".gz"
        gzip = "gzip" in self.headers.get("Accept-Encoding", "") and os.path.isfile(compressed)
        sent = compressed if gzip else path
        try:
            handle = open(sent, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        stat = os.fstat(handle.fileno())
        # The same file sent compressed or not is two answers: two tags.
        tag = '"%s%s"' % (digest_of(sent, stat), "-gz" if gzip else "")
        if tag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
            handle.close()
            self.send_response(304)
            self.send_header("ETag", tag)
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        if gzip:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("ETag", tag)
        self.send_header("Last-Modified", self.date_time_string(stat.st_mtime))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return handle

    def log_message(self, format, *args):
        pass  # quiet: the page's own console says what matters


class QuietServer(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A browser that closes a connection mid-answer is no fault of the page.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--no-isolation", action="store_true")
    parser.add_argument("--log")
    parser.add_argument("--throttle")
    args = parser.parse_args()
    settings = {"isolation": not args.no_isolation, "log": args.log}
    if args.throttle:
        bits, ms = args.throttle.split(",")
        settings["link"] = Link(float(bits), float(ms))
    handler = functools.partial(type("PageHandler", (Handler,), settings), directory=args.folder)
    server = QuietServer(("127.0.0.1", args.port), handler)
    print(f"Serving {args.folder} on http://localhost:{server.server_address[1]}/", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
