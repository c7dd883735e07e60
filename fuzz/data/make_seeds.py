#!/usr/bin/python3
"""Writes the seeds of the data fuzz targets into fuzz/corpus/ from the test
fixtures and the bundle: the WAV fixtures as they are, their IMA ADPCM data
chunks behind the three bytes the ima_adpcm target reads its header from, and
the bundle's strings file with a small patch after a zero byte."""

import os
import shutil
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from seed_folders import fresh  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SOUNDS = os.path.join(ROOT, "tests", "fixtures", "sound")


def chunks(wav):
    """The RIFF chunks of a WAV file by id."""
    found, pos = {}, 12
    while pos + 8 <= len(wav):
        cid, size = wav[pos:pos + 4], struct.unpack("<I", wav[pos + 4:pos + 8])[0]
        found[cid] = wav[pos + 8:pos + 8 + size]
        pos += 8 + size + (size & 1)
    return found


wav_seeds = fresh("wav")
ima_seeds = fresh("ima_adpcm")
for name in sorted(os.listdir(SOUNDS)):
    path = os.path.join(SOUNDS, name)
    if not name.endswith(".wav") or os.path.getsize(path) == 0:
        continue
    shutil.copy(path, os.path.join(wav_seeds, name[:-4]))
    with open(path, "rb") as f:
        found = chunks(f.read())
    fmt = found[b"fmt "]
    tag, channels = struct.unpack("<HH", fmt[0:4])
    if tag == 17:
        block = struct.unpack("<H", fmt[12:14])[0]
        with open(os.path.join(ima_seeds, name[:-4]), "wb") as out:
            out.write(bytes([channels - 1]) + struct.pack("<H", block) + found[b"data"])

strings_seeds = fresh("string_table")
with open(os.path.join(ROOT, "data", "strings", "strings_eng.txt"), "rb") as f:
    base = f.read()
with open(os.path.join(strings_seeds, "base_and_patch"), "wb") as out:
    out.write(base + b"\0IDS_OK;Okay\r\nIDS_NEW;line\\none\nIDS_OK;again\n")
