#!/usr/bin/env python3
# Serves the browser build (build-web/bin/) on 127.0.0.1 and prints the page's address; Ctrl+C stops.
#
#   scripts/web_serve.py [--port N] [--folder build-web/bin]
import argparse
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "backends", "web"))
from Browser import Page_Server  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description="Serve the browser build of Neon Workshop on 127.0.0.1.")
    parser.add_argument("--port", type=int, default=8080, help="port to try first (0: any free port)")
    parser.add_argument("--folder", default="build-web/bin")
    args = parser.parse_args()
    if not os.path.exists(os.path.join(args.folder, "neon.html")):
        print("web_serve: %s/neon.html is missing; build it with scripts/web_build.sh" % args.folder, file=sys.stderr)
        return 1
    try:
        server = Page_Server(args.folder, args.port)
    except OSError:
        server = Page_Server(args.folder, 0)  # the port is taken: any free one
    print("Neon Workshop is served at %s (Ctrl+C stops)" % server.url("neon.html"), flush=True)
    try:
        while True:
            time.sleep(3600)
    except KeyboardInterrupt:
        pass
    finally:
        server.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
