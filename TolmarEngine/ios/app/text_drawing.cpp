#include "TolmarEngine/ios/app/text_drawing.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "platform/textdraw/textdraw.h"

#include <cmath>
#include <optional>
#include <string>

namespace text_drawing {
namespace {

constexpr int kDefaultWidth = 2048;
constexpr double kUnboundedHeight = 1024;

// The request's text as code points; characters that do not decode become
// spaces, in a buffer of this call's own.
std::u32string codePointsOf(const TextRenderParams& params) {
    if (!params.text)
        return {};
    if (!params.utf32)
        return textdraw::decodeUtf8(static_cast<const char*>(params.text));
    std::u32string text;
    for (const auto* c = static_cast<const char32_t*>(params.text); *c; ++c)
        text.push_back((*c >= 0xD800 && *c <= 0xDFFF) || *c > 0x10FFFF ? U' ' : *c);
    return text;
}

// Font names are ASCII family names.
std::optional<textdraw::Font> fontOf(const TextRenderParams& params) {
    if (!params.fontName)
        return std::nullopt;
    for (const char* c = params.fontName; *c; ++c)
        if (static_cast<unsigned char>(*c) > 0x7F)
            return std::nullopt;
    return textdraw::Font::named(params.fontName, params.size);
}

// A side in pixels: the next power of two when asked, else the next whole
// number; never below 1, and held far below where 64-bit products wrap.
uint64_t sideOf(double length, bool powerOfTwo) {
    constexpr double kLargest = double(1ull << 30);
    const double side = powerOfTwo ? std::exp2(std::ceil(std::log2(length))) : std::ceil(length);
    return side < 1 ? 1 : side > kLargest ? uint64_t(kLargest) : static_cast<uint64_t>(side);
}

textdraw::Align alignmentOf(int align) {
    return align == 0 ? textdraw::Align::Center : align == 2 ? textdraw::Align::Right : textdraw::Align::Left;
}

} // namespace

BitmapSize bitmapSizeFor(double w, double h, bool powerOfTwo) {
    h += 0.01;
    return {sideOf(w, powerOfTwo), sideOf(h, powerOfTwo), static_cast<int>(w), static_cast<int>(h)};
}

bool renderText(const TextRenderParams* params, void* buffer, unsigned bufferSize, TextRenderResult* result) {
    if (!params || !result)
        return false;
    const std::u32string text = codePointsOf(*params);
    std::optional<textdraw::Font> font = fontOf(*params);
    if (!font) {
        LOG_ERROR("Couldn't create font for rendering text (%s, %d)\n",
                  params->fontName ? params->fontName : "", params->size);
        return false;
    }

    const textdraw::LineBreak lineBreak =
        params->ellipsis ? textdraw::LineBreak::TruncateTail : textdraw::LineBreak::WordWrap;
    const double width = params->width > 0 ? params->width : kDefaultWidth;
    const double height = params->ellipsis && params->height >= 1 ? params->height : kUnboundedHeight;
    kit::Size measured = textdraw::boundingRect(text, *font, {width, height}, lineBreak);

    // Too tall: one pixel smaller at a time, down to size 1 at the least.
    if (!params->ellipsis && params->height >= 1 && measured.height > params->height) {
        while (std::optional<textdraw::Font> smaller = font->smaller()) {
            font = smaller;
            measured = textdraw::boundingRect(text, *font, {width, kUnboundedHeight}, lineBreak);
            if (measured.height <= params->height)
                break;
        }
    }
    if (measured.width <= 0 || measured.height <= 0)
        return false;
    const BitmapSize size = bitmapSizeFor(measured.width, measured.height, params->powerOfTwo);
    const double w = measured.width;
    const double h = measured.height + 0.01;
    const uint64_t bitmapWidth = size.width;
    const uint64_t bitmapHeight = size.height;
    // Each side is at most 2^30, so the product cannot wrap.
    const uint64_t needed = bitmapWidth * bitmapHeight * 4;
    if (needed > kMaxBitmapBytes) {
        LOG_ERROR("Text of %llu x %llu pixels is too large to render\n",
                  static_cast<unsigned long long>(bitmapWidth),
                  static_cast<unsigned long long>(bitmapHeight));
        return false;
    }
    void* pixels = buffer;
    unsigned capacity = bufferSize;
    if (needed > bufferSize) {
        pixels = tolmar_malloc(static_cast<unsigned>(needed));
        if (!pixels) {
            LOG_ERROR("Couldn't allocate memory at size %d for render text\n", static_cast<int>(needed));
            return false;
        }
        capacity = static_cast<unsigned>(needed);
    } else if (!pixels) {
        return false;
    }

    textdraw::Bitmap bitmap{static_cast<uint8_t*>(pixels), static_cast<int>(bitmapWidth),
                            static_cast<int>(bitmapHeight)};
    textdraw::clear(bitmap);
    const uint32_t rgb = params->color & 0xFFFFFF;
    textdraw::draw(bitmap, text, *font, {{0, 0}, {w, h}}, lineBreak, alignmentOf(params->align), rgb);
    if (params->underline >= 1)
        textdraw::fillRect(bitmap, {{0, h + font->descender() - 1}, {w, double(params->underline)}}, rgb);

    result->fitResult.width = size.textWidth;
    result->fitResult.height = size.textHeight;
    result->bitmapWidth = static_cast<int>(bitmapWidth);
    result->bitmapHeight = static_cast<int>(bitmapHeight);
    result->format = 0;
    result->pixels = pixels;
    result->bufferSize = capacity;
    return true;
}

} // namespace text_drawing
