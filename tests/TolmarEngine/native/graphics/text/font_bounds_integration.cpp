// Fonts and texts as downloaded content may bring them: glyph strikes of every
// grey depth, outlines far larger than their size, sizes and texts beyond the
// renderer's limits. Crafted fonts come from crafted_fonts.py.
#include "TolmarEngine/native/graphics/text/details/FontInfo.h"
#include "TolmarEngine/native/graphics/text/details/GlyphInfo.h"
#include "tests/TolmarEngine/native/graphics/text/text_fixture.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/base/paths.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <sstream>
#include <tuple>

namespace font_bounds_run {

using test_support::logs;
using text_test::params;
using text_test::render;

class FontBounds : public testing::Test {
protected:
    void SetUp() override {
        text_test::startServices();
        data.startRenderer();
        const std::string script =
            test_support::sourceDir() + "/tests/TolmarEngine/native/graphics/text/crafted_fonts.py";
        std::istringstream lines(
            oracle::run(oracle::python() + " " + script + " " + (data.root / "crafted").string()).out);
        int bpp, row, column, level;
        while (lines >> bpp >> row >> column >> level)
            strikeLevels[{bpp, row, column}] = level;
    }
    void TearDown() override {
        textRenderer::setLimits({});
        textRenderer::shutdown();
        text_test::stopServices();
    }
    static void load(const char* name, const std::string& file) {
        ASSERT_TRUE(textRenderer::loadFont(name, ("crafted/" + file).c_str()));
    }
    static int lineHeight(const char* font, int size) {
        FontInfo::find(font)->setCharSize(size);
        return FontInfo::find(font)->getAscent() + FontInfo::find(font)->getDescent();
    }

    text_test::TextData data;
    std::map<std::tuple<int, int, int>, int> strikeLevels; // bpp, row, column → coverage
};

TEST_F(FontBounds, StrikesOfEveryGreyDepthDrawTheirLevels) {
    ASSERT_FALSE(strikeLevels.empty());
    for (const int bpp : {1, 2, 4, 8}) {
        const std::string name = "Strike" + std::to_string(bpp);
        load(name.c_str(), "strike" + std::to_string(bpp) + ".bdf");
        const auto rendered = render(params("A", 16, name.c_str()));
        ASSERT_TRUE(rendered.ok) << bpp;
        // 12 pixels of ascent over 4 of descent; the 10 × 3 bitmap stands 2 above the baseline.
        ASSERT_EQ(std::vector<int>({rendered.result.fitResult.width, rendered.result.fitResult.height}),
                  std::vector<int>({11, 16}))
            << bpp;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 11; ++x) {
                const auto level = strikeLevels.find({bpp, y - 7, x});
                EXPECT_EQ(int(rendered.at(x, y) >> 24), level == strikeLevels.end() ? 0 : level->second)
                    << bpp << " bits at " << x << "," << y;
            }
        }
    }
}

TEST_F(FontBounds, CoverageCopyReadsRowOrderAndRefusesOtherModes) {
    // Two rows of two grey pixels, then the same rows stored bottom up.
    uint8_t rows[] = {10, 20, 0xEE, 30, 40, 0xEE};
    FT_Bitmap source{};
    source.rows = 2;
    source.width = 2;
    source.pitch = 3;
    source.buffer = rows;
    source.pixel_mode = FT_PIXEL_MODE_GRAY;
    GlyphBitmapInfo copy;
    ASSERT_TRUE(copy.copyCoverage(source));
    EXPECT_EQ(std::vector<uint8_t>(copy.pixels, copy.pixels + copy.length),
              std::vector<uint8_t>({10, 20, 30, 40}));
    EXPECT_EQ(copy.pitch, 2);
    source.pitch = -3;
    ASSERT_TRUE(copy.copyCoverage(source));
    EXPECT_EQ(std::vector<uint8_t>(copy.pixels, copy.pixels + copy.length),
              std::vector<uint8_t>({30, 40, 10, 20}));

    // Colour, sub-pixel and rows too short for the width are refused, keeping nothing.
    const struct {
        unsigned char mode;
        int pitch;
    } refused[] = {{FT_PIXEL_MODE_BGRA, 3},
                   {FT_PIXEL_MODE_LCD, 3},
                   {FT_PIXEL_MODE_LCD_V, 3},
                   {FT_PIXEL_MODE_GRAY, 1},
                   {FT_PIXEL_MODE_NONE, 3}};
    for (const auto& c : refused) {
        GlyphBitmapInfo refusedCopy;
        source.pixel_mode = c.mode;
        source.pitch = c.pitch;
        EXPECT_FALSE(refusedCopy.copyCoverage(source)) << int(c.mode) << " " << c.pitch;
        EXPECT_EQ(refusedCopy.pixels, nullptr);
    }
}

TEST_F(FontBounds, OversizedOutlinesCostBoundedRasterizationsAndCacheBytes) {
    // 'A' to 'D' are 60 em wide: at 40 pixels each bitmap would take 2400 × 2400
    // bytes, more than a glyph may, so the glyphs are left out and only advance.
    load("Oversized", "oversized.ttf");
    textRenderer::Limits limits;
    limits.glyphCacheBytes = 4u << 20;
    textRenderer::setLimits(limits);
    for (const char c : std::string("ABCD"))
        logs().expectLog("rasterizeGlyph: glyph(charCode = " + std::to_string(int(c)) +
                         ") at size 40 takes 5760000 bytes, more than 4194304\n");
    unsigned before = GlyphInfo::rasterizations();
    auto rendered = render(params("ABCD", 40, "Oversized"));
    ASSERT_TRUE(rendered.ok);
    EXPECT_EQ(GlyphInfo::rasterizations(), before);
    EXPECT_EQ(rendered.result.fitResult.width, 4 * 40) << "one-em advances";
    EXPECT_EQ(rendered.inkIn(0, rendered.result.bitmapWidth), 0);

    // At 30 they are drawn (1800 pixels a side) and shrink the text to 8
    // pixels in the 2048-pixel line: a handful of sizes is tried, not 23, and
    // the cache ends at most one glyph above its bound.
    before = GlyphInfo::rasterizations();
    rendered = render(params("ABCD", 30, "Oversized"));
    ASSERT_TRUE(rendered.ok);
    EXPECT_EQ(rendered.result.fitResult.width, 4 * 8 * 60);
    EXPECT_LE(GlyphInfo::rasterizations() - before, 4u * 6u);
    EXPECT_LE(GlyphInfo::cacheBytes(), limits.glyphCacheBytes + limits.maxGlyphBytes + 1024);
}

// A font whose hinting state, or a size whose raster, would take FreeType more
// than its limit is refused memory: its glyphs are left out with an error, and
// draw once the limit allows them.
TEST_F(FontBounds, FreetypeTakesNoMoreThanItsLimit) {
    load("Greedy", "greedy.ttf");
    // The limits leave this much above what the loaded fonts hold.
    const struct {
        const char* font;
        int size;
        size_t room;
    } cases[] = {
        {"Greedy", 20, 1u << 20},       // some 9 MB of hinting state
        {"DejaVuSans", 600, 64u << 10}, // a raster of some 180 KB
    };
    logs().expectLog("textRenderer: nothing to render");
    for (const auto& c : cases) {
        const size_t limit = textRenderer::freetypeBytesInUse() + c.room;
        textRenderer::Limits limits;
        limits.freetypeBytes = limit;
        textRenderer::setLimits(limits);
        const std::string refused = "rasterizeGlyph: FreeType couldn't draw glyph(charCode = 65) at size " +
                                    std::to_string(c.size) + ", error '64'\n";
        logs().expectLog(refused);
        auto rendered = render(params("A", c.size, c.font));
        EXPECT_TRUE(logs().contains(refused)) << c.font;
        EXPECT_TRUE(!rendered.ok || rendered.inkIn(0, rendered.result.bitmapWidth) == 0) << c.font;
        EXPECT_LE(textRenderer::freetypeBytesInUse(), limit) << c.font;

        textRenderer::setLimits({});
        rendered = render(params("A", c.size + 1, c.font));
        ASSERT_TRUE(rendered.ok) << c.font;
        EXPECT_GT(rendered.inkIn(0, rendered.result.bitmapWidth), 0) << c.font;
        EXPECT_GT(textRenderer::freetypeBytesInUse(), limit) << c.font << ": what it takes";
    }
}

TEST_F(FontBounds, ShrinkingPicksTheLargestSizeThatFits) {
    // The size stepping down one pixel at a time would choose, for widths
    // from roomy to one that fails at every size.
    const char* text = "Shrinking";
    for (const int width : {2000, 150, 120, 97, 60, 31, 5}) {
        int expected = 0;
        for (int size = 40; size >= 1 && !expected; --size)
            if (text_test::lineWidth(text, size) <= width)
                expected = size;
        auto p = params(text, 40);
        p.width = width;
        if (!expected)
            logs().expectLog("textRenderer: Couldn't fit text in specified rect");
        const auto rendered = render(p);
        ASSERT_EQ(rendered.ok, expected != 0) << width;
        if (expected) {
            EXPECT_EQ(
                std::vector<int>({rendered.result.fitResult.width, rendered.result.fitResult.height}),
                std::vector<int>({text_test::lineWidth(text, expected), lineHeight("DejaVuSans", expected)}))
                << width;
        }
    }
}

TEST_F(FontBounds, SizesAboveTheLargestGlyphSizeAreDrawnAtIt) {
    textRenderer::Limits limits;
    limits.maxGlyphPixelSize = 40;
    textRenderer::setLimits(limits);
    logs().expectLog("textRenderer: font size 300 is drawn at 40, the largest glyph size\n");
    const struct {
        const char* text;
        int size;
    } cases[] = {{"Hi", 300}, {"a<sz:90>H</sz>a", 20}, {"Hi", 40}};
    for (const auto& c : cases) {
        const auto rendered = render(params(c.text, c.size));
        ASSERT_TRUE(rendered.ok) << c.text;
        EXPECT_EQ(rendered.result.fitResult.height, lineHeight("DejaVuSans", 40))
            << c.text << " at " << c.size;
    }
    EXPECT_EQ(logs().count("is drawn at 40"), 1u);
}

TEST_F(FontBounds, TheGlyphCacheKeepsItsBoundLeastRecentlyUsedOut) {
    textRenderer::Limits limits;
    limits.glyphCacheBytes = 8u << 10;
    textRenderer::setLimits(limits);
    for (int size = 10; size <= 40; size += 2) {
        ASSERT_TRUE(render(params("Ag", size)).ok);
        EXPECT_LE(GlyphInfo::cacheBytes(), limits.glyphCacheBytes + 4096) << size;
    }
    unsigned before = GlyphInfo::rasterizations();
    ASSERT_TRUE(render(params("Ag", 40)).ok);
    EXPECT_EQ(GlyphInfo::rasterizations(), before) << "the latest glyphs stay";
    ASSERT_TRUE(render(params("Ag", 10)).ok);
    EXPECT_EQ(GlyphInfo::rasterizations(), before + 2) << "the oldest were evicted";

    // With room for no glyph beyond the one being laid out, the rest are left out.
    limits.glyphCacheBytes = 1;
    textRenderer::setLimits(limits);
    logs().expectLog("rasterizeGlyph: the glyph cache is full, glyph(charCode = 120) is left out\n");
    ASSERT_TRUE(render(params("wx", 30)).ok);
}

TEST_F(FontBounds, LongTextsAndTooManyTagsAreRefused) {
    textRenderer::Limits limits;
    limits.maxTextCodePoints = 20;
    limits.maxMarkupTags = 2;
    textRenderer::setLimits(limits);
    const struct {
        const char* text;
        const char* error; // none when the text renders
    } cases[] = {
        {"abcdefghijklmnopqrst", nullptr},
        {"abcdefghijklmnopqrstu", "textRenderer: text of 21 code points is longer than 20\n"},
        {"<sz:9>a</sz>", nullptr},
        {"<sz:9>a</sz>b<", nullptr},
        {"<sz:9>a</sz><sz:9>", "textRenderer: text has more than 2 markup tags\n"},
    };
    for (const auto& c : cases) {
        if (c.error)
            logs().expectLog(c.error);
        EXPECT_EQ(render(params(c.text)).ok, !c.error) << c.text;
        if (c.error) {
            EXPECT_TRUE(logs().contains(c.error)) << c.text;
        }
    }
}

} // namespace font_bounds_run
