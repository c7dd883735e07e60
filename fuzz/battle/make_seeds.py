#!/usr/bin/python3
"""Writes the seeds of the battle targets:
fuzz/corpus/battle_events/: a short stream of small events, a modifier event
announcing 20 groups, a pause event cut inside its position list, and a type
without a byte form;
fuzz/corpus/replay_log/: inflated replay logs, a sound one of several event
kinds and the broken ones a reader must refuse."""

import hashlib
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from seed_folders import fresh  # noqa: E402


def head(event_type, first=1, second=2, time=0.5):
    return struct.pack("<iiif", event_type, first, second, time)


def replay_log(events, count=None, version=4, header=41, digest=None):
    data = b"".join(events)
    digest = digest if digest is not None else hashlib.md5(data).hexdigest().encode()
    count = len(events) if count is None else count
    return struct.pack("<ii", header, version) + digest + b"\0" + struct.pack("<I", count) + data


def replay_logs():
    shot = bytearray(88)
    struct.pack_into("<i", shot, 80, 2)
    too_many_abilities = bytearray(88)
    struct.pack_into("<i", too_many_abilities, 80, 17)
    mines = bytearray(388)
    struct.pack_into("<i", mines, 384, 33)
    sound = [head(3) + struct.pack("<ffBBxxf", 10, 20, 1, 1, 0.25),
             head(5, time=0.75) + bytes(shot) + struct.pack("<i", 0),
             head(13, time=0.75) + struct.pack("<i", 1) + struct.pack("<iii", 4, 61, 1),
             head(46, time=1.0) + struct.pack("<Bxxxf", 1, 2.5) + bytes(128) + struct.pack("<i", 3),
             head(22, time=1.5) + struct.pack("<iii", 1, 4, 9)]
    return {
        "sound": replay_log(sound),
        "version_3": replay_log(sound, version=3),
        "count_1048577": replay_log(sound, count=1048577),
        "count_1048576_empty": replay_log([], count=1048576),
        "md5_altered": replay_log(sound, digest=b"0" * 32),
        "announces_10_holds_9": replay_log([head(2, time=0.5 + i / 8) for i in range(9)], count=10),
        "header_40": replay_log(sound, header=40),
        "shot_count_17": replay_log([head(5) + bytes(too_many_abilities) + struct.pack("<i", 0)]),
        "mine_count_33": replay_log([head(42) + bytes(mines) + struct.pack("<ii", 0, 0)]),
        "time_back": replay_log([head(2, time=1.0), head(2, time=0.5)]),
        "time_nan": replay_log([head(2, time=0.5), head(2, time=math.nan)]),
    }


def main():
    folder = fresh("replay_log")
    for name, data in replay_logs().items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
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
