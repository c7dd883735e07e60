// The text render request and its result, shared by the materials, the text
// renderer and the platform's text drawing. Plain records: the caller owns the
// text and the buffers they point at.
#pragma once

#include <cstdint>

struct TextRenderParams {
    const void* text = nullptr; // UTF-8 bytes, or 32-bit code points when utf32; zero-terminated
    bool utf32 = false;
    int width = 0; // 0 stands for 2048
    const char* fontName = nullptr;
    int size = 0;
    uint32_t color = 0; // 0xAARRGGBB
    int underline = 0;
    int height = 0;   // 0 or less stands for 2048
    int maxLines = 0; // 0 or less stands for 1024
    int align = 0;    // 0 centre, 1 start, 2 right
    bool ellipsis = false;
    int lineSpacing = 0; // percent of ascent plus descent
    bool powerOfTwo = false;
    bool breakAnywhere = false;
};

// Where a rendered text's glyphs left ink, in its bitmap's pixels, and how
// tall its capitals are drawn: what a reader sees of it, as against the
// box its lines take.
struct TextInk {
    int x = 0;
    int y = 0;
    int width = 0; // 0: no glyph left ink (spaces only, or drawn by the platform)
    int height = 0;
    int capHeight = 0; // of the largest size drawn
};

struct TextRenderResult {
    struct Fit {
        int width = 0;
        int height = 0;
    } fitResult; // the drawn text's size in pixels
    TextInk ink;
    int bitmapWidth = 0;
    int bitmapHeight = 0;
    int format = 0;
    void* pixels = nullptr; // the caller's buffer, or a new tolmar_malloc block when it was too small
    unsigned bufferSize = 0;
};
