#!/usr/bin/python3
"""Writes the seeds of the battle events target into fuzz/corpus/battle_events/:
a short stream of small events, a modifier event announcing 20 groups, a
pause event cut inside its position list, and a type without a byte form."""

import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from seed_folders import fresh  # noqa: E402


def head(event_type, first=1, second=2, time=0.5):
    return struct.pack("<iiif", event_type, first, second, time)


def main():
    folder = fresh("battle_events")
    seeds = {
        "small_events": head(3) + struct.pack("<ffBBxxf", 10, 20, 1, 1, 0.25) + head(7) + struct.pack("<i", 80)
        + head(22) + struct.pack("<iii", 1, 4, 9),
        "twenty_groups": head(13) + struct.pack("<i", 20) + b"".join(struct.pack("<iii", i, 61, 1) for i in range(20)),
        "cut_pause": head(46) + struct.pack("<Bxxxf", 1, 3.0) + bytes(60),
        "no_byte_form": head(41) + head(52) + head(49),
    }
    for name, data in seeds.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
