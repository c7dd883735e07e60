// Measuring and drawing text into RGBA bitmaps, in place of the platform's
// string drawing: fonts found by family name through fontconfig (never opened
// as paths), word-wrapped or tail-truncated lines, premultiplied colour. Sizes
// are in bitmap pixels. Any thread; calls are serialised inside. Fonts are
// values; bitmaps belong to the caller.
#pragma once

#include "platform/kit/geometry.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace textdraw {

class Face;

class Font {
public:
    // The installed family of that name at `size` pixels; "Courier" and the
    // system font's name stand for the monospace and sans families. Nothing
    // when no such family is installed or the size is below 1.
    static std::optional<Font> named(const std::string& family, double size);
    // The system's text font (sans) at `size` pixels (at least 1).
    static Font system(double size);

    double size() const { return mSize; }
    double ascender() const;
    // Below the baseline, so negative.
    double descender() const;
    double lineHeight() const;
    const std::string& family() const;
    // The same family `by` pixels smaller; nothing below 1.
    std::optional<Font> smaller(double by = 1) const;

private:
    Font(std::shared_ptr<Face> face, double size) : mFace(std::move(face)), mSize(size) {}
    std::shared_ptr<Face> mFace;
    double mSize;
    friend struct Access;
};

enum class LineBreak {
    WordWrap,     // lines broken between words (inside a word longer than the width)
    TruncateTail, // each line cut to the width, ending with an ellipsis
    Clip          // lines only where the text breaks them; anything wider is cut off
};
enum class Align { Left, Center, Right };

// The laid-out text's size within `bound`: the widest line and the height of
// the lines that fit (at least one). An empty text measures 0 × 0.
kit::Size boundingRect(const std::u32string& text, const Font& font, kit::Size bound, LineBreak lineBreak);

// Rows of width × 4 bytes (R, G, B, A, colour premultiplied), row 0 on top.
struct Bitmap {
    uint8_t* rgba = nullptr;
    int width = 0;
    int height = 0;
};

void clear(Bitmap& bitmap);
// Draws the text laid out in `rect` as boundingRect lays it out, each line
// aligned within the rectangle's width, in the opaque colour 0xRRGGBB.
void draw(Bitmap& bitmap, const std::u32string& text, const Font& font, kit::Rect rect, LineBreak lineBreak,
          Align align, uint32_t rgb);
void fillRect(Bitmap& bitmap, kit::Rect rect, uint32_t rgb);

// UTF-8 to code points; each invalid sequence becomes one space.
std::u32string decodeUtf8(const std::string& text);

namespace testing {
// FreeType's heap for this text drawing: what it holds, and its ceiling
// (the default when given 0).
size_t freetypeBytesInUse();
void setFreetypeCeiling(size_t bytes);
} // namespace testing

} // namespace textdraw
