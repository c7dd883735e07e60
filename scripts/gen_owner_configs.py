#!/usr/bin/python3
"""Writes the configs that owners of tests/fixtures/owner carry in their
enter, as a server sends a player of an A/B test group his own: the
bundle's config whole (data/configs/game/<name>.plist, from
gen_bundle_configs.py) with the owner's values of OWN_VALUES over it,
gzip-compressed (mtime 0) into the owner file's `configs` block of that
name, which it replaces, or adds before the file's first message. Run from
anywhere after gen_bundle_configs.py; the output is committed."""

import gzip
import hashlib
import os
import plistlib
import re

from gen_bundle_configs import plist

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OWNERS = os.path.join(ROOT, "tests", "fixtures", "owner")
CONFIGS = os.path.join(ROOT, "data", "configs", "game")

# By owner and config, the values that differ from the bundle's.
OWN_VALUES = {
    ("battle_vyx_spells", "experiments"): {"vyx": {
        # The spells and the smart army's target choice; the tank and
        # artillery armies open from the first mission on.
        "abilities_enabled": True, "smart_army": True, "units_unlocked": {"1": [1]},
        # Energy for a tank, an infantry squad and another tank at the start.
        "initial_energy": {"1-1": 100.0},
        # Eight waves of two infantry squads each, two seconds apart: kills
        # enough to charge the spells while enemies are still to come.
        "level_presets": [[[{"infantry": 2, "tank": 0, "artillery": 0, "delay": 0, "forced_ai_wave": False}]
                           for _ in range(8)]],
        "cd": {"next_wave_delay": "2s"},
        "bonus": {"enemy_hq_health_coef": 1.0},
    }},
}


def merged(base, own):
    """base with own's values, dictionaries merged key by key."""
    result = dict(base)
    for key, value in own.items():
        result[key] = merged(base[key], value) if isinstance(value, dict) and isinstance(base.get(key), dict) \
            else value
    return result


def text_bytes(data):
    """The bytes as a text-format string's body: printable ASCII as it is,
    the rest as octal escapes."""
    out = []
    for byte in data:
        char = chr(byte)
        if char in "\\\"":
            out.append("\\" + char)
        elif 32 <= byte < 127:
            out.append(char)
        else:
            out.append("\\%03o" % byte)
    return "".join(out)


def block(name, data):
    return ('configs {\n  name: "%s"\n  plist_tolmar_data: "%s"\n  hash_md5: "%s"\n  is_gzip: true\n}\n'
            % (name, text_bytes(gzip.compress(data, mtime=0)), hashlib.md5(data).hexdigest()))


def write(owner, name, own):
    with open(os.path.join(CONFIGS, name + ".plist"), "rb") as f:
        bundle = plistlib.load(f)
    data = plist(merged(bundle, own)).encode()
    path = os.path.join(OWNERS, owner + ".textproto")
    with open(path) as f:
        text = f.read()
    new = block(name, data)
    existing = re.compile(r'^configs \{\n  name: "%s"\n.*?^\}\n' % re.escape(name), re.M | re.S)
    if existing.search(text):
        text = existing.sub(lambda _: new, text, count=1)
    else:
        first = re.search(r"^[a-z_]+ \{", text, re.M)
        text = text[:first.start()] + new + "\n" + text[first.start():]
    with open(path, "w") as f:
        f.write(text)


def main():
    for (owner, name), own in OWN_VALUES.items():
        write(owner, name, own)


if __name__ == "__main__":
    main()
