"""Checks replay bodies apart from the game's code, and makes broken ones.

  replay_oracle.py check BODY STREAM
      BODY is a replay body (one zlib stream of the log); STREAM the events
      the battle log delivered, serialised back to back. Prints the header,
      whether the MD5 text is the digest of bytes 45 on, the count, how many
      events a walk finds and whether it ends exactly at the end, and whether
      a model of the writer's thinning over STREAM gives the recorded events.
  replay_oracle.py mutate BODY DIR
      Writes, for each name below, a body that a reader must refuse.

The events are walked with the battle events' own decoder
(../battle_event_oracle.py).
"""
import hashlib
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from battle_event_oracle import FIELDS  # noqa: E402

HEAD = 16
EVENTS_AT = 45


def split_events(data):
    """The events' byte strings, and whether the walk ended exactly at the end."""
    events, pos = [], 0
    while pos < len(data):
        if len(data) - pos < HEAD:
            return events, False
        etype = struct.unpack_from('<i', data, pos)[0]
        length = HEAD
        if etype == 13:
            count = struct.unpack_from('<i', data, pos + HEAD)[0]
            length += 4 + 12 * max(count, 0)
        else:
            length += sum(width for _, width in FIELDS.get(etype, []))
        if pos + length > len(data):
            return events, False
        events.append(data[pos:pos + length])
        pos += length
    return events, True


def head(event):
    return struct.unpack_from('<iiif', event, 0)


class Unit:
    def __init__(self):
        self.moves = self.rotations = 0
        self.health_at = self.change_at = self.modifiers_at = 0.0
        self.pending = 0.0
        self.update_byte = 0
        self.team = 2


def f32(value):
    return struct.unpack('<f', struct.pack('<f', value))[0]


def thin(stream):
    """The writer's rules: which events of a unit are kept, and the health
    changes carried into the next one kept."""
    units, kept = {}, []
    for event in stream:
        etype, _, uid, time = head(event)
        if etype in (0, 17, 18):
            continue
        if etype == 1:
            if struct.unpack_from('<i', event, 20)[0] == -1:
                kept.append(event)
            continue
        if etype == 11:
            team = struct.unpack_from('<i', event, 16)[0]
            new = uid not in units
            unit = units.setdefault(uid, Unit())
            if new or team != unit.team:
                kept.append(event)
            unit.team = team
            continue
        if etype not in (3, 8, 9, 12, 13, 15):
            kept.append(event)
            continue
        if etype == 8 and struct.unpack_from('<i', event, 16)[0] == 0:
            kept.append(event)
            continue
        if etype == 9 and event[20] != 0:
            continue
        if etype == 9 and struct.unpack_from('<f', event, 16)[0] <= f32(0.001):
            kept.append(event)
            continue
        unit = units.setdefault(uid, Unit())
        if etype == 3:
            unit.moves += 1
            if unit.moves % 2 == 1:
                kept.append(event)
        elif etype == 12:
            unit.rotations += 1
            if unit.rotations % 4 == 1:
                kept.append(event)
        elif etype == 8:
            if not (unit.health_at > 0 and f32(time - unit.health_at) < f32(0.5)):
                unit.health_at = time
                kept.append(event)
        elif etype == 9:
            amount = struct.unpack_from('<f', event, 16)[0]
            if unit.change_at > 0 and f32(time - unit.change_at) < f32(0.5):
                unit.pending = f32(unit.pending + amount)
                continue
            summed = f32(amount + unit.pending)
            unit.pending, unit.change_at = 0.0, time
            kept.append(event[:16] + struct.pack('<f', summed) + event[20:])
        elif etype == 13:
            if not (unit.modifiers_at > 0 and f32(time - unit.modifiers_at) < f32(1.0)):
                unit.modifiers_at = time
                kept.append(event)
        elif etype == 15:
            if event[16] != unit.update_byte:
                unit.update_byte = event[16]
                kept.append(event)
    return kept


def check(body_path, stream_path):
    with open(body_path, 'rb') as f:
        log = zlib.decompress(f.read())
    with open(stream_path, 'rb') as f:
        stream, _ = split_events(f.read())
    header, version = struct.unpack_from('<ii', log, 0)
    print('header', header, 'version', version)
    digest = log[8:40].decode('ascii')
    print('md5', 'ok' if digest == hashlib.md5(log[EVENTS_AT:]).hexdigest() and log[40] == 0 else 'differs')
    count = struct.unpack_from('<I', log, 41)[0]
    print('count', count)
    events, exact = split_events(log[EVENTS_AT:])
    print('walked', len(events), 'to the end' if exact else 'short')
    expected = thin(stream)
    if events == expected:
        print('thinning ok')
    else:
        first = next((i for i, (a, b) in enumerate(zip(events, expected)) if a != b), min(len(events), len(expected)))
        print('thinning differs at', first, 'of', len(events), 'recorded and', len(expected), 'expected')


def build(events, count=None, version=4, header=41, digest=None):
    data = b''.join(events)
    digest = digest if digest is not None else hashlib.md5(data).hexdigest().encode()
    count = len(events) if count is None else count
    return zlib.compress(struct.pack('<ii', header, version) + digest + b'\0' + struct.pack('<I', count) + data)


def event(etype, time, payload=b''):
    return struct.pack('<iiif', etype, 1, 2, time) + payload


def mutate(body_path, folder):
    with open(body_path, 'rb') as f:
        log = zlib.decompress(f.read())
    events, _ = split_events(log[EVENTS_AT:])
    flipped = bytearray(log)
    flipped[EVENTS_AT + len(events[0]) // 2] ^= 0x40
    altered = bytearray(log)
    altered[8] = ord('0') if altered[8] != ord('0') else ord('1')
    shot = bytearray(88)
    struct.pack_into('<i', shot, 80, 17)
    mines = bytearray(388)
    struct.pack_into('<i', mines, 384, 33)
    bodies = {
        'version_3': build(events, version=3),
        'version_5': build(events, version=5),
        'count_1048577': build(events, count=1048577),
        'count_1048576_empty': build([], count=1048576),
        'byte_flipped': zlib.compress(bytes(flipped)),
        'md5_altered': zlib.compress(bytes(altered)),
        'announces_10_holds_9': build(events[:9], count=10),
        'header_40': build(events, header=40),
        'header_minus_1': build(events, header=-1),
        'not_zlib': log,
        'bomb': zlib.compress(log + bytes(100 * 1024 * 1024), 9),
        'shot_count_17': build([event(5, 1.0, bytes(shot) + struct.pack('<i', 0))]),
        'mine_count_33': build([event(42, 1.0, bytes(mines) + struct.pack('<ii', 0, 0))]),
        'time_back': build([event(2, 1.0), event(2, 0.5)]),
        'time_nan': build([event(2, 0.5), event(2, math.nan)]),
    }
    for name, data in bodies.items():
        with open(os.path.join(folder, name), 'wb') as f:
            f.write(data)
    print(len(bodies))


if __name__ == '__main__':
    if sys.argv[1] == 'check':
        check(sys.argv[2], sys.argv[3])
    else:
        mutate(sys.argv[2], sys.argv[3])
