"""Walks a stream of serialised battle events, decoded apart from the game's code.

The table below is the battle events' byte table: per type, the record
offset and width of each payload field in the order they are written. Each
event prints one line:
  <type> <length> <offset>:<hex> ...
one <offset>:<hex> per field, offsets in the in-memory record (16 to 412).
Type 13 prints its count at 208 and its groups at 16 + 12 i. Types 41 and
outside 0..51 have only the 16-byte head. A stream that ends inside an event
prints "truncated".
"""
import struct
import sys

I, B = 4, 1
SHOT, TARGETS, POSITIONS, MINES, AURA = 88, 68, 132, 388, 16

FIELDS = {
    0: [(16, I), (20, I)],
    1: [(16, I), (20, I), (24, I), (28, I), (32, I), (36, I), (40, I)],
    2: [],
    3: [(16, I), (20, I), (24, B), (25, B), (28, I)],
    4: [],
    5: [(16, SHOT), (104, I)],
    6: [],
    7: [(16, I)],
    8: [(16, I), (20, B), (21, B), (22, B)],
    9: [(16, I), (20, B), (24, I)],
    10: [(16, I), (20, B), (24, I), (28, I), (32, B), (36, I)],
    11: [(16, I)],
    12: [(16, I), (20, I), (24, B), (25, B)],
    14: [(16, I), (20, B)],
    15: [(16, B)],
    16: [(16, I)],
    17: [(16, I)],
    18: [(16, B), (17, B)],
    19: [(16, I), (20, I), (24, I), (28, I)],
    20: [(16, I), (20, I)],
    21: [(16, I), (20, I)],
    22: [(16, I), (20, I), (24, I)],
    23: [(16, I)],
    24: [(16, I)],
    25: [(16, I), (20, I)],
    26: [(104, SHOT), (16, SHOT)],
    27: [(16, I), (20, I), (24, I), (28, I), (32, I)],
    28: [(16, 8), (24, 8), (32, I)],
    29: [(16, I)],
    30: [(16, I)],
    31: [(16, I)],
    32: [(16, SHOT), (104, I), (108, I)],
    33: [(16, SHOT), (104, I), (108, I)],
    34: [(16, SHOT)],
    35: [(16, SHOT), (104, I), (108, I), (112, 8)],
    36: [(16, I)],
    37: [(16, I), (20, I)],
    38: [(16, B), (20, I), (24, I)],
    39: [(16, TARGETS), (84, I), (88, I), (92, B)],
    40: [(16, I), (20, I), (24, B), (28, I)],
    42: [(16, MINES), (404, I), (408, I)],
    43: [(16, I)],
    44: [(16, AURA), (32, I)],
    45: [(16, I), (20, I), (24, I), (28, I)],
    46: [(16, B), (20, I), (24, POSITIONS)],
    47: [(16, I), (20, I)],
    48: [(16, I), (20, I), (24, I)],
    49: [],
    50: [],
    51: [],
}


def walk(data):
    pos = 0
    while pos < len(data):
        start = pos
        if len(data) - pos < 16:
            print('truncated')
            return
        etype = struct.unpack_from('<i', data, pos)[0]
        pos += 16
        fields = []
        if etype == 13:
            count = struct.unpack_from('<i', data, pos)[0]
            fields.append((208, data[pos:pos + 4]))
            pos += 4
            for i in range(max(count, 0)):
                fields.append((16 + 12 * i, data[pos:pos + 12]))
                pos += 12
        else:
            for offset, width in FIELDS.get(etype, []):
                fields.append((offset, data[pos:pos + width]))
                pos += width
        if pos > len(data):
            print('truncated')
            return
        print(etype, pos - start, ' '.join('%d:%s' % (o, b.hex()) for o, b in fields))


if __name__ == '__main__':
    with open(sys.argv[1], 'rb') as f:
        walk(f.read())
