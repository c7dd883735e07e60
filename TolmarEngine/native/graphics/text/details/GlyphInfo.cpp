#include "TolmarEngine/native/graphics/text/details/GlyphInfo.h"

#include "TolmarEngine/native/graphics/text/TextRenderParams.h"
#include "TolmarEngine/native/graphics/text/details/FontInfo.h"
#include "TolmarEngine/native/platform.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr uint32_t kQuestionMark = 63;
// Fields of the cache key: the code point, the size and the font's number.
constexpr int kKeySizeBits = 16;
constexpr int kKeyFontBits = 16;

struct GlyphCache {
    std::map<uint64_t, std::unique_ptr<GlyphBitmapInfo>> bitmaps;
    std::vector<std::unique_ptr<GlyphBitmapInfo>> platformBitmaps;
    unsigned rasterizations = 0;
};
GlyphCache gGlyphs;

bool keyFits(int size, int fontIndex) {
    return size >= 0 && size < (1 << kKeySizeBits) && fontIndex >= 0 && fontIndex < (1 << kKeyFontBits);
}

uint64_t cacheKey(uint32_t charCode, int size, int fontIndex) {
    return uint64_t(charCode) | uint64_t(size) << 32 | uint64_t(fontIndex) << (32 + kKeySizeBits);
}

} // namespace

uint32_t swapRedBlue(uint32_t colour) {
    return (colour & 0xFF00FF00u) | (colour & 0xFFu) << 16 | (colour >> 16 & 0xFFu);
}

GlyphBitmapInfo::~GlyphBitmapInfo() {
    tolmar_free(pixels);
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
    if (auto found = gGlyphs.bitmaps.find(key); found != gGlyphs.bitmaps.end())
        return bitmap = found->second.get();

    auto made = std::make_unique<GlyphBitmapInfo>();
    made->glyphIndex = glyphIndex;
    bool drawn = false;
    if (charCode && glyphIndex > 0 && font && font->setCharSize(size) &&
        !FT_Load_Glyph(font->face, FT_UInt(glyphIndex), FT_LOAD_RENDER | FT_LOAD_PEDANTIC)) {
        ++gGlyphs.rasterizations;
        const FT_GlyphSlot slot = font->face->glyph;
        made->advance = int(slot->advance.x >> 6);
        made->bearingX = int(slot->metrics.horiBearingX >> 6);
        made->bearingY = int(slot->metrics.horiBearingY >> 6);
        const FT_Bitmap& source = slot->bitmap;
        if (source.rows && source.pitch > 0) {
            made->length = source.rows * unsigned(source.pitch);
            made->pixels = static_cast<uint8_t*>(tolmar_malloc(made->length));
            if (made->pixels) {
                std::memcpy(made->pixels, source.buffer, made->length);
                made->rows = int(source.rows);
                made->bitmapWidth = int(source.width);
                made->pitch = source.pitch;
                made->advance = std::max(made->advance, made->bearingX + made->bitmapWidth);
                drawn = true;
            } else {
                made->length = 0;
            }
        }
    }
    if (drawn || glyphIndex > 0) {
        bitmap = made.get();
        gGlyphs.bitmaps.emplace(key, std::move(made));
        return bitmap;
    }
    if (tryPlatformGlyphRenderer(*made)) {
        ++gGlyphs.rasterizations;
        bitmap = made.get();
        gGlyphs.platformBitmaps.push_back(std::move(made));
        return bitmap;
    }
    LOG_ERROR("rasterizeGlyph: can't draw glyph(charCode = %d), insert undefined symbol!\n", int(charCode));
    if (auto fallback = gGlyphs.bitmaps.find(cacheKey(kQuestionMark, size, fontIndex));
        fallback != gGlyphs.bitmaps.end())
        return bitmap = fallback->second.get();
    return nullptr;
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

void GlyphInfo::releaseAll() {
    gGlyphs.bitmaps.clear();
    gGlyphs.platformBitmaps.clear();
}

void GlyphInfo::releasePlatformGlyphs() {
    gGlyphs.platformBitmaps.clear();
}

unsigned GlyphInfo::rasterizations() {
    return gGlyphs.rasterizations;
}

unsigned GlyphInfo::cacheSize() {
    return unsigned(gGlyphs.bitmaps.size());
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
