#!/usr/bin/env python3
"""Serves the browser build: python3 web/serve.py DIR [ADDRESS] [PORT] (default 127.0.0.1 8000).
WebAssembly and the manifest go out with their own types; nothing is cached, so a rebuild shows at once."""
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{'.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json',
                             '.data': 'application/octet-stream', '.js': 'text/javascript'})

    def end_headers(self):
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()


def main(argv):
    root = argv[1] if len(argv) > 1 else 'build/web'
    address = argv[2] if len(argv) > 2 else '127.0.0.1'
    port = int(argv[3]) if len(argv) > 3 else 8000
    server = http.server.ThreadingHTTPServer((address, port), functools.partial(Handler, directory=root))
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
