#!/usr/bin/env python3
"""Writes the war base fuzz target's seeds: the war base owner states of
tests/fixtures/owner encoded by protoc, each as the message it declares."""
import glob
import os
import re
import shutil
import subprocess

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
PROTO = os.path.join(ROOT, "sources", "Context", "Protocol", "Proto")
OUT = os.path.join(ROOT, "fuzz", "corpus", "war_base")

shutil.rmtree(OUT, ignore_errors=True)
os.makedirs(OUT)
for pattern in ("enter_base_*.textproto", "pu_*.textproto"):
    for path in sorted(glob.glob(os.path.join(ROOT, "tests", "fixtures", "owner", pattern))):
        with open(path) as f:
            text = f.read()
        message = re.search(r"^# proto-message: (\S+)", text, re.M).group(1)
        data = subprocess.run(["protoc", "-I", PROTO, "--encode=" + message, "owner.proto"],
                              input=text.encode(), capture_output=True, check=True, cwd=PROTO).stdout
        with open(os.path.join(OUT, os.path.basename(path)[:-len(".textproto")]), "wb") as out:
            out.write(data)
