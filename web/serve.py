#!/usr/bin/env python3
"""Serves the web build's site (build/web) over HTTP, for a browser on this machine or a phone on
the same network.

    serve.py [--site DIR] [--host ADDRESS] [--port PORT]

--host 0.0.0.0 (the default) answers on every address of the machine, so that a phone on the
same network can open http://<this machine's address>:<port>/; --host 127.0.0.1 keeps it to this
machine. Only the files of the site are served, read-only, and never cached by the browser, so a
rebuild shows at the next reload. Stops with Ctrl-C.
"""

import argparse
import functools
import http.server
import os
import socket
import sys

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".html": "text/html; charset=utf-8",
    ".data": "application/octet-stream",
    ".ttf": "font/ttf",
}


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        self.send_header("X-Content-Type-Options", "nosniff")
        super().end_headers()

    def list_directory(self, path):
        self.send_error(404, "No listing")
        return None

    def log_message(self, format, *args):
        sys.stderr.write("serve: %s %s\n" % (self.address_string(), format % args))


def LanAddresses():
    """This machine's addresses that a phone on the same network may reach (best effort)."""
    addresses = set()
    try:
        for info in socket.getaddrinfo(socket.gethostname(), None, socket.AF_INET):
            addresses.add(info[4][0])
    except OSError:
        pass
    return sorted(a for a in addresses if not a.startswith("127."))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--site", default=os.path.join(here, os.pardir, "build", "web"))
    parser.add_argument("--host", default="0.0.0.0")
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()

    site = os.path.abspath(args.site)
    if not os.path.isfile(os.path.join(site, "index.html")):
        sys.exit(f"serve: no web build in {site} (./lumora web build makes it)")
    handler = functools.partial(SiteHandler, directory=site)
    server = http.server.ThreadingHTTPServer((args.host, args.port), handler)
    port = server.server_address[1]
    print(f"serve: {site} on http://127.0.0.1:{port}/", flush=True)
    if args.host in ("0.0.0.0", ""):
        for address in LanAddresses():
            print(f"serve: on this network: http://{address}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
