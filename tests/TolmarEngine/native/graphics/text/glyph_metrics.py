# Prints one line per character and pixel size of a face, measured by
# freetype-py: "size code advance bearingX bearingY rows width", the advance
# raised to bearingX + width when that is larger.
import sys

import freetype

face = freetype.Face(sys.argv[1])
codes = [int(c, 16) for c in sys.argv[3].split(",")]
for size in (int(s) for s in sys.argv[2].split(",")):
    face.set_char_size(0, size * 64, 0, 0)
    for code in codes:
        face.load_char(code, freetype.FT_LOAD_RENDER | freetype.FT_LOAD_PEDANTIC)
        slot = face.glyph
        bx = slot.metrics.horiBearingX >> 6
        width = slot.bitmap.width
        advance = max(slot.advance.x >> 6, bx + width)
        print(size, code, advance, bx, slot.metrics.horiBearingY >> 6, slot.bitmap.rows, width)
