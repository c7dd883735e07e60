#include "TolmarEngine/native/graphics/text/tolmar_freetype.h"

#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/text/details/FontInfo.h"
#include "TolmarEngine/native/graphics/text/details/GlyphInfo.h"
#include "TolmarEngine/native/graphics/text/details/TextAttr.h"
#include "TolmarEngine/native/tools/string_tools.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include <fribidi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kDefaultArea = 2048;
constexpr int kDefaultMaxLines = 1024;
constexpr int kArabic = 13;
constexpr uint32_t kLineFeed = 10;
constexpr uint32_t kSpace = 32;
constexpr uint32_t kTab = 9;
constexpr uint32_t kFullStop = 46;
// A text bitmap larger than this is refused rather than allocated.
constexpr uint64_t kMaxBitmapBytes = 64ull << 20;

struct Line {
    int first = 0;
    int end = -1; // one past the last code point that leaves ink
    int width = 0;
    int height = 0;
    int ascent = 0;
    int gap = 0; // space above the line
};

struct LayoutRequest {
    FontInfo* font = nullptr;
    int size = 0;
    uint32_t colour = 0;
    int width = 0;
    int height = 0;
    int maxLines = 0;
    bool ellipsis = false;
    int lineSpacing = 0;
    bool breakAnywhere = false;
};

struct TextRendererState {
    FT_Library library = nullptr;
    std::vector<uint32_t> text = std::vector<uint32_t>(512);
    std::vector<TextAttr> attrs;
    std::vector<GlyphInfo> glyphs;
    std::vector<Line> lines;
    std::vector<textRenderer::BoxRect> boxes;
    bool rightToLeft = false;
    int fitWidth = 0;
    int fitHeight = 0;
    TextInk ink;
};
textRenderer::Limits gLimits;
// Declared before the state, so it outlives the library the state holds.
freetype_heap::Heap gHeap([] { return gLimits.freetypeBytes; });
TextRendererState gText;
bool gBatcherEnabled = false;

bool isRightToLeftCode(uint32_t c) {
    static constexpr uint32_t kRanges[][2] = {
        {0x05BE, 0x05BE},   {0x05C0, 0x05C0},   {0x05C3, 0x05C3},   {0x05C6, 0x05C6},   {0x05D0, 0x05F4},
        {0x0608, 0x0608},   {0x060B, 0x060B},   {0x060D, 0x060D},   {0x061B, 0x064A},   {0x066D, 0x066F},
        {0x0671, 0x06D5},   {0x06E5, 0x06E6},   {0x06EE, 0x06EF},   {0x06FA, 0x0710},   {0x0712, 0x072F},
        {0x074D, 0x07A5},   {0x07B1, 0x07EA},   {0x07F4, 0x07F5},   {0x07FA, 0x0815},   {0x081A, 0x081A},
        {0x0824, 0x0824},   {0x0828, 0x0828},   {0x0830, 0x0858},   {0x085E, 0x08AC},   {0x200F, 0x200F},
        {0xFB1D, 0xFB1D},   {0xFB1F, 0xFB28},   {0xFB2A, 0xFD3D},   {0xFD50, 0xFDFC},   {0xFE70, 0xFEFC},
        {0x10800, 0x1091B}, {0x10920, 0x10A00}, {0x10A10, 0x10A33}, {0x10A40, 0x10B35}, {0x10B40, 0x10C48},
        {0x1EE00, 0x1EEBB},
    };
    for (const auto& range : kRanges)
        if (c >= range[0] && c <= range[1])
            return true;
    return false;
}

bool makeCodePoints(const TextRenderParams& params) {
    gText.text.clear();
    if (params.utf32) {
        for (const uint32_t* c = static_cast<const uint32_t*>(params.text); *c; ++c)
            gText.text.push_back(*c);
    } else {
        for (wchar_t c : string_tools::utf8ToWide(static_cast<const char*>(params.text)))
            gText.text.push_back(uint32_t(c));
    }
    if (gText.text.empty()) {
        LOG_ERROR("textRenderer: no utf32 characters in string: '%s'\n",
                  params.utf32 ? "" : static_cast<const char*>(params.text));
        return false;
    }
    if (gText.text.size() > gLimits.maxTextCodePoints) {
        LOG_ERROR("textRenderer: text of %zu code points is longer than %u\n", gText.text.size(),
                  gLimits.maxTextCodePoints);
        return false;
    }
    return true;
}

// Reorders right-to-left runs with FriBidi; true when the paragraph is
// right-to-left, in which case the text is left in logical reading order.
bool applyBidi() {
    std::vector<uint32_t>& text = gText.text;
    if (std::none_of(text.begin(), text.end(), isRightToLeftCode))
        return false;
    while (!text.empty() && text.back() == kSpace)
        text.pop_back();
    const int length = int(text.size());
    if (!length)
        return false;

    // Line feeds and boxes stand out of the shaping as spaces.
    std::vector<FriBidiChar> work(text.begin(), text.end());
    std::vector<int> held;
    for (int k = 0; k < length; ++k) {
        if (work[size_t(k)] == kLineFeed ||
            (work[size_t(k)] == GlyphInfo::kBoxCode && !gText.attrs.empty())) {
            held.push_back(k);
            work[size_t(k)] = kSpace;
        }
    }
    const size_t count = text.size();
    std::vector<FriBidiCharType> types(count);
    std::vector<FriBidiBracketType> brackets(count);
    std::vector<FriBidiLevel> levels(count);
    std::vector<FriBidiArabicProp> joining(count);
    fribidi_get_bidi_types(work.data(), length, types.data());
    fribidi_get_bracket_types(work.data(), length, types.data(), brackets.data());
    FriBidiParType direction = localization::getLanguage() == kArabic ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_ON;
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction,
                                             levels.data()))
        return false;
    fribidi_get_joining_types(work.data(), length, joining.data());
    fribidi_join_arabic(types.data(), length, levels.data(), joining.data());
    fribidi_shape(FRIBIDI_FLAG_SHAPE_MIRRORING | FRIBIDI_FLAG_SHAPE_ARAB_PRES | FRIBIDI_FLAG_SHAPE_ARAB_LIGA,
                  levels.data(), length, joining.data(), work.data());
    for (int k : held)
        work[size_t(k)] = text[size_t(k)];
    if (!fribidi_reorder_line(0, types.data(), length, 0, direction, levels.data(), work.data(), nullptr))
        return false;

    std::copy(work.begin(), work.end(), text.begin());
    const bool rightToLeft = FRIBIDI_IS_RTL(direction) && length >= 2;
    if (rightToLeft)
        std::reverse(text.begin(), text.end());
    return rightToLeft;
}

enum class Attempt { Fits, Shorten, Fails };

// The metrics that the line's glyphs raise.
struct LineMetrics {
    int ascent = 0;
    int descent = 0;
    int spacing = 0;
};

void setLineFont(FontInfo* font, int size, int lineSpacing, bool lineStart, LineMetrics& metrics) {
    font->setCharSize(size);
    if (lineStart) {
        metrics.ascent = font->getAscent();
        metrics.descent = font->getDescent();
    } else {
        metrics.ascent = std::max(metrics.ascent, font->getAscent());
        metrics.descent = std::max(metrics.descent, font->getDescent());
    }
    if (lineSpacing)
        metrics.spacing = (metrics.ascent + metrics.descent) * lineSpacing / 100;
}

// One layout attempt at `size`.
Attempt layoutAttempt(const LayoutRequest& request, int size, int& shortenAt) {
    const std::vector<uint32_t>& text = gText.text;
    const int count = int(text.size());
    GlyphInfo::beginLayout();
    gText.glyphs.assign(text.size(), GlyphInfo{});
    gText.lines.clear();
    int totalHeight = 0;
    int gap = 0;
    int widest = 0;
    int position = 0;
    LineMetrics metrics;
    bool done = count == 0;
    while (!done) {
        Line line;
        line.first = position;
        struct {
            bool recorded = false;
            int end = -1;
            int next = 0;
            LineMetrics metrics;
            int width = 0;
        } candidate;
        bool lineStart = true;
        bool wrapped = false;
        // The code point that did not fit: a shortened text is cut from it.
        int overflowAt = 0;
        FontInfo* previousFont = nullptr;
        int previousSize = 0;
        while (true) {
            if (position >= count) {
                done = true;
                break;
            }
            const uint32_t c = text[size_t(position)];
            if (c == kLineFeed) {
                ++position;
                done = position >= count || int(gText.lines.size()) + 1 == request.maxLines;
                break;
            }
            FontInfo* font = request.font;
            int charSize = size;
            uint32_t colour = request.colour;
            TextAttr::apply(gText.attrs, font, charSize, colour, position);
            charSize = std::min(charSize, gLimits.maxGlyphPixelSize);
            if (lineStart || font != previousFont || charSize != previousSize)
                setLineFont(font, charSize, request.lineSpacing, lineStart, metrics);
            lineStart = false;
            previousFont = font;
            previousSize = charSize;
            GlyphInfo& glyph = gText.glyphs[size_t(position)];
            glyph.color = colour;

            int advance = 0;
            bool ink = false;
            const TextAttr* box =
                c == GlyphInfo::kBoxCode ? TextAttr::findBox(gText.attrs, position) : nullptr;
            if (box) {
                glyph.charCode = c;
                metrics.ascent = std::max(metrics.ascent, box->values.boxHeight - box->values.boxDescent);
                metrics.descent = std::max(metrics.descent, box->values.boxDescent);
                advance = box->values.boxWidth;
                ink = true;
            } else {
                glyph.set(c, font, charSize);
                const GlyphBitmapInfo* bitmap = glyph.getBitmap();
                if (!bitmap) {
                    ++position;
                    continue;
                }
                ink = bitmap->bitmapWidth != 0;
                if (bitmap->bearingY > metrics.ascent)
                    metrics.ascent = bitmap->bearingY;
                else
                    metrics.descent = std::max(metrics.descent, bitmap->rows - bitmap->bearingY);
                advance = bitmap->advance;
                if (line.width == 0 && bitmap->bearingX != 0)
                    line.width = std::abs(bitmap->bearingX);
                if (c == kSpace || c == kTab) {
                    candidate.recorded = true;
                    candidate.end = line.end;
                    candidate.next = position + 1;
                    candidate.metrics = metrics;
                    candidate.width = line.width;
                }
            }
            const int newWidth = line.width + advance;
            if (newWidth > request.width) {
                overflowAt = position;
                // A line never ends before its first code point, so every break moves on.
                if (request.breakAnywhere && line.width >= 1 && position > line.first &&
                    !(candidate.recorded && candidate.end >= 0)) {
                    line.end = position;
                } else if (candidate.recorded && candidate.end >= 1 && candidate.width != 0) {
                    line.end = candidate.end;
                    line.width = candidate.width;
                    metrics.ascent = candidate.metrics.ascent;
                    metrics.descent = candidate.metrics.descent;
                    position = candidate.next;
                } else {
                    return Attempt::Fails;
                }
                wrapped = true;
                break;
            }
            line.width = newWidth;
            if (ink)
                line.end = position + 1;
            ++position;
        }
        widest = std::max(widest, line.width);
        line.height = metrics.ascent + metrics.descent;
        line.ascent = metrics.ascent;
        if (!gText.lines.empty() && metrics.spacing != 0)
            gap = metrics.spacing;
        line.gap = gText.lines.empty() ? 0 : gap;
        gText.lines.push_back(line);
        totalHeight += line.height + line.gap;
        if (totalHeight > request.height)
            return Attempt::Fails;
        if (wrapped && int(gText.lines.size()) == request.maxLines && position < count) {
            if (request.ellipsis && overflowAt > 3) {
                shortenAt = overflowAt - 3;
                return Attempt::Shorten;
            }
            return Attempt::Fails;
        }
        if (wrapped)
            done = false;
    }
    gText.fitWidth = widest;
    gText.fitHeight = totalHeight;
    return Attempt::Fits;
}

// One attempt at `size`, the markup's sizes and boxes scaled to it.
Attempt layoutAt(const LayoutRequest& request, int size, int& shortenAt) {
    TextAttr::rescale(gText.attrs, size, request.size);
    return layoutAttempt(request, size, shortenAt);
}

// The largest size from the request's down that fits, found by halving the
// range between the smallest size that failed and the largest that fit, taking
// a text that fits at a size to fit at every smaller one; false when size 1 fails.
bool layout(const LayoutRequest& request, int& shortenAt) {
    shortenAt = -1;
    gText.fitWidth = gText.fitHeight = 0;
    if (gText.text.empty()) {
        gText.glyphs.clear();
        gText.lines.clear();
        return true;
    }
    if (request.size < 1)
        return false;
    if (layoutAt(request, request.size, shortenAt) != Attempt::Fails)
        return true;
    int fits = 0;
    int fails = request.size;
    int last = request.size;
    while (fails - fits > 1) {
        last = fits + (fails - fits) / 2;
        if (layoutAt(request, last, shortenAt) == Attempt::Fails)
            fails = last;
        else
            fits = last;
    }
    if (!fits)
        return false;
    // The glyphs and lines drawn are those of the size chosen.
    return last == fits || layoutAt(request, fits, shortenAt) != Attempt::Fails;
}

unsigned nextPowerOfTwo(unsigned value) {
    unsigned power = 1;
    while (power < value)
        power <<= 1;
    return power;
}

bool drawnColourSwapped() {
    const Render* core = render::get();
    return !core || core->backendType() == 2;
}

// Grows the ink's box by a glyph's, as far as it lies inside the text's.
void addInk(const GlyphInfo& glyph, const GlyphBitmapInfo& bitmap, int x, int y) {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + bitmap.bitmapWidth, gText.fitWidth);
    const int y1 = std::min(y + bitmap.rows, gText.fitHeight);
    if (x1 <= x0 || y1 <= y0)
        return;
    TextInk& ink = gText.ink;
    if (ink.width == 0) {
        ink = {x0, y0, x1 - x0, y1 - y0, ink.capHeight};
    } else {
        const int right = std::max(ink.x + ink.width, x1), bottom = std::max(ink.y + ink.height, y1);
        ink.x = std::min(ink.x, x0);
        ink.y = std::min(ink.y, y0);
        ink.width = right - ink.x;
        ink.height = bottom - ink.y;
    }
    if (glyph.font)
        ink.capHeight = std::max(ink.capHeight, int(std::lround(float(glyph.size) * glyph.font->capHeight)));
}

void drawLines(uint32_t* pixels, int bitmapWidth, int bitmapHeight, int align) {
    const bool swapColour = drawnColourSwapped();
    const TextRenderResult::Fit fitResult{gText.fitWidth, gText.fitHeight};
    gText.ink = TextInk();
    int top = 0;
    for (const Line& line : gText.lines) {
        top += line.gap;
        if (gText.rightToLeft && line.end > line.first) {
            std::reverse(gText.text.begin() + line.first, gText.text.begin() + line.end);
            std::reverse(gText.glyphs.begin() + line.first, gText.glyphs.begin() + line.end);
            if (!gText.attrs.empty())
                TextAttr::mirror(gText.attrs, line.first, line.end);
        }
        int xOffset = 0;
        if (align == 0)
            xOffset = (gText.fitWidth - line.width) / 2;
        else if (align == 2 || (align == 1 && gText.rightToLeft))
            xOffset = gText.fitWidth - line.width;
        TOLMAR_ASSERT(xOffset >= 0);
        int x = xOffset;
        for (int p = line.first; p < line.end; ++p) {
            GlyphInfo& glyph = gText.glyphs[size_t(p)];
            if (glyph.charCode == GlyphInfo::kBoxCode) {
                if (const TextAttr* box = TextAttr::findBox(gText.attrs, p)) {
                    const TextAttr::Values& v = box->values;
                    gText.boxes.push_back(
                        {x, top + line.ascent - (v.boxHeight - v.boxDescent), v.boxWidth, v.boxHeight});
                    x += v.boxWidth;
                    continue;
                }
            }
            const GlyphBitmapInfo* bitmapInfo = glyph.getBitmap();
            if (!bitmapInfo)
                continue;
            const int y = top + line.ascent - bitmapInfo->bearingY;
            // Rows above the bitmap are cut; a glyph wholly above it is left out.
            const int yPos = std::max(y, 0);
            const int glyphHeight = bitmapInfo->rows + std::min(y, 0);
            if (y < 0 && glyphHeight <= 0)
                continue;
            int xPos = x + bitmapInfo->bearingX;
            if (bitmapInfo->bearingX < 0 && x < -bitmapInfo->bearingX) {
                if (gText.rightToLeft) {
                    xPos = x;
                } else {
                    x = -bitmapInfo->bearingX;
                    xPos = 0;
                }
            }
            // Reported, then clipped by the blit.
            TOLMAR_SOFT_ASSERT(xPos >= 0 && xPos + (int)bitmapInfo->bitmapWidth <= fitResult.width);
            TOLMAR_SOFT_ASSERT(yPos >= 0 && yPos + glyphHeight <= fitResult.height);
            const uint32_t colour = swapColour ? swapRedBlue(glyph.getColor()) : glyph.getColor();
            bitmapInfo->blit(pixels, bitmapWidth, bitmapHeight, xPos, y, colour);
            addInk(glyph, *bitmapInfo, xPos, y);
            x += bitmapInfo->advance;
        }
        top += line.height;
    }
}

void restoreLiterals() {
    for (uint32_t& c : gText.text) {
        if (c == textRenderer::kLiteralLess)
            c = '<';
        else if (c == textRenderer::kLiteralBracket)
            c = '[';
    }
}

} // namespace

namespace textRenderer {

void setLimits(const Limits& limits) {
    gLimits = limits;
}

const Limits& limits() {
    return gLimits;
}

size_t freetypeBytesInUse() {
    return gHeap.bytesInUse();
}

bool init() {
    if (gText.library) {
        LOG_INFO("Freetype library is already initialized!\n");
        return false;
    }
    gText.library = gHeap.newLibrary();
    if (!gText.library) {
        LOG_ERROR("Couldn't initialize Freetype library\n");
        return false;
    }
    FontInfo::setLibrary(gText.library);
    return true;
}

void shutdown() {
    if (!gText.library)
        return;
    GlyphInfo::releaseAll();
    gText.glyphs.clear();
    FontInfo::releaseAll();
    FT_Done_Library(gText.library);
    gText.library = nullptr;
}

bool loadFont(const char* name, const char* path) {
    if (!name || !path) {
        LOG_ERROR("loadFont: font name is empty\n");
        return false;
    }
    if (!gText.library) {
        LOG_ERROR("loadFont: FreeType not inited\n");
        return false;
    }
    if (FontInfo::find(name)) {
        LOG_WARNING("loadFont: font '%s' already loaded\n", name);
        return false;
    }
    return FontInfo::load(name, path);
}

bool renderText(const TextRenderParams& params, void* buffer, unsigned bufferSize, TextRenderResult* result) {
    GlyphInfo::releasePlatformGlyphs();
    gText.boxes.clear();
    gText.rightToLeft = false;
    if (!params.text || !result || !makeCodePoints(params))
        return false;
    if (!TextAttr::parse(gText.text, gText.attrs)) {
        LOG_ERROR("textRenderer: text has more than %u markup tags\n", gLimits.maxMarkupTags);
        return false;
    }
    restoreLiterals();
    if (gText.text.empty())
        return false;
    FontInfo* font = FontInfo::find(params.fontName);
    if (!font) {
        LOG_ERROR("textRenderer: Couldn't find font '%s', must be loaded at first!\n",
                  params.fontName ? params.fontName : "");
        return false;
    }
    gText.rightToLeft = applyBidi();

    LayoutRequest request;
    request.font = font;
    request.size = params.size;
    if (request.size > gLimits.maxGlyphPixelSize) {
        LOG_WARNING("textRenderer: font size %d is drawn at %d, the largest glyph size\n", params.size,
                    gLimits.maxGlyphPixelSize);
        request.size = gLimits.maxGlyphPixelSize;
    }
    request.colour = swapRedBlue(params.color);
    request.width = params.width ? params.width : kDefaultArea;
    request.height = params.height > 0 ? params.height : kDefaultArea;
    request.maxLines = params.maxLines > 0 ? params.maxLines : kDefaultMaxLines;
    request.ellipsis = params.ellipsis;
    request.lineSpacing = params.lineSpacing;
    request.breakAnywhere = params.breakAnywhere;
    int shortenAt = -1;
    bool fits = layout(request, shortenAt);
    if (fits && shortenAt >= 0) {
        gText.text.resize(size_t(shortenAt));
        gText.text.insert(gText.text.end(), 3, kFullStop);
        fits = layout(request, shortenAt);
    }
    if (!fits) {
        LOG_ERROR("textRenderer: Couldn't fit text in specified rect (%d,%d), font size is '%d'\n",
                  params.width, params.height, params.size);
        return false;
    }
    if (gText.fitWidth <= 0 || gText.fitHeight <= 0 || shortenAt >= 0) {
        LOG_ERROR("textRenderer: nothing to render\n");
        return false;
    }

    unsigned width = unsigned(gText.fitWidth);
    unsigned height = unsigned(gText.fitHeight);
    if (params.powerOfTwo) {
        width = nextPowerOfTwo(width);
        height = nextPowerOfTwo(height);
    }
    const uint64_t bytes = uint64_t(width) * height * 4;
    if (bytes > kMaxBitmapBytes) {
        LOG_ERROR("textRenderer: text bitmap %ux%u is too large\n", width, height);
        return false;
    }
    void* pixels = buffer;
    unsigned size = bufferSize;
    if (!buffer || bufferSize < bytes) {
        pixels = tolmar_malloc(unsigned(bytes));
        if (!pixels)
            return false;
        size = unsigned(bytes);
    }
    result->fitResult.width = gText.fitWidth;
    result->fitResult.height = gText.fitHeight;
    result->bitmapWidth = int(width);
    result->bitmapHeight = int(height);
    result->format = 0;
    result->pixels = pixels;
    result->bufferSize = size;
    // Only the bitmap's bytes: the caller's buffer may be far larger than one text.
    std::memset(pixels, 0, size_t(bytes));
    const int align = params.align >= 0 && params.align <= 2 ? params.align : 0;
    drawLines(static_cast<uint32_t*>(pixels), int(width), int(height), align);
    result->ink = gText.ink;
    return true;
}

const std::vector<BoxRect>& getBoxRects() {
    return gText.boxes;
}

bool wasRightToLeft() {
    return gText.rightToLeft;
}

const std::vector<uint32_t>& getDrawnCodePoints() {
    return gText.text;
}

std::string escapeMarkup(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '<')
            string_tools::appendUtf8(out, kLiteralLess);
        else if (c == '[')
            string_tools::appendUtf8(out, kLiteralBracket);
        else
            out.push_back(c);
    }
    return out;
}

} // namespace textRenderer

namespace textBatcher {

void init() {
    gBatcherEnabled = false;
}

void shutdown() {
    gBatcherEnabled = false;
}

bool isEnabled() {
    return gBatcherEnabled;
}

} // namespace textBatcher
