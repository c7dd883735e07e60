#!/usr/bin/python3
"""Sends one control request to a running fixture server (gs_fixture.py) over
HTTPS, trusting only the CA the server's certificate was made by:

    fixture_ctl.py --port N --ca FILE NAME [JSON]

POSTs JSON (default {}) to /__ctl/NAME. Exits 0 when the server takes it; 1,
with the server's answer on stderr, when it refuses it or cannot be reached;
2 on bad arguments."""

import argparse
import json
import ssl
import sys
import urllib.error
import urllib.request


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--ca", required=True)
    parser.add_argument("name")
    parser.add_argument("body", nargs="?", default="{}")
    args = parser.parse_args()
    try:
        body = json.dumps(json.loads(args.body)).encode()
    except ValueError as bad:
        parser.error("the body is not JSON: %s" % bad)
    request = urllib.request.Request("https://127.0.0.1:%d/__ctl/%s" % (args.port, args.name), data=body,
                                     method="POST", headers={"Content-Type": "application/json"})
    context = ssl.create_default_context(cafile=args.ca)
    try:
        with urllib.request.urlopen(request, context=context, timeout=60) as answer:
            answer.read()
    except urllib.error.HTTPError as refused:
        print("fixture_ctl: %s refused (HTTP %d): %s" % (args.name, refused.code,
                                                         refused.read().decode(errors="replace")),
              file=sys.stderr)
        return 1
    except (urllib.error.URLError, OSError) as failed:
        print("fixture_ctl: %s failed: %s" % (args.name, failed), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
