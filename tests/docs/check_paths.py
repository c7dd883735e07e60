#!/usr/bin/env python3
"""Fails when a document names a path of the repository that does not exist.

A path is a backticked word with a slash in it; words holding a placeholder
("<name>", "…") or a wildcard name a pattern, not a file, and are left out.
"""
import pathlib
import re
import sys

TOKEN = re.compile(r"`([^`\s]+)`")
PATTERN_MARKS = ("<", "…", "*")


def named_paths(text):
    for token in TOKEN.findall(text):
        if "/" in token and not any(mark in token for mark in PATTERN_MARKS):
            yield token.rstrip("/")


def main(root, documents):
    root = pathlib.Path(root)
    missing = []
    for document in documents:
        text = (root / document).read_text(encoding="utf-8")
        missing += [f"{document}: {path}" for path in named_paths(text) if not (root / path).exists()]
    for line in missing:
        print(f"missing path: {line}")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2:]))
