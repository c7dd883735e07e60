#!/usr/bin/python3
"""Writes the seeds of the game context's fuzz targets into fuzz/corpus/: the
owner fixtures encoded by protoc (owner enters and the partial update, and
the war base's own owner states for its target), and
for the config target the test and bundle configs behind the two bytes it
reads first (the config, then whether it compresses the rest itself), plus
one entry compressed here as the server sends it."""

import glob
import gzip
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from seed_folders import fresh  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
PROTO = os.path.join(ROOT, "sources", "Context", "Protocol", "Proto")
# Config indices by name, as the engine's config table numbers them.
CONFIG_INDEX = {"player_levels": 38, "quests": 41, "units_stats": 65, "abilities_stats": 3}


def encode(textproto):
    with open(textproto) as f:
        text = f.read()
    found = re.search(r"^# proto-message: (\S+)", text, re.M)
    if not found:
        return None, None
    message = found.group(1)
    return message, subprocess.run(["protoc", "-I", PROTO, "--encode=" + message, "owner.proto"],
                                   input=text.encode(), capture_output=True, check=True, cwd=PROTO).stdout


targets = {"proto_vantor.OwnerEnterResponse": fresh("owner_enter"),
           "proto_vantor.PartialUpdateResponse": fresh("partial_update")}
war_base = fresh("war_base")
for path in sorted(glob.glob(os.path.join(ROOT, "tests", "fixtures", "owner", "*.textproto"))):
    message, data = encode(path)
    name = os.path.basename(path)[:-len(".textproto")]
    if message in targets:
        with open(os.path.join(targets[message], name), "wb") as out:
            out.write(data)
    if name.startswith(("enter_base_", "pu_")):
        with open(os.path.join(war_base, name), "wb") as out:
            out.write(data)

configs = fresh("config")
for name, index in sorted(CONFIG_INDEX.items()):
    for folder in ("tests/fixtures/configs", "data/configs/game"):
        path = os.path.join(ROOT, folder, name + ".plist")
        if os.path.exists(path):
            with open(path, "rb") as f:
                plist = f.read()
            with open(os.path.join(configs, name), "wb") as out:
                out.write(bytes([index, 1]) + plist)
            with open(os.path.join(configs, name + "_gzip"), "wb") as out:
                out.write(bytes([index, 0]) + gzip.compress(plist, mtime=0))
            break
