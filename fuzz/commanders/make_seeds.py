#!/usr/bin/python3
"""Writes the seeds of the commanders' fuzz target into fuzz/corpus/commanders/:
the owner fixtures that hold commanders, encoded by protoc."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from seed_folders import fresh  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
PROTO = os.path.join(ROOT, "sources", "Context", "Protocol", "Proto")

folder = fresh("commanders")
for name in ("commanders", "collections_typical", "collections_edge"):
    with open(os.path.join(ROOT, "tests", "fixtures", "owner", name + ".textproto")) as f:
        text = f.read()
    data = subprocess.run(["protoc", "-I", PROTO, "--encode=proto_vantor.OwnerEnterResponse", "owner.proto"],
                          input=text.encode(), capture_output=True, check=True, cwd=PROTO).stdout
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)
