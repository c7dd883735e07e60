// The text renderer on the DejaVu faces: glyph metrics against freetype-py,
// font fallback, layout, markup and bidi against the fribidi command.
#include "TolmarEngine/native/graphics/text/details/FontInfo.h"
#include "TolmarEngine/native/graphics/text/details/GlyphInfo.h"
#include "TolmarEngine/native/graphics/text/details/TextAttr.h"
#include "TolmarEngine/native/tools/string_tools.h"
#include "tests/TolmarEngine/native/graphics/text/text_fixture.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/base/paths.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>
#include <vector>

namespace text_renderer_run {

using test_support::logs;
using text_test::params;
using text_test::render;

// The command's output with `input` on its standard input, passed through a
// file of this call's own: the program's tests run side by side.
std::string runCommand(const std::string& command, const std::string& input = "") {
    const oracle::TempDir dir;
    oracle::writeFile(dir.file("input.txt"), input);
    return oracle::run(command + " < " + dir.file("input.txt")).out;
}

std::u32string decoded(const std::string& utf8) {
    std::u32string out;
    for (wchar_t c : string_tools::utf8ToWide(utf8.c_str()))
        out.push_back(char32_t(c));
    return out;
}

std::u32string drawn() {
    const auto& points = textRenderer::getDrawnCodePoints();
    return std::u32string(points.begin(), points.end());
}

unsigned nextPow(int value) {
    unsigned power = 1;
    while (power < unsigned(value))
        power <<= 1;
    return power;
}

class TextRender : public testing::Test {
protected:
    void SetUp() override {
        text_test::startServices();
        data.startRenderer();
    }
    void TearDown() override {
        textRenderer::shutdown();
        platform::install::renderGlyph(nullptr);
        text_test::stopServices();
    }
    static FontInfo* sans() { return FontInfo::find("DejaVuSans"); }

    text_test::TextData data;
};

TEST_F(TextRender, GlyphMetricsEqualFreetypePy) {
    std::vector<uint32_t> list;
    for (uint32_t c = 0x20; c < 0x7F; ++c)
        list.push_back(c);
    for (uint32_t c : {0x416u, 0x5D0u, 0x628u, 0x20ACu, 0xE9u})
        list.push_back(c);
    std::string hexCodes;
    for (uint32_t c : list) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%s%x", hexCodes.empty() ? "" : ",", c);
        hexCodes += hex;
    }
    const std::string output =
        runCommand(std::string(TOLMAR_SYSTEM_PYTHON) + " " + test_support::sourceDir() +
                   "/tests/TolmarEngine/native/graphics/text/glyph_metrics.py " + text_test::kDejaVuDir +
                   "DejaVuSans.ttf 12,16,30 " + hexCodes);
    std::istringstream lines(output);
    int size, code, advance, bearingX, bearingY, rows, width, compared = 0;
    std::map<int, std::pair<int, int>> at30; // code → advance, bearing x
    while (lines >> size >> code >> advance >> bearingX >> bearingY >> rows >> width) {
        GlyphInfo glyph;
        glyph.set(uint32_t(code), sans(), size);
        const GlyphBitmapInfo* bitmap = glyph.getBitmap();
        ASSERT_TRUE(bitmap) << code;
        EXPECT_EQ(std::vector<int>({bitmap->advance, bitmap->bearingX, bitmap->bearingY, bitmap->rows,
                                    bitmap->bitmapWidth}),
                  std::vector<int>({advance, bearingX, bearingY, rows, width}))
            << "code " << code << " at " << size;
        ++compared;
        if (size == 30)
            at30[code] = {advance, bearingX};
    }
    EXPECT_EQ(compared, int(list.size()) * 3);

    // A line's width: the first glyph's bearing, then the truncated advances.
    const auto rendered = render(params("Tolmar quay", 30));
    ASSERT_TRUE(rendered.ok);
    const std::string line = "Tolmar quay";
    int expected = std::abs(at30[uint8_t(line[0])].second);
    for (char c : line)
        expected += at30[uint8_t(c)].first;
    EXPECT_EQ(rendered.result.fitResult.width, expected) << "the sum of freetype-py's advances";
    sans()->setCharSize(30);
    EXPECT_EQ(rendered.result.fitResult.height, sans()->getAscent() + sans()->getDescent());
}

// The ink is the box of the pixels the glyphs covered; the capitals' height
// is the size times freetype-py's unscaled "H" over the em.
TEST_F(TextRender, TheInkIsTheCoveredPixelsBoxAndTheCapitalsFollowTheLargestSize) {
    const std::string measured = runCommand(std::string(TOLMAR_SYSTEM_PYTHON) +
                                            " -c \"import freetype, sys; f = freetype.Face(sys.argv[1]); "
                                            "f.load_char('H', freetype.FT_LOAD_NO_SCALE); "
                                            "print(f.glyph.metrics.height, f.units_per_EM)\" " +
                                            text_test::kDejaVuDir + "DejaVuSans.ttf");
    std::istringstream words(measured);
    double capUnits = 0, em = 0;
    ASSERT_TRUE(words >> capUnits >> em) << measured;
    const struct {
        const char* text;
        int width;
        int capSize;
    } cases[] = {{"Hello, World", 0, 30},
                 {"quay x", 0, 16},
                 {"Two words\nand lines", 90, 20},
                 {"a<sz:40>H</sz>a", 0, 40}};
    for (const auto& c : cases) {
        TextRenderParams p = params(c.text, c.capSize == 40 ? 20 : c.capSize);
        p.width = c.width;
        const auto rendered = render(p);
        ASSERT_TRUE(rendered.ok) << c.text;
        int x0 = INT32_MAX, y0 = INT32_MAX, x1 = -1, y1 = -1;
        for (int y = 0; y < rendered.result.bitmapHeight; ++y)
            for (int x = 0; x < rendered.result.bitmapWidth; ++x)
                if (rendered.at(x, y) >> 24) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
        const TextInk& ink = rendered.result.ink;
        EXPECT_EQ(std::vector<int>({ink.x, ink.y, ink.width, ink.height}),
                  std::vector<int>({x0, y0, x1 + 1 - x0, y1 + 1 - y0}))
            << c.text;
        EXPECT_EQ(ink.capHeight, int(std::lround(c.capSize * capUnits / em))) << c.text;
    }
    const auto spaces = render(params("   ", 20));
    ASSERT_TRUE(spaces.ok);
    EXPECT_EQ(spaces.result.ink.width, 0) << "spaces leave no ink";
}

TEST_F(TextRender, FallbackFontsQuestionMarkAndPlatformGlyphs) {
    GlyphInfo onlyInMono;
    onlyInMono.set(0x2312, sans(), 18);
    EXPECT_EQ(onlyInMono.font, FontInfo::find("DejaVuSansMono"));
    ASSERT_TRUE(onlyInMono.getBitmap());
    EXPECT_GT(onlyInMono.getBitmap()->rows, 0);

    GlyphInfo space;
    space.set(' ', sans(), 18);
    ASSERT_TRUE(space.getBitmap());
    EXPECT_GT(space.getBitmap()->advance, 0);
    EXPECT_EQ(space.getBitmap()->length, 0u);

    logs().expectLog("rasterizeGlyph: can't draw glyph(charCode = 19968), insert undefined symbol!\n");
    logs().expectLog("TryPlafromGlyphRenderer: fail to draw glyph(\xE4\xB8\x80)!\n");
    GlyphInfo missing;
    missing.set(0x4E00, sans(), 18);
    EXPECT_EQ(missing.getBitmap(), nullptr) << "no '?' was drawn at 18 yet";
    GlyphInfo question;
    question.set('?', sans(), 18);
    const GlyphBitmapInfo* questionBitmap = question.getBitmap();
    missing.set(0x4E00, sans(), 18);
    EXPECT_EQ(missing.getBitmap(), questionBitmap);
    EXPECT_EQ(logs().count("rasterizeGlyph: can't draw glyph(charCode = 19968), insert undefined symbol!\n"),
              2u);

    // The platform draws a solid 6 × 9 colour bitmap.
    platform::install::renderGlyph(
        [](const TextRenderParams* request, void*, unsigned, TextRenderResult* result) {
            EXPECT_EQ(request->width, 512);
            EXPECT_EQ(request->align, 1);
            result->bitmapWidth = 6;
            result->bitmapHeight = 9;
            result->bufferSize = 6 * 9 * 4;
            result->pixels = tolmar_malloc(result->bufferSize);
            std::fill_n(static_cast<uint32_t*>(result->pixels), 6 * 9, 0xFF0000FFu);
            return true;
        });
    const auto rendered = render(params("a\xE4\xB8\x80", 18));
    ASSERT_TRUE(rendered.ok);
    GlyphInfo a;
    a.set('a', sans(), 18);
    const int ax = a.getBitmap()->advance;
    EXPECT_EQ(rendered.result.fitResult.width, text_test::lineWidth("a", 18) + 6);
    sans()->setCharSize(18);
    EXPECT_EQ(rendered.at(ax + 3, sans()->getAscent() - 5), 0xFF0000FFu)
        << "platform pixels are copied unchanged";
}

TEST_F(TextRender, UtfEncodingOfTheEuroSign) {
    char out[4];
    EXPECT_EQ(utf8Encode(0x20AC, out) - out, 3);
    EXPECT_EQ(std::string(out, 3), "\xE2\x82\xAC");
}

TEST_F(TextRender, WrapShrinkEllipsisAndSpacing) {
    GlyphInfo glyph;
    auto advance = [&](char c, int size) {
        glyph.set(uint8_t(c), sans(), size);
        return glyph.getBitmap()->advance;
    };
    // Room for "ab", the space and one more letter: the line breaks after "ab".
    auto p = params("ab cd", 20);
    p.width = advance('a', 20) + advance('b', 20) + advance(' ', 20) + advance('c', 20);
    auto rendered = render(p);
    ASSERT_TRUE(rendered.ok);
    EXPECT_EQ(rendered.result.fitResult.width, text_test::lineWidth("ab", 20)) << "the space is left out";
    sans()->setCharSize(20);
    const int lineHeight = sans()->getAscent() + sans()->getDescent();
    EXPECT_EQ(rendered.result.fitResult.height, 2 * lineHeight);

    // lineSpacing 50 puts half a line above the second line only.
    p.lineSpacing = 50;
    rendered = render(p);
    EXPECT_EQ(rendered.result.fitResult.height, 2 * lineHeight + lineHeight / 2);

    // A word too wide shrinks; a word that never fits fails at size 1.
    p = params("Wide", 30);
    p.width = advance('W', 30) + advance('i', 30) + advance('d', 30) + advance('e', 30) - 1;
    rendered = render(p);
    ASSERT_TRUE(rendered.ok);
    EXPECT_LE(rendered.result.fitResult.width, p.width);
    sans()->setCharSize(29);
    EXPECT_EQ(rendered.result.fitResult.height, sans()->getAscent() + sans()->getDescent())
        << "one pixel smaller";
    p.width = 1;
    logs().expectLog("textRenderer: Couldn't fit text in specified rect (1,0), font size is '30'\n");
    EXPECT_FALSE(render(p).ok);
}

// With one line and "...", the text is cut three code points before the one
// that did not fit (not before the next line's start), a line of three code
// points among them, and laid out again at the requested size.
TEST_F(TextRender, EllipsisCutsThreeBeforeTheCodePointThatDidNotFit) {
    const struct {
        const char* text;
        const char* fits; // the first line's room: this much and no more
        const char32_t* drawn;
    } cases[] = {
        {"abcdef ghijkl mn", "abcdef ghi", U"abcdef ..."},
        {"ab cdefgh", "ab cde", U"ab ..."},
    };
    for (const auto& c : cases) {
        auto p = params(c.text, 20);
        p.width = text_test::lineWidth(c.fits, 20);
        p.maxLines = 1;
        p.ellipsis = true;
        const auto rendered = render(p);
        ASSERT_TRUE(rendered.ok) << c.text;
        EXPECT_EQ(drawn(), std::u32string(c.drawn)) << c.text;
        sans()->setCharSize(20);
        EXPECT_EQ(rendered.result.fitResult.height, sans()->getAscent() + sans()->getDescent())
            << c.text << ": one line at the requested size";
    }
}

TEST_F(TextRender, BitmapSizesBuffersClippingAndBreakAnywhere) {
    auto p = params("Hi", 16);
    p.powerOfTwo = true;
    auto rendered = render(p);
    ASSERT_TRUE(rendered.ok);
    const auto& r = rendered.result;
    EXPECT_EQ(r.bitmapWidth, int(nextPow(r.fitResult.width)));
    EXPECT_EQ(r.bitmapHeight, int(nextPow(r.fitResult.height)));
    EXPECT_EQ(rendered.inkIn(r.fitResult.width, r.bitmapWidth), 0) << "zeros right of the text";
    for (int y = r.fitResult.height; y < r.bitmapHeight; ++y)
        for (int x = 0; x < r.bitmapWidth; ++x)
            ASSERT_EQ(rendered.at(x, y), 0u);

    // A reused, dirty buffer far larger than the text: the bitmap's bytes come
    // out as from a fresh block, padding cleared, and the rest is left alone.
    {
        std::vector<uint8_t> dirty(64 * 1024, 0xAB);
        TextRenderResult reused;
        ASSERT_TRUE(textRenderer::renderText(p, dirty.data(), unsigned(dirty.size()), &reused));
        ASSERT_EQ(reused.pixels, dirty.data());
        const size_t bitmapBytes = size_t(reused.bitmapWidth) * size_t(reused.bitmapHeight) * 4;
        ASSERT_EQ(bitmapBytes, rendered.pixels.size() * 4);
        EXPECT_EQ(std::memcmp(dirty.data(), rendered.pixels.data(), bitmapBytes), 0);
        EXPECT_TRUE(std::all_of(dirty.begin() + std::ptrdiff_t(bitmapBytes), dirty.end(),
                                [](uint8_t byte) { return byte == 0xAB; }));
    }

    // A 40 × 40 text in a 1000-byte buffer gets a 6400-byte block.
    p = params("<rct:(40,40,8)>", 10);
    rendered = render(p, 1000);
    ASSERT_TRUE(rendered.ok);
    EXPECT_EQ(rendered.result.bitmapWidth * rendered.result.bitmapHeight, 1600);
    EXPECT_EQ(rendered.result.bufferSize, 6400u);

    // U+0489 at 20 px rises above the ascent and reaches below the descent,
    // which only one of them follows: it sticks out and is clipped.
    const char* kBelowCheck = "yPos >= 0 && yPos + glyphHeight <= fitResult.height";
    logs().expectLog(kBelowCheck);
    logs().expectLog("xPos >= 0");
    EXPECT_TRUE(render(params("a\xD2\x89", 20)).ok);
    EXPECT_EQ(logs().count(kBelowCheck), 1u);

    // Without spaces, breakAnywhere breaks between any two characters.
    p = params("abcdefgh", 20);
    p.width = 45;
    p.breakAnywhere = true;
    rendered = render(p);
    ASSERT_TRUE(rendered.ok);
    sans()->setCharSize(20);
    EXPECT_GT(rendered.result.fitResult.height, sans()->getAscent() + sans()->getDescent());
    EXPECT_LE(rendered.result.fitResult.width, 45);
}

TEST_F(TextRender, MarkupColoursSizesFontsAndBoxes) {
    std::vector<uint32_t> text;
    std::vector<TextAttr> attrs;
    auto parse = [&](const std::u32string& source) {
        text.assign(source.begin(), source.end());
        TextAttr::parse(text, attrs);
    };
    auto colourAt = [&](int position) {
        FontInfo* font = nullptr;
        int size = 10;
        uint32_t colour = 0xABCDEF;
        TextAttr::apply(attrs, font, size, colour, position);
        return colour;
    };
    auto sizeAt = [&](int position) {
        FontInfo* font = nullptr;
        int size = 10;
        uint32_t colour = 0;
        TextAttr::apply(attrs, font, size, colour, position);
        return size;
    };
    parse(U"<clr:(255,0,0)>red</clr> plain");
    EXPECT_EQ(std::u32string(text.begin(), text.end()), U"red plain");
    EXPECT_EQ(colourAt(0), 0x0000FFu);
    EXPECT_EQ(colourAt(2), 0x0000FFu);
    EXPECT_EQ(colourAt(3), 0xABCDEFu);
    parse(U"x<clr:#00FF00>green to the end");
    EXPECT_EQ(colourAt(0), 0xABCDEFu);
    EXPECT_EQ(colourAt(int(text.size()) - 1), 0x00FF00u);

    parse(U"<sz:20>a<sz:30>b</sz>c</sz>d");
    EXPECT_EQ(std::vector<int>({sizeAt(0), sizeAt(1), sizeAt(2), sizeAt(3)}),
              std::vector<int>({20, 30, 20, 10}));
    parse(U"<sz:0>a<sz:99999999>b");
    EXPECT_EQ(sizeAt(0), 1) << "sizes are clamped";
    EXPECT_EQ(sizeAt(1), 1024);

    logs().expectLog("Fail to find Font from attribute! Ignore it...");
    parse(U"<fnt:NoSuchFont>after");
    EXPECT_TRUE(attrs.empty());
    EXPECT_EQ(std::u32string(text.begin(), text.end()), U"after");

    parse(U"ab<rct:(24,24,4)>c");
    ASSERT_EQ(text.size(), 4u);
    EXPECT_EQ(text[2], GlyphInfo::kBoxCode);
    const TextAttr* box = TextAttr::findBox(attrs, 2);
    ASSERT_TRUE(box);
    EXPECT_EQ(std::vector<int>({box->values.boxWidth, box->values.boxHeight, box->values.boxDescent}),
              std::vector<int>({24, 24, 4}));
    std::vector<TextAttr> scaled = attrs;
    TextAttr::rescale(scaled, 15, 30);
    box = TextAttr::findBox(scaled, 2);
    EXPECT_EQ(std::vector<int>({box->values.boxWidth, box->values.boxHeight, box->values.boxDescent}),
              std::vector<int>({12, 12, 2}));
    parse(U"<rct:(-5,99999,77)>");
    box = TextAttr::findBox(attrs, 0);
    ASSERT_TRUE(box);
    EXPECT_EQ(std::vector<int>({box->values.boxWidth, box->values.boxHeight, box->values.boxDescent}),
              std::vector<int>({0, 4096, 77}));
    parse(U"<rct:(10,5,9)>");
    EXPECT_EQ(TextAttr::findBox(attrs, 0)->values.boxDescent, 5) << "descent at most the height";

    parse(U"ab<sz:");
    EXPECT_EQ(std::u32string(text.begin(), text.end()), U"ab<sz:") << "too short to be a tag";

    // A text of tags only fails without a message; a box is reported where it was drawn.
    EXPECT_FALSE(render(params("<clr:(1,2,3)></clr>")).ok);
    auto rendered = render(params("A<rct:(24,24,4)>", 30));
    ASSERT_TRUE(rendered.ok);
    ASSERT_EQ(textRenderer::getBoxRects().size(), 1u);
    const auto rect = textRenderer::getBoxRects()[0];
    EXPECT_EQ(std::vector<int>({rect.width, rect.height}), std::vector<int>({24, 24}));
    EXPECT_EQ(rect.x + rect.width, rendered.result.fitResult.width);

    // Drawn colours: red text is red, the rest in the request's colour (no render core: bytes as 0xRRGGBB).
    rendered = render(params("<clr:(255,0,0)>I</clr>I", 30));
    ASSERT_TRUE(rendered.ok);
    uint32_t first = 0, second = 0;
    const int half = rendered.result.fitResult.width / 2;
    for (int y = 0; y < rendered.result.bitmapHeight; ++y)
        for (int x = 0; x < rendered.result.fitResult.width; ++x)
            if ((rendered.at(x, y) >> 24) == 0xFF)
                (x < half ? first : second) = rendered.at(x, y);
    EXPECT_EQ(first, 0xFFFF0000u);
    EXPECT_EQ(second, 0xFFFFFFFFu);
}

TEST_F(TextRender, LiteralEscapesAreNeverTags) {
    const std::string escaped = textRenderer::escapeMarkup("[img:x] <clr:(255,0,0)>");
    EXPECT_EQ(escaped.find('<'), std::string::npos);
    EXPECT_EQ(escaped.find('['), std::string::npos);
    ASSERT_TRUE(render(params(escaped.c_str())).ok);
    EXPECT_EQ(drawn(), U"[img:x] <clr:(255,0,0)>");
}

TEST_F(TextRender, BidiMatchesTheFribidiCommand) {
    // Hebrew inside English with align 1 stays left to right.
    auto p = params("Hello \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D world", 20);
    p.align = 1;
    ASSERT_TRUE(render(p).ok);
    EXPECT_FALSE(textRenderer::wasRightToLeft());

    const std::vector<std::string> lines = {
        "Hello \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D world",
        "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D 123 abc!",
        "(1) \xD7\x90\xD7\x91 - \xD7\x92 [x]",
        "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 \xD8\xB9\xD9\x84\xD9\x8A\xD9\x83\xD9\x85 42",
        "abc \xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 def",
    };
    for (const bool arabic : {false, true}) {
        text_test::switchLanguage(arabic ? 13 : localization::kEnglish);
        for (const std::string& line : lines) {
            ASSERT_TRUE(render(params(line.c_str(), 16)).ok) << line;
            const std::string expected = runCommand(std::string("fribidi --nopad --nobreak --charset UTF-8") +
                                                        (arabic ? " --rtl" : ""),
                                                    line + "\n");
            std::u32string want = decoded(expected);
            while (!want.empty() && (want.back() == U'\n' || want.back() == U' '))
                want.pop_back();
            EXPECT_EQ(drawn(), want) << line << (arabic ? " (Arabic)" : "");
        }
    }
}

TEST_F(TextRender, ArabicIsRightToLeftReversedPerLineAndRightAligned) {
    text_test::switchLanguage(13);
    auto p = params("\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 \xD8\xB9\xD9\x84\xD9\x8A\xD9\x83\xD9\x85 "
                    "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 \xD8\xA8",
                    20);
    p.align = 1;
    p.width = 60;
    const auto rendered = render(p);
    ASSERT_TRUE(rendered.ok);
    EXPECT_TRUE(textRenderer::wasRightToLeft());
    const auto& r = rendered.result;
    sans()->setCharSize(20);
    EXPECT_GE(r.fitResult.height, 2 * (sans()->getAscent() + sans()->getDescent())) << "two lines or more";
    // The shorter last line hugs the right edge.
    const int lineHeight = sans()->getAscent() + sans()->getDescent();
    int leftmost = r.fitResult.width;
    for (int y = r.fitResult.height - lineHeight; y < r.fitResult.height; ++y)
        for (int x = 0; x < r.fitResult.width; ++x)
            if (rendered.at(x, y) >> 24)
                leftmost = std::min(leftmost, x);
    EXPECT_GT(leftmost, r.fitResult.width / 2) << "a one-letter last line";
}

} // namespace text_renderer_run
