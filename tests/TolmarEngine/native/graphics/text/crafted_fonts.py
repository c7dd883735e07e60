# Writes small fonts that FreeType reads, for the text renderer's tests and
# the font fuzz target's seeds:
#   strike<bpp>.bdf   a 16-pixel BDF strike of 'A' (10 x 3 pixels, pixel
#                     (row, column) at level (row + column) mod 2^bpp) with 1,
#                     2, 4 or 8 bits per pixel
#   outline.ttf       a TrueType face whose 'A' to 'D' are squares of one em
#   oversized.ttf     the same, with outlines 60 em on a side and one-em advances
#   greedy.ttf        outline.ttf whose maximum profile asks for the largest
#                     hinting state (twilight points, storage, definitions,
#                     stack), some 9 MB for each size FreeType hints at
# Usage: crafted_fonts.py <folder>; prints each strike's expected coverage as
# "bpp row column level" (0 to 255) for the pixels that have any.
import struct
import sys
from pathlib import Path

STRIKE_WIDTH = 10
STRIKE_ROWS = 3


def strike_level(row, column, bpp):
    return (row + column) % (1 << bpp)


def bdf_strike(bpp):
    rows = []
    for row in range(STRIKE_ROWS):
        bits = 0
        for column in range(STRIKE_WIDTH):
            bits = bits << bpp | strike_level(row, column, bpp)
        padded = STRIKE_WIDTH * bpp + (-STRIKE_WIDTH * bpp) % 8
        bits <<= padded - STRIKE_WIDTH * bpp
        rows.append("%0*X" % (padded // 4, bits))
    depth = " %d" % bpp if bpp > 1 else ""
    return (
        "STARTFONT 2.1\n"
        "FONT -crafted-strike-medium-r-normal--16-160-72-72-c-100-iso10646-1\n"
        "SIZE 16 72 72%s\n"
        "FONTBOUNDINGBOX 10 16 0 -4\n"
        "STARTPROPERTIES 3\nPIXEL_SIZE 16\nFONT_ASCENT 12\nFONT_DESCENT 4\nENDPROPERTIES\n"
        "CHARS 1\nSTARTCHAR A\nENCODING 65\nSWIDTH 600 0\nDWIDTH 11 0\n"
        "BBX %d %d 0 2\nBITMAP\n%s\nENDCHAR\nENDFONT\n" % (depth, STRIKE_WIDTH, STRIKE_ROWS, "\n".join(rows))
    ).encode()


def simple_glyph(contours):
    """A TrueType simple glyph of on-curve points."""
    points = [point for contour in contours for point in contour]
    xs = [x for x, _ in points]
    ys = [y for _, y in points]
    data = struct.pack(">hhhhh", len(contours), min(xs), min(ys), max(xs), max(ys))
    end = -1
    for contour in contours:
        end += len(contour)
        data += struct.pack(">H", end)
    data += struct.pack(">H", 0) + bytes([1] * len(points))
    for axis in (xs, ys):
        previous = 0
        for value in axis:
            data += struct.pack(">h", value - previous)
            previous = value
    return data + b"\0" * (-len(data) % 4)


# maxZones to maxSizeOfInstructions of the maximum profile.
MODEST_HINTING = (2, 0, 0, 0, 0, 0, 0)
GREEDY_HINTING = (2, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF)


def truetype(glyphs, units_per_em=64, hinting=MODEST_HINTING):
    """A TrueType face: glyphs maps a code point to (advance, contours)."""
    codes = sorted(glyphs)
    outlines = [b""] + [simple_glyph(glyphs[c][1]) for c in codes]
    advances = [units_per_em] + [glyphs[c][0] for c in codes]
    loca = [0]
    for outline in outlines:
        loca.append(loca[-1] + len(outline))
    all_points = [p for c in codes for contour in glyphs[c][1] for p in contour]
    x_min = min(x for x, _ in all_points)
    y_min = min(y for _, y in all_points)
    x_max = max(x for x, _ in all_points)
    y_max = max(y for _, y in all_points)
    count = len(outlines)

    segments = [(c, c, (index + 1 - c) % 65536) for index, c in enumerate(codes)] + [(0xFFFF, 0xFFFF, 1)]
    seg_x2 = 2 * len(segments)
    cmap4 = struct.pack(">HHHHHHH", 4, 16 + 4 * seg_x2, 0, seg_x2, 0, 0, 0)
    cmap4 += b"".join(struct.pack(">H", end) for _, end, _ in segments) + b"\0\0"
    cmap4 += b"".join(struct.pack(">H", start) for start, _, _ in segments)
    cmap4 += b"".join(struct.pack(">H", delta) for _, _, delta in segments)
    cmap4 += b"\0\0" * len(segments)
    tables = {
        b"cmap": struct.pack(">HHHHI", 0, 1, 3, 1, 12) + cmap4,
        b"glyf": b"".join(outlines),
        b"head": struct.pack(">IIIIHHqqhhhhHHhhh", 0x10000, 0x10000, 0, 0x5F0F3CF5, 0, units_per_em, 0, 0,
                             x_min, y_min, x_max, y_max, 0, 8, 2, 1, 0),
        b"hhea": struct.pack(">IhhhHhhhhhh4hhH", 0x10000, units_per_em * 3 // 4, -units_per_em // 4, 0,
                             max(advances), 0, 0, x_max, 1, 0, 0, 0, 0, 0, 0, 0, count),
        b"hmtx": b"".join(struct.pack(">Hh", advance, 0) for advance in advances),
        b"loca": b"".join(struct.pack(">I", offset) for offset in loca),
        b"maxp": struct.pack(">IHHHHHHHHHHHHHH", 0x10000, count, 64, 8, 0, 0, *hinting, 0, 0),
        b"post": struct.pack(">IIhhIIIII", 0x30000, 0, 0, 0, 0, 0, 0, 0, 0),
    }
    header_size = 12 + 16 * len(tables)
    directory = b""
    body = b""
    for tag in sorted(tables):
        data = tables[tag]
        directory += struct.pack(">4sIII", tag, 0, header_size + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    search = 1
    while search * 2 <= len(tables):
        search *= 2
    selector = search.bit_length() - 1
    return struct.pack(">IHHHH", 0x10000, len(tables), search * 16, selector, (len(tables) - search) * 16) + \
        directory + body


def squares(side, advance):
    """'A' to 'D' as squares of `side` font units standing on the baseline."""
    return {ord(c): (advance, [[(0, 0), (0, side), (side, side), (side, 0)]]) for c in "ABCD"}


def main():
    folder = Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    for bpp in (1, 2, 4, 8):
        (folder / ("strike%d.bdf" % bpp)).write_bytes(bdf_strike(bpp))
        for row in range(STRIKE_ROWS):
            for column in range(STRIKE_WIDTH):
                level = strike_level(row, column, bpp)
                if level:
                    print(bpp, row, column, level * 255 // ((1 << bpp) - 1))
    (folder / "outline.ttf").write_bytes(truetype(squares(64, 64)))
    (folder / "oversized.ttf").write_bytes(truetype(squares(60 * 64, 64)))
    (folder / "greedy.ttf").write_bytes(truetype(squares(64, 64), hinting=GREEDY_HINTING))


if __name__ == "__main__":
    main()
