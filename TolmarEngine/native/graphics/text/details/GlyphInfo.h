// Glyphs of the text being laid out, and the process-wide cache of their
// rasterised bitmaps (FreeType coverage, or colour pixels drawn by the
// platform for characters no loaded font has). Used only by the text renderer,
// under the materials' text lock; a cached bitmap lives until the next
// beginLayout at least (the cache is bounded in bytes, least recently used
// out), platform ones until releasePlatformGlyphs.
#pragma once

#include <cstddef>
#include <cstdint>

struct FontInfo;
struct FT_Bitmap_;

struct GlyphBitmapInfo {
    int glyphIndex = 0;
    int advance = 0; // raised to bearing x + bitmapWidth when that is larger
    int bearingX = 0;
    int bearingY = 0;
    int rows = 0;
    int bitmapWidth = 0;
    int pitch = 0; // bytes per row of coverage (the width), or pixels per row of a platform bitmap
    bool platform = false;
    uint8_t* pixels = nullptr; // a tolmar_malloc block
    unsigned length = 0;

    GlyphBitmapInfo() = default;
    GlyphBitmapInfo(const GlyphBitmapInfo&) = delete;
    GlyphBitmapInfo& operator=(const GlyphBitmapInfo&) = delete;
    ~GlyphBitmapInfo();

    // Takes FreeType's bitmap as one coverage byte per pixel, rows top down
    // (1-, 2-, 4- and 8-bit grey levels, either row order); false, with nothing
    // kept, for colour and sub-pixel modes and rows shorter than the width.
    bool copyCoverage(const FT_Bitmap_& source);

    // ORs the glyph into a 32-bit destination of width × height pixels with
    // its top-left corner at (x, y); whatever lies outside is clipped. A
    // coverage byte g becomes g << 24 | (colour & 0xFFFFFF).
    void blit(uint32_t* dest, int destWidth, int destHeight, int x, int y, uint32_t colour) const;
};

struct GlyphInfo {
    static constexpr uint32_t kBoxCode = 0xFFFFFFFFu; // an inline box of the markup

    uint32_t charCode = 0;
    int32_t glyphIndex = -1;
    FontInfo* font = nullptr;
    uint32_t color = 0xFFFFFFFFu;
    int size = 0;
    const GlyphBitmapInfo* bitmap = nullptr;

    // Resolves the glyph in `font`, or in the first font that has it.
    void set(uint32_t code, FontInfo* font, int size);
    const GlyphBitmapInfo* getBitmap();
    uint32_t getColor() const { return color; }

    // Bitmaps handed out before this call may be evicted from now on.
    static void beginLayout();
    static void releaseAll();
    static void releasePlatformGlyphs();
    // Rasterisations done since start (FreeType and platform), bitmaps cached
    // and the bytes they take (pixels and records).
    static unsigned rasterizations();
    static unsigned cacheSize();
    static size_t cacheBytes();

private:
    bool tryPlatformGlyphRenderer(GlyphBitmapInfo& bitmap) const;
};

// Exchanges the first and third bytes: 0xAARRGGBB and red-lowest colours.
uint32_t swapRedBlue(uint32_t colour);

// Writes the code point as UTF-8 (1 to 4 bytes) and returns the position after it.
char* utf8Encode(uint32_t codePoint, char* out);
