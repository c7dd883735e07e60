#include "platform/textdraw/textdraw.h"

#include "TolmarEngine/native/core/FreetypeHeap.h"
#include "TolmarEngine/native/core/prerequisites.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace textdraw {

// One font file opened once; sizes are set per call under the library lock.
class Face {
public:
    Face(FT_Face face, std::string family) : mFace(face), mFamily(std::move(family)) {}
    ~Face() { FT_Done_Face(mFace); }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    FT_Face face() const { return mFace; }
    const std::string& family() const { return mFamily; }
    // The advance of one character at a size in 1/64 pixels, unhinted, cached.
    double advance(char32_t c, long size64);
    void setSize(long size64);

    // A character's coverage at a size, rendered once.
    struct Glyph {
        int left = 0, top = 0, width = 0, rows = 0;
        std::vector<uint8_t> coverage;
    };
    const Glyph* glyph(char32_t c, long size64);

private:
    static uint64_t keyOf(char32_t c, long size64) { return (uint64_t(size64) << 32) | c; }

    FT_Face mFace;
    std::string mFamily;
    long mSize64 = 0;
    std::unordered_map<uint64_t, double> mAdvances;
    std::unordered_map<uint64_t, Glyph> mGlyphs;
};

struct Access {
    static const std::shared_ptr<Face>& face(const Font& font) { return font.mFace; }
    static Font make(std::shared_ptr<Face> face, double size) { return Font(std::move(face), size); }
};

namespace {

constexpr char32_t kEllipsis = U'\u2026';
// Glyphs and advances kept per font file; a full cache starts over.
constexpr size_t kMaxCached = 16384;
constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_HINTING;

std::atomic<size_t> gFreetypeCeiling{freetype_heap::kDefaultCeiling};

// FreeType stays up for the whole process, so a font kept in a static
// still has its library when it goes; fontconfig's own configuration is
// given back at exit. The heap comes first, so it outlives the faces.
struct Library {
    freetype_heap::Heap heap{[] { return gFreetypeCeiling.load(std::memory_order_relaxed); }};
    std::recursive_mutex mutex;
    FT_Library freetype = heap.newLibrary();
    FcConfig* config = FcInitLoadConfigAndFonts();
    std::map<std::string, std::shared_ptr<Face>> faces;    // by file
    std::map<std::string, std::shared_ptr<Face>> families; // by asked name; null when none matched
    ~Library() {
        families.clear();
        faces.clear();
        FcConfigDestroy(config);
    }
};

Library& library() {
    static Library lib;
    return lib;
}

long size64Of(double size) {
    return std::lround(size * 64);
}

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The few names the shell asks for that are not family names here.
const char* genericFamilyFor(const std::string& name) {
    static const std::map<std::string, const char*> aliases{
        {"courier", "monospace"}, {"courier new", "monospace"}, {"system", "sans-serif"}};
    const auto found = aliases.find(lowered(name));
    return found == aliases.end() ? nullptr : found->second;
}

// The file fontconfig matches to the family, and whether the match carries
// that family (a generic name accepts any match).
std::shared_ptr<Face> openFamily(const std::string& family, bool generic) {
    Library& lib = library();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(lib.config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(lib.config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return nullptr;
    std::shared_ptr<Face> face;
    bool named = generic;
    FcChar8* value = nullptr;
    for (int i = 0; !named && FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i)
        named = lowered(reinterpret_cast<const char*>(value)) == lowered(family);
    FcChar8* file = nullptr;
    int index = 0;
    if (named && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        const std::string path = reinterpret_cast<const char*>(file);
        FcChar8* matchedFamily = nullptr;
        FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily);
        auto& cached = lib.faces[path];
        FT_Face ft = nullptr;
        if (!cached && FT_New_Face(lib.freetype, path.c_str(), index, &ft) == 0)
            cached =
                std::make_shared<Face>(ft, matchedFamily ? reinterpret_cast<const char*>(matchedFamily) : "");
        face = cached;
    }
    FcPatternDestroy(match);
    return face;
}

struct Line {
    std::u32string text;
    double width = 0;
};

struct Layout {
    std::vector<Line> lines;
    double width = 0;
    double lineHeight = 0;
};

double widthOf(Face& face, long size64, const std::u32string& text) {
    double width = 0;
    for (char32_t c : text)
        width += face.advance(c, size64);
    return width;
}

// The widest prefix that fits `limit` followed by an ellipsis.
Line truncated(Face& face, long size64, const std::u32string& text, double limit) {
    const double ellipsis = face.advance(kEllipsis, size64);
    Line line;
    double width = 0;
    for (char32_t c : text) {
        const double next = face.advance(c, size64);
        if (width + next + ellipsis > limit)
            break;
        line.text.push_back(c);
        width += next;
    }
    line.text.push_back(kEllipsis);
    line.width = width + ellipsis;
    return line;
}

// Greedy word wrap; spaces at a break hang past the line and are not counted.
void wrap(Face& face, long size64, const std::u32string& paragraph, double limit, std::vector<Line>& out) {
    Line line;
    double spaces = 0; // trailing spaces not yet counted
    size_t breakAt = std::u32string::npos;
    for (char32_t c : paragraph) {
        const double advance = face.advance(c, size64);
        if (c == U' ') {
            line.text.push_back(c);
            spaces += advance;
            breakAt = line.text.size();
            continue;
        }
        if (!line.text.empty() && line.width + spaces + advance > limit && line.width > 0) {
            std::u32string rest;
            if (breakAt != std::u32string::npos) {
                rest = line.text.substr(breakAt);
                line.text.resize(breakAt);
            }
            while (!line.text.empty() && line.text.back() == U' ')
                line.text.pop_back();
            line.width = widthOf(face, size64, line.text);
            out.push_back(std::move(line));
            line = Line{rest, widthOf(face, size64, rest)};
            spaces = 0;
            breakAt = std::u32string::npos;
        }
        line.width += spaces + advance;
        spaces = 0;
        line.text.push_back(c);
    }
    out.push_back(std::move(line));
}

Layout layOut(const std::u32string& text, const Font& font, kit::Size bound, LineBreak lineBreak) {
    Face& face = *Access::face(font);
    const long size64 = size64Of(font.size());
    Layout layout;
    layout.lineHeight = font.lineHeight();
    if (text.empty())
        return layout;
    std::vector<Line> lines;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find(U'\n', start), text.size());
        const std::u32string paragraph = text.substr(start, end - start);
        const double width = widthOf(face, size64, paragraph);
        if (lineBreak == LineBreak::WordWrap)
            wrap(face, size64, paragraph, bound.width, lines);
        else if (lineBreak == LineBreak::TruncateTail && width > bound.width)
            lines.push_back(truncated(face, size64, paragraph, bound.width));
        else
            lines.push_back({paragraph, lineBreak == LineBreak::Clip ? std::min(width, bound.width) : width});
        start = end + 1;
    }
    const size_t fit = std::max<size_t>(1, size_t(std::floor(bound.height / layout.lineHeight + 1e-9)));
    if (lines.size() > fit) {
        lines.resize(fit);
        if (lineBreak == LineBreak::TruncateTail)
            lines.back() = truncated(face, size64, lines.back().text + U' ', bound.width);
    }
    for (const Line& line : lines)
        layout.width = std::max(layout.width, line.width);
    layout.lines = std::move(lines);
    return layout;
}

// Source-over of an opaque colour at coverage `alpha` onto a premultiplied pixel.
void blend(uint8_t* p, uint32_t rgb, unsigned alpha) {
    if (alpha == 0)
        return;
    const unsigned keep = 255 - alpha;
    const unsigned src[3] = {(rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF};
    for (int i = 0; i < 3; ++i)
        p[i] = uint8_t((src[i] * alpha + p[i] * keep + 127) / 255);
    p[3] = uint8_t(alpha + (p[3] * keep + 127) / 255);
}

} // namespace

void Face::setSize(long size64) {
    if (size64 != mSize64) {
        FT_Set_Char_Size(mFace, 0, size64, 72, 72);
        mSize64 = size64;
    }
}

const Face::Glyph* Face::glyph(char32_t c, long size64) {
    const uint64_t key = keyOf(c, size64);
    if (auto found = mGlyphs.find(key); found != mGlyphs.end())
        return &found->second;
    if (mGlyphs.size() >= kMaxCached)
        mGlyphs.clear();
    setSize(size64);
    if (FT_Load_Char(mFace, c, kLoadFlags | FT_LOAD_RENDER) != 0)
        return nullptr;
    const FT_GlyphSlot slot = mFace->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    Glyph made{slot->bitmap_left, slot->bitmap_top, int(bitmap.width), int(bitmap.rows), {}};
    made.coverage.resize(size_t(bitmap.width) * bitmap.rows);
    for (unsigned row = 0; row < bitmap.rows; ++row)
        std::copy_n(bitmap.buffer + long(row) * bitmap.pitch, bitmap.width,
                    made.coverage.data() + size_t(row) * bitmap.width);
    return &mGlyphs.emplace(key, std::move(made)).first->second;
}

double Face::advance(char32_t c, long size64) {
    const uint64_t key = keyOf(c, size64);
    if (auto found = mAdvances.find(key); found != mAdvances.end())
        return found->second;
    if (mAdvances.size() >= kMaxCached)
        mAdvances.clear();
    setSize(size64);
    double advance = 0;
    if (FT_Load_Char(mFace, c, kLoadFlags) == 0)
        advance = mFace->glyph->advance.x / 64.0;
    mAdvances.emplace(key, advance);
    return advance;
}

std::optional<Font> Font::named(const std::string& family, double size) {
    if (family.empty() || family.find('/') != std::string::npos || !(size >= 1))
        return std::nullopt;
    Library& lib = library();
    std::lock_guard lock(lib.mutex);
    auto known = lib.families.find(family);
    if (known == lib.families.end()) {
        const char* generic = genericFamilyFor(family);
        known =
            lib.families.emplace(family, openFamily(generic ? generic : family, generic != nullptr)).first;
    }
    std::shared_ptr<Face> face = known->second;
    if (!face)
        return std::nullopt;
    return Access::make(std::move(face), size);
}

Font Font::system(double size) {
    std::optional<Font> font = named("system", std::max(size, 1.0));
    TOLMAR_ASSERT_MSG(font.has_value(), "no sans-serif font is installed");
    return *font;
}

double Font::ascender() const {
    std::lock_guard lock(library().mutex);
    FT_Face face = mFace->face();
    return double(face->ascender) * mSize / face->units_per_EM;
}

double Font::descender() const {
    std::lock_guard lock(library().mutex);
    FT_Face face = mFace->face();
    return double(face->descender) * mSize / face->units_per_EM;
}

double Font::lineHeight() const {
    std::lock_guard lock(library().mutex);
    FT_Face face = mFace->face();
    return double(face->height) * mSize / face->units_per_EM;
}

const std::string& Font::family() const {
    return mFace->family();
}

std::optional<Font> Font::smaller(double by) const {
    if (mSize - by < 1)
        return std::nullopt;
    return Font(mFace, mSize - by);
}

kit::Size boundingRect(const std::u32string& text, const Font& font, kit::Size bound, LineBreak lineBreak) {
    std::lock_guard lock(library().mutex);
    const Layout layout = layOut(text, font, bound, lineBreak);
    return {layout.width, double(layout.lines.size()) * layout.lineHeight};
}

void clear(Bitmap& bitmap) {
    std::fill_n(bitmap.rgba, size_t(bitmap.width) * size_t(bitmap.height) * 4, uint8_t(0));
}

void draw(Bitmap& bitmap, const std::u32string& text, const Font& font, kit::Rect rect, LineBreak lineBreak,
          Align align, uint32_t rgb) {
    std::lock_guard lock(library().mutex);
    const Layout layout = layOut(text, font, rect.size, lineBreak);
    Face& face = *Access::face(font);
    const long size64 = size64Of(font.size());
    const double ascender = font.ascender();
    // Clipped lines are cut at the rectangle; others only at the bitmap.
    const int clipRight = lineBreak == LineBreak::Clip ? int(std::ceil(rect.maxX())) : bitmap.width;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const Line& line = layout.lines[i];
        double pen = rect.origin.x;
        if (align == Align::Center)
            pen += (rect.size.width - line.width) / 2;
        else if (align == Align::Right)
            pen += rect.size.width - line.width;
        const long baseline = std::lround(rect.origin.y + double(i) * layout.lineHeight + ascender);
        for (char32_t c : line.text) {
            if (const Face::Glyph* glyph = face.glyph(c, size64)) {
                const long left = std::lround(pen) + glyph->left;
                const long top = baseline - glyph->top;
                for (int row = 0; row < glyph->rows; ++row) {
                    const long y = top + row;
                    if (y < 0 || y >= bitmap.height)
                        continue;
                    const uint8_t* coverage = glyph->coverage.data() + size_t(row) * size_t(glyph->width);
                    for (int col = 0; col < glyph->width; ++col) {
                        const long x = left + col;
                        if (x < 0 || x >= bitmap.width || x >= clipRight)
                            continue;
                        blend(bitmap.rgba + (size_t(y) * size_t(bitmap.width) + size_t(x)) * 4, rgb,
                              coverage[col]);
                    }
                }
            }
            pen += face.advance(c, size64);
        }
    }
}

void fillRect(Bitmap& bitmap, kit::Rect rect, uint32_t rgb) {
    const long x0 = std::max(0L, std::lround(rect.origin.x));
    const long y0 = std::max(0L, std::lround(rect.origin.y));
    const long x1 = std::min(long(bitmap.width), std::lround(rect.maxX()));
    const long y1 = std::min(long(bitmap.height), std::lround(rect.maxY()));
    for (long y = y0; y < y1; ++y)
        for (long x = x0; x < x1; ++x)
            blend(bitmap.rgba + (size_t(y) * size_t(bitmap.width) + size_t(x)) * 4, rgb, 255);
}

std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t pos = 0;
    while (pos < n) {
        const unsigned char lead = s[pos];
        if (lead < 0x80) {
            out.push_back(lead);
            ++pos;
            continue;
        }
        size_t extra = 0;
        char32_t cp = 0;
        unsigned char low = 0x80, high = 0xBF; // the second byte's range
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1, cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2, cp = lead & 0x0F;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3, cp = lead & 0x07;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        }
        size_t used = 1;
        bool valid = extra > 0;
        for (size_t i = 1; valid && i <= extra; ++i) {
            const bool inRange =
                pos + i < n && s[pos + i] >= (i == 1 ? low : 0x80) && s[pos + i] <= (i == 1 ? high : 0xBF);
            if (!inRange) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (s[pos + i] & 0x3F);
            ++used;
        }
        out.push_back(valid ? cp : U' ');
        pos += used;
    }
    return out;
}

namespace testing {

size_t freetypeBytesInUse() {
    return library().heap.bytesInUse();
}

void setFreetypeCeiling(size_t bytes) {
    gFreetypeCeiling.store(bytes ? bytes : freetype_heap::kDefaultCeiling, std::memory_order_relaxed);
}

} // namespace testing

} // namespace textdraw
