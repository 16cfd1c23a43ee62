#!/usr/bin/env python3
"""Serves the page's folder as a host should: each file's precompressed copy (.br, else .gz) when
the browser accepts it, with its Content-Encoding and the original's type; content-named files
(the packs) cached for good, everything else (the page, sw.js, the scripts, the module) revalidated. Optionally slows the link like a phone's,
for the load benchmark: one shared pipe of RATE bytes a second, and RTT milliseconds before each
answer (twice on a new connection, for its handshake).

  serve.py SITE-FOLDER [--port 8080] [--bind 127.0.0.1] [--rate BYTES-PER-SECOND] [--rtt MS]
           [--port-file FILE]   (writes the port it took, for a caller that asked for port 0)"""
import argparse, http.server, os, re, sys, threading, time, urllib.parse

TYPES = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
         '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
         '.bin': 'application/octet-stream', '.data': 'application/octet-stream', '.css': 'text/css'}


class Pipe:
    """The one link every answer shares: a byte budget that refills at rate bytes a second."""

    def __init__(self, rate):
        self.rate = rate
        self.lock = threading.Lock()
        self.free_at = time.monotonic()

    def send(self, n):
        if not self.rate:
            return
        with self.lock:
            start = max(self.free_at, time.monotonic())
            self.free_at = start + n / self.rate
            wait = self.free_at - time.monotonic()
        if wait > 0:
            time.sleep(wait)


# A pack's name carries its content's hash (pack.py): the one kind of file a browser may keep
# without asking again. The page, the service worker, the scripts and the module keep their names
# from build to build, so they are always revalidated (an ETag makes that a 304 when unchanged).
CONTENT_NAMED = re.compile(r'packs/[^/]+\.[0-9a-f]{12}\.[a-z]+')


def content_named(path):
    return CONTENT_NAMED.fullmatch(path) is not None


def handler(site, pipe, rtt):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = 'HTTP/1.1'
        fresh = True

        def log_message(self, *args):
            pass

        def do_GET(self):
            self.answer(body=True)

        def do_HEAD(self):
            self.answer(body=False)

        def answer(self, body):
            if rtt:
                time.sleep(rtt * (2 if self.fresh else 1))
                self.fresh = False
            path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path).lstrip('/') or 'index.html'
            file = os.path.realpath(os.path.join(site, path))
            if not file.startswith(site + os.sep) or not os.path.isfile(file):
                self.send_response(404)
                self.send_header('Content-Length', '0')
                self.end_headers()
                return
            accepted = [e.split(';')[0].strip() for e in self.headers.get('Accept-Encoding', '').split(',')]
            sent, encoding = file, None
            for enc, ext in (('br', '.br'), ('gzip', '.gz')):
                if enc in accepted and os.path.isfile(file + ext):
                    sent, encoding = file + ext, enc
                    break
            st = os.stat(sent)
            tag = f'"{st.st_size:x}-{int(st.st_mtime):x}"'
            if self.headers.get('If-None-Match') == tag:
                self.send_response(304)
                self.send_header('ETag', tag)
                self.send_header('Content-Length', '0')
                self.end_headers()
                return
            data = open(sent, 'rb').read()
            self.send_response(200)
            self.send_header('ETag', tag)
            self.send_header('Content-Type', TYPES.get(os.path.splitext(file)[1], 'application/octet-stream'))
            self.send_header('Content-Length', str(len(data)))
            self.send_header('Vary', 'Accept-Encoding')
            if encoding:
                self.send_header('Content-Encoding', encoding)
            self.send_header('Cache-Control', 'public, max-age=31536000, immutable' if content_named(path) else 'no-cache')
            self.end_headers()
            if not body:
                return
            for i in range(0, len(data), 16384):
                chunk = data[i:i + 16384]
                pipe.send(len(chunk))
                self.wfile.write(chunk)

    return Handler


def main():
    ap = argparse.ArgumentParser(description='Serves the page folder with its precompressed files.')
    ap.add_argument('site')
    ap.add_argument('--port', type=int, default=8080)
    ap.add_argument('--bind', default='127.0.0.1')
    ap.add_argument('--rate', type=float, default=0, help='bytes a second for the whole link (0: as fast as it goes)')
    ap.add_argument('--rtt', type=float, default=0, help='round trip in milliseconds')
    ap.add_argument('--port-file')
    a = ap.parse_args()
    site = os.path.realpath(a.site)
    server = http.server.ThreadingHTTPServer((a.bind, a.port), handler(site, Pipe(a.rate), a.rtt / 1000))
    server.daemon_threads = True
    if a.port_file:
        with open(a.port_file, 'w') as f:
            f.write(str(server.server_address[1]))
    print(f'serving {site} on http://{a.bind}:{server.server_address[1]}/', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == '__main__':
    sys.exit(main())
