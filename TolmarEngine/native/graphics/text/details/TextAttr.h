// Inline markup of rendered texts: colour, font and size ranges and reserved
// boxes, parsed out of the code points, applied per position, rescaled when
// the text shrinks and mirrored inside right-to-left lines. Used only by the
// text renderer, under the materials' text lock; the caller owns the lists.
#pragma once

#include <cstdint>
#include <vector>

struct FontInfo;

struct TextAttr {
    enum Kind : int { Color = 0, Font = 1, Size = 2, Box = 3, Fresh = 4 };

    // The part of an attribute that shrinking rescales and that parsing copies
    // as the unscaled values.
    struct Values {
        uint8_t red = 0, green = 0, blue = 0;
        FontInfo* font = nullptr;
        int size = 0;
        int boxWidth = 0;
        int boxHeight = 0;
        int boxDescent = 0;
    };

    int kind = Fresh;
    Values values;
    Values unscaled;
    int first = 0;
    int last = -1; // -1 while the tag is open

    // Removes the tags from `text` and fills `attrs` (cleared first); false,
    // part way, at more tags than the renderer's limits allow.
    static bool parse(std::vector<uint32_t>& text, std::vector<TextAttr>& attrs);
    // Every record covering `position`, in list order; colours become red in
    // the lowest byte, then green, then blue.
    static void apply(const std::vector<TextAttr>& attrs, FontInfo*& font, int& size, uint32_t& colour,
                      int position);
    static const TextAttr* findBox(const std::vector<TextAttr>& attrs, int position);
    static void rescale(std::vector<TextAttr>& attrs, int newSize, int requestSize);
    // Mirrors the ranges inside a reversed line covering first..end-1.
    static void mirror(std::vector<TextAttr>& attrs, int first, int end);
};
