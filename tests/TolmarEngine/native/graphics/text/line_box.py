# Prints the box of a one-line text as freetype-py measures it at a pixel
# size: "width height", the width being the first glyph's bearing x (without
# sign) plus every advance (raised to bearing x + width), the height the
# size's ascender plus descender.
import sys

import freetype

face = freetype.Face(sys.argv[1])
size = int(sys.argv[2])
text = sys.argv[3]
face.set_char_size(0, size * 64, 0, 0)
width = 0
for index, char in enumerate(text):
    face.load_char(char, freetype.FT_LOAD_RENDER | freetype.FT_LOAD_PEDANTIC)
    slot = face.glyph
    bearing_x = slot.metrics.horiBearingX >> 6
    if index == 0:
        width = abs(bearing_x)
    width += max(slot.advance.x >> 6, bearing_x + slot.bitmap.width)
print(width, (face.size.ascender >> 6) - (face.size.descender >> 6))
