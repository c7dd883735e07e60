#!/usr/bin/python3
"""An owner's own config is the bundle's config whole, its values its own.

A config an owner file carries replaces the bundle's in the game; one that
left out a key the bundle has would leave the game without it. Each
`configs` block of tests/fixtures/owner (text format, its bytes gzip when
"is_gzip" says so) must hold every key path of the bundle's config of its
name; an array stands for any of its entries.

  owner_configs_check.py ROOT   exits 1 naming every path an owner's config lacks
"""

import codecs
import gzip
import os
import plistlib
import re
import sys

from config_keys_check import has_path

BLOCK = re.compile(r'^configs \{\n(.*?)^\}', re.M | re.S)
FIELD = re.compile(r'^\s*(\w+): "((?:[^"\\]|\\.)*)"|^\s*(\w+): (\w+)', re.M)


def text_bytes(quoted):
    """The bytes of a text-format string's body (C escapes)."""
    return codecs.escape_decode(quoted.encode("latin-1"))[0]


def paths(value, prefix=()):
    if isinstance(value, dict):
        for key, entry in value.items():
            yield prefix + (key,)
            yield from paths(entry, prefix + (key,))
    elif isinstance(value, list):
        for entry in value:
            yield from paths(entry, prefix)


def blocks(text):
    for block in BLOCK.finditer(text):
        fields = {}
        for name, quoted, other, word in FIELD.findall(block.group(1)):
            fields[name or other] = text_bytes(quoted) if name else word
        yield fields


def main(root):
    owners = os.path.join(root, "tests", "fixtures", "owner")
    faults = []
    for name in sorted(os.listdir(owners)):
        if not name.endswith(".textproto"):
            continue
        with open(os.path.join(owners, name)) as f:
            text = f.read()
        for fields in blocks(text):
            config = fields.get("name", b"").decode()
            data = fields.get("plist_tolmar_data", b"")
            own = plistlib.loads(gzip.decompress(data) if fields.get("is_gzip") == "true" else data)
            with open(os.path.join(root, "data", "configs", "game", config + ".plist"), "rb") as f:
                bundle = plistlib.load(f)
            faults += ["%s: its %s lacks %s" % (name, config, ".".join(path))
                       for path in sorted(set(paths(bundle))) if not has_path(own, path)]
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
