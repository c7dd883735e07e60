#include "TolmarEngine/native/graphics/text/details/GlyphInfo.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/text/TextRenderParams.h"
#include "TolmarEngine/native/graphics/text/details/FontInfo.h"
#include "TolmarEngine/native/graphics/text/tolmar_freetype.h"
#include "TolmarEngine/native/platform.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

constexpr uint32_t kQuestionMark = 63;
// Fields of the cache key: the code point, the size and the font's number.
constexpr int kKeySizeBits = 16;
constexpr int kKeyFontBits = 16;
// What a cached glyph costs beyond its pixels, so that empty glyphs count too.
constexpr size_t kRecordBytes = sizeof(GlyphBitmapInfo) + 64;

struct CachedGlyph {
    std::unique_ptr<GlyphBitmapInfo> bitmap;
    std::list<uint64_t>::iterator recency;
    unsigned layout = 0; // the layout pass that last handed it out
};

struct GlyphCache {
    std::unordered_map<uint64_t, CachedGlyph> bitmaps;
    std::list<uint64_t> recency; // keys, most recently used first
    size_t bytes = 0;
    unsigned layout = 0;
    std::vector<std::unique_ptr<GlyphBitmapInfo>> platformBitmaps;
    size_t platformBytes = 0;
    unsigned rasterizations = 0;
};
GlyphCache gGlyphs;

bool keyFits(int size, int fontIndex) {
    return size >= 0 && size < (1 << kKeySizeBits) && fontIndex >= 0 && fontIndex < (1 << kKeyFontBits);
}

uint64_t cacheKey(uint32_t charCode, int size, int fontIndex) {
    return uint64_t(charCode) | uint64_t(size) << 32 | uint64_t(fontIndex) << (32 + kKeySizeBits);
}

size_t bytesOf(const GlyphBitmapInfo& bitmap) {
    return kRecordBytes + bitmap.length;
}

const GlyphBitmapInfo* useCached(uint64_t key) {
    const auto found = gGlyphs.bitmaps.find(key);
    if (found == gGlyphs.bitmaps.end())
        return nullptr;
    CachedGlyph& cached = found->second;
    gGlyphs.recency.splice(gGlyphs.recency.begin(), gGlyphs.recency, cached.recency);
    cached.layout = gGlyphs.layout;
    return cached.bitmap.get();
}

const GlyphBitmapInfo* store(uint64_t key, std::unique_ptr<GlyphBitmapInfo> bitmap) {
    gGlyphs.bytes += bytesOf(*bitmap);
    gGlyphs.recency.push_front(key);
    CachedGlyph& cached = gGlyphs.bitmaps[key];
    cached = {std::move(bitmap), gGlyphs.recency.begin(), gGlyphs.layout};
    return cached.bitmap.get();
}

// Evicts the least recently used bitmaps that the current layout pass has not
// handed out until the cache is under its bound; false when it cannot get there.
bool makeRoom() {
    const size_t bound = textRenderer::limits().glyphCacheBytes;
    while (gGlyphs.bytes + gGlyphs.platformBytes >= bound && !gGlyphs.recency.empty()) {
        const auto found = gGlyphs.bitmaps.find(gGlyphs.recency.back());
        if (found->second.layout == gGlyphs.layout)
            return false;
        gGlyphs.bytes -= bytesOf(*found->second.bitmap);
        gGlyphs.bitmaps.erase(found);
        gGlyphs.recency.pop_back();
    }
    return gGlyphs.bytes + gGlyphs.platformBytes < bound;
}

// Draws the glyph at the face's current size. A glyph whose bitmap would be
// larger than the bound (checked before drawing) or whose pixels are not
// coverage is left out: an empty box that only advances.
void rasterize(FT_Face face, uint32_t charCode, int size, GlyphBitmapInfo& out) {
    const auto refused = [&](FT_Error error) {
        LOG_ERROR("rasterizeGlyph: FreeType couldn't draw glyph(charCode = %d) at size %d, error '%d'\n",
                  int(charCode), size, error);
    };
    if (const FT_Error error = FT_Load_Glyph(face, FT_UInt(out.glyphIndex), FT_LOAD_PEDANTIC))
        return refused(error);
    const FT_GlyphSlot slot = face->glyph;
    const int advance = int(slot->advance.x >> 6);
    // Loading without rendering presets the bitmap's sides and pitch.
    const uint64_t bytes = uint64_t(slot->bitmap.rows) * uint64_t(std::abs(int64_t(slot->bitmap.pitch)));
    const unsigned bound = textRenderer::limits().maxGlyphBytes;
    if (bytes > bound) {
        LOG_ERROR("rasterizeGlyph: glyph(charCode = %d) at size %d takes %llu bytes, more than %u\n",
                  int(charCode), size, static_cast<unsigned long long>(bytes), bound);
        out.advance = advance;
        return;
    }
    if (slot->format != FT_GLYPH_FORMAT_BITMAP) {
        if (const FT_Error error = FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL)) {
            out.advance = advance;
            return refused(error);
        }
    }
    ++gGlyphs.rasterizations;
    out.advance = advance;
    if (!out.copyCoverage(slot->bitmap)) {
        LOG_ERROR("rasterizeGlyph: glyph(charCode = %d) has pixel mode %d, which is not drawn\n",
                  int(charCode), int(slot->bitmap.pixel_mode));
        return;
    }
    out.bearingX = int(slot->metrics.horiBearingX >> 6);
    out.bearingY = int(slot->metrics.horiBearingY >> 6);
    out.advance = std::max(out.advance, out.bearingX + out.bitmapWidth);
}

} // namespace

uint32_t swapRedBlue(uint32_t colour) {
    return (colour & 0xFF00FF00u) | (colour & 0xFFu) << 16 | (colour >> 16 & 0xFFu);
}

GlyphBitmapInfo::~GlyphBitmapInfo() {
    tolmar_free(pixels);
}

bool GlyphBitmapInfo::copyCoverage(const FT_Bitmap& source) {
    unsigned bits = 0;
    switch (source.pixel_mode) {
    case FT_PIXEL_MODE_MONO:
        bits = 1;
        break;
    case FT_PIXEL_MODE_GRAY2:
        bits = 2;
        break;
    case FT_PIXEL_MODE_GRAY4:
        bits = 4;
        break;
    case FT_PIXEL_MODE_GRAY:
        bits = 8;
        break;
    default:
        return false;
    }
    const size_t width = source.width;
    const size_t height = source.rows;
    const size_t stride = size_t(std::abs(int64_t(source.pitch)));
    const uint64_t bytes = uint64_t(width) * height;
    if (bytes && (!source.buffer || stride < (width * bits + 7) / 8 || bytes > UINT_MAX))
        return false;
    tolmar_free(pixels);
    pixels = nullptr;
    length = 0;
    rows = bitmapWidth = pitch = 0;
    if (!bytes)
        return true;
    pixels = static_cast<uint8_t*>(tolmar_malloc(unsigned(bytes)));
    if (!pixels)
        return false;
    length = unsigned(bytes);
    rows = int(height);
    bitmapWidth = pitch = int(width);
    const unsigned top = (1u << bits) - 1;
    for (size_t row = 0; row < height; ++row) {
        // A negative pitch stores the rows bottom up.
        const uint8_t* in = source.buffer + (source.pitch < 0 ? height - 1 - row : row) * stride;
        uint8_t* out = pixels + row * width;
        for (size_t column = 0; column < width; ++column) {
            const size_t bit = column * bits;
            const unsigned level = unsigned(in[bit / 8]) >> (8 - bits - bit % 8) & top;
            out[column] = uint8_t(level * 255 / top);
        }
    }
    return true;
}

void GlyphBitmapInfo::blit(uint32_t* dest, int destWidth, int destHeight, int x, int y,
                           uint32_t colour) const {
    const int firstRow = std::max(0, -y);
    const int lastRow = std::min(rows, destHeight - y);
    const int firstColumn = std::max(0, -x);
    const int lastColumn = std::min(bitmapWidth, destWidth - x);
    const uint32_t rgb = colour & 0xFFFFFFu;
    for (int row = firstRow; row < lastRow; ++row) {
        uint32_t* out = dest + size_t(y + row) * size_t(destWidth) + x;
        if (platform) {
            const uint32_t* in = reinterpret_cast<const uint32_t*>(pixels) + size_t(row) * size_t(pitch);
            for (int column = firstColumn; column < lastColumn; ++column)
                out[column] |= in[column];
        } else {
            const uint8_t* in = pixels + size_t(row) * size_t(pitch);
            for (int column = firstColumn; column < lastColumn; ++column)
                out[column] |= uint32_t(in[column]) << 24 | rgb;
        }
    }
}

void GlyphInfo::set(uint32_t code, FontInfo* inFont, int inSize) {
    uint32_t index = inFont ? inFont->getCharIndex(code) : 0;
    if (!index) {
        uint32_t found = 0;
        if (FontInfo* other = FontInfo::findForChar(code, &found)) {
            inFont = other;
            index = found;
        }
    }
    charCode = code;
    glyphIndex = int32_t(index);
    font = inFont;
    size = inSize;
    bitmap = nullptr;
}

const GlyphBitmapInfo* GlyphInfo::getBitmap() {
    if (bitmap)
        return bitmap;
    const int fontIndex = font ? font->index : 0;
    // Sizes the key cannot hold are never drawn, so no two sizes share a bitmap.
    if (!keyFits(size, fontIndex))
        return nullptr;
    const uint64_t key = cacheKey(charCode, size, fontIndex);
    if (const GlyphBitmapInfo* cached = useCached(key))
        return bitmap = cached;
    if (!makeRoom()) {
        LOG_ERROR("rasterizeGlyph: the glyph cache is full, glyph(charCode = %d) is left out\n",
                  int(charCode));
        return nullptr;
    }

    auto made = std::make_unique<GlyphBitmapInfo>();
    made->glyphIndex = glyphIndex;
    if (glyphIndex > 0) {
        if (charCode && font && font->setCharSize(size))
            rasterize(font->face, charCode, size, *made);
        return bitmap = store(key, std::move(made));
    }
    if (tryPlatformGlyphRenderer(*made)) {
        ++gGlyphs.rasterizations;
        gGlyphs.platformBytes += bytesOf(*made);
        bitmap = made.get();
        gGlyphs.platformBitmaps.push_back(std::move(made));
        return bitmap;
    }
    LOG_ERROR("rasterizeGlyph: can't draw glyph(charCode = %d), insert undefined symbol!\n", int(charCode));
    return bitmap = useCached(cacheKey(kQuestionMark, size, fontIndex));
}

bool GlyphInfo::tryPlatformGlyphRenderer(GlyphBitmapInfo& out) const {
    char text[5] = {};
    utf8Encode(charCode, text);
    if (!font)
        return false;
    TextRenderParams params;
    params.text = text;
    params.width = 512;
    params.height = 512;
    params.fontName = font->name.data();
    params.size = size;
    params.color = swapRedBlue(color);
    params.align = 1;
    TextRenderResult result;
    if (!platform::renderGlyph(&params, nullptr, 0, &result) || result.bitmapWidth <= 0 ||
        result.bitmapHeight <= 0 || !result.pixels ||
        uint64_t(result.bitmapWidth) * uint64_t(result.bitmapHeight) * 4 > result.bufferSize) {
        // A block handed back with a size that cannot hold the bitmap is not used.
        if (result.pixels)
            tolmar_free(result.pixels);
        LOG_ERROR("TryPlafromGlyphRenderer: fail to draw glyph(%s)!\n", text);
        return false;
    }
    out.pixels = static_cast<uint8_t*>(result.pixels);
    out.length = result.bufferSize;
    out.platform = true;
    out.bitmapWidth = out.pitch = out.advance = result.bitmapWidth;
    out.rows = out.bearingY = result.bitmapHeight;
    out.bearingX = 0;
    return true;
}

void GlyphInfo::beginLayout() {
    ++gGlyphs.layout;
}

void GlyphInfo::releaseAll() {
    gGlyphs.bitmaps.clear();
    gGlyphs.recency.clear();
    gGlyphs.bytes = 0;
    releasePlatformGlyphs();
}

void GlyphInfo::releasePlatformGlyphs() {
    gGlyphs.platformBitmaps.clear();
    gGlyphs.platformBytes = 0;
}

unsigned GlyphInfo::rasterizations() {
    return gGlyphs.rasterizations;
}

unsigned GlyphInfo::cacheSize() {
    return unsigned(gGlyphs.bitmaps.size());
}

size_t GlyphInfo::cacheBytes() {
    return gGlyphs.bytes;
}

char* utf8Encode(uint32_t codePoint, char* out) {
    if (codePoint < 0x80) {
        *out++ = char(codePoint);
    } else if (codePoint < 0x800) {
        *out++ = char(0xC0 | codePoint >> 6);
        *out++ = char(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        *out++ = char(0xE0 | codePoint >> 12);
        *out++ = char(0x80 | (codePoint >> 6 & 0x3F));
        *out++ = char(0x80 | (codePoint & 0x3F));
    } else {
        *out++ = char(0xF0 | (codePoint >> 18 & 0x07));
        *out++ = char(0x80 | (codePoint >> 12 & 0x3F));
        *out++ = char(0x80 | (codePoint >> 6 & 0x3F));
        *out++ = char(0x80 | (codePoint & 0x3F));
    }
    return out;
}
