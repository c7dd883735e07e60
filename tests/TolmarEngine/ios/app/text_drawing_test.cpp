// The platform's text drawing with the DejaVu fonts: bitmap sizes, shrinking,
// truncation, alignment, repaired text, buffer reuse and refused requests.
#include "TolmarEngine/ios/app/text_drawing.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "platform/textdraw/textdraw.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace text_drawing_test {

using test_support::logs;

// A rendered text and its own copy of the pixels.
struct Drawn {
    bool ok = false;
    TextRenderResult result;
    std::vector<uint8_t> pixels;
};

TextRenderParams request(const char* text, int size = 20) {
    TextRenderParams params;
    params.text = text;
    params.fontName = "DejaVu Sans";
    params.size = size;
    params.color = 0xFFFFFF;
    params.align = 1;
    return params;
}

Drawn draw(const TextRenderParams& params) {
    Drawn drawn;
    drawn.ok = text_drawing::renderText(&params, nullptr, 0, &drawn.result);
    if (drawn.ok) {
        const auto* p = static_cast<const uint8_t*>(drawn.result.pixels);
        drawn.pixels.assign(p, p + size_t(drawn.result.bitmapWidth) * size_t(drawn.result.bitmapHeight) * 4);
        tolmar_free(drawn.result.pixels);
    }
    return drawn;
}

double lineHeight(int size) {
    return textdraw::Font::named("DejaVu Sans", size)->lineHeight();
}

TEST(TextDrawing, BitmapSizes) {
    struct Case {
        double w, h;
        bool powerOfTwo;
        uint64_t width, height;
        int textWidth, textHeight;
    };
    for (const Case& c :
         {Case{100.3, 20.5, false, 101, 21, 100, 20}, Case{100.3, 20.5, true, 128, 32, 100, 20},
          Case{100, 20.995, false, 100, 22, 100, 21}, Case{0.4, 0.5, true, 1, 1, 0, 0},
          Case{0.4, 0.5, false, 1, 1, 0, 0}}) {
        const text_drawing::BitmapSize size = text_drawing::bitmapSizeFor(c.w, c.h, c.powerOfTwo);
        EXPECT_EQ(size.width, c.width) << c.w << (c.powerOfTwo ? " pow2" : "");
        EXPECT_EQ(size.height, c.height) << c.h << (c.powerOfTwo ? " pow2" : "");
        EXPECT_EQ(size.textWidth, c.textWidth) << c.w;
        EXPECT_EQ(size.textHeight, c.textHeight) << c.h;
    }
}

TEST(TextDrawing, ARenderHasTheMeasuredSizeAndWidthZeroLaysOutAgainst2048) {
    TextRenderParams params = request("Hello, world");
    const kit::Size measured =
        textdraw::boundingRect(U"Hello, world", *textdraw::Font::named("DejaVu Sans", 20), {2048, 1024},
                               textdraw::LineBreak::WordWrap);
    const Drawn drawn = draw(params);
    ASSERT_TRUE(drawn.ok);
    const text_drawing::BitmapSize size = text_drawing::bitmapSizeFor(measured.width, measured.height, false);
    EXPECT_EQ(uint64_t(drawn.result.bitmapWidth), size.width);
    EXPECT_EQ(uint64_t(drawn.result.bitmapHeight), size.height);
    EXPECT_EQ(drawn.result.fitResult.width, size.textWidth);
    EXPECT_EQ(drawn.result.format, 0);

    // About 3,300 pixels of words: two lines at width 0 (2048), one at 4000.
    std::string words;
    for (int i = 0; i < 60; ++i)
        words += "word ";
    TextRenderParams wide = request(words.c_str());
    const Drawn wrapped = draw(wide);
    ASSERT_TRUE(wrapped.ok);
    EXPECT_LE(wrapped.result.fitResult.width, 2048);
    EXPECT_GT(wrapped.result.fitResult.width, 1500);
    EXPECT_EQ(wrapped.result.fitResult.height, int(2 * lineHeight(20) + 0.01));
    wide.width = 4000;
    EXPECT_EQ(draw(wide).result.fitResult.height, int(lineHeight(20) + 0.01));
}

TEST(TextDrawing, ATallTextShrinksToFitAndTruncationDoesNot) {
    // Two lines of size 17 are about 40 pixels high.
    TextRenderParams params = request("first line\nsecond line", 17);
    ASSERT_GT(2 * lineHeight(17), 39);
    params.height = 30;
    const Drawn shrunk = draw(params);
    ASSERT_TRUE(shrunk.ok);
    // One pixel smaller at a time: 13 is still too tall, 12 fits.
    ASSERT_GT(2 * lineHeight(13), 30);
    EXPECT_EQ(shrunk.result.fitResult.height, int(2 * lineHeight(12) + 0.01));

    // Nothing fits one pixel: the smallest size tried is 1.
    params.height = 1;
    const Drawn smallest = draw(params);
    ASSERT_TRUE(smallest.ok);
    EXPECT_EQ(smallest.result.fitResult.height, int(2 * lineHeight(1) + 0.01));

    // Truncated: one line at the full size, cut with an ellipsis within the width.
    TextRenderParams cut = request("a long line that does not fit in a hundred pixels", 17);
    cut.ellipsis = true;
    cut.width = 100;
    cut.height = 30;
    const Drawn truncated = draw(cut);
    ASSERT_TRUE(truncated.ok);
    EXPECT_LE(truncated.result.fitResult.width, 100);
    EXPECT_GT(truncated.result.fitResult.width, 80);
    EXPECT_EQ(truncated.result.fitResult.height, int(lineHeight(17) + 0.01));
}

TEST(TextDrawing, InvalidTextDrawsAsSpacesAndAlignmentsOneAndThreeDrawLeft) {
    EXPECT_EQ(draw(request("a\xFF"
                           "b"))
                  .pixels,
              draw(request("a b")).pixels);
    EXPECT_EQ(draw(request("a\xE2\x82"
                           "b"))
                  .pixels,
              draw(request("a b")).pixels)
        << "a cut-off sequence";
    const char32_t wide[] = {U'a', 0xD800, U'b', 0};
    TextRenderParams utf32 = request(nullptr);
    utf32.text = wide;
    utf32.utf32 = true;
    EXPECT_EQ(draw(utf32).pixels, draw(request("a b")).pixels);

    const char* text = "short\nmuch longer line";
    std::vector<std::vector<uint8_t>> byAlign;
    for (int align : {0, 1, 2, 3}) {
        TextRenderParams params = request(text);
        params.align = align;
        byAlign.push_back(draw(params).pixels);
    }
    EXPECT_EQ(byAlign[1], byAlign[3]);
    EXPECT_NE(byAlign[0], byAlign[1]);
    EXPECT_NE(byAlign[2], byAlign[1]);
    EXPECT_NE(byAlign[0], byAlign[2]);
}

TEST(TextDrawing, ABufferOfExactlyTheSizeIsReusedAndOneByteLessIsNot) {
    const TextRenderParams params = request("buffer");
    const Drawn first = draw(params);
    ASSERT_TRUE(first.ok);
    const unsigned needed = unsigned(first.result.bitmapWidth * first.result.bitmapHeight * 4);

    std::vector<uint8_t> buffer(needed, 0xAB);
    TextRenderResult reused;
    ASSERT_TRUE(text_drawing::renderText(&params, buffer.data(), needed, &reused));
    EXPECT_EQ(reused.pixels, buffer.data());
    EXPECT_EQ(reused.bufferSize, needed);
    EXPECT_EQ(buffer, first.pixels) << "the whole buffer was cleared and drawn";

    TextRenderResult grown;
    ASSERT_TRUE(text_drawing::renderText(&params, buffer.data(), needed - 1, &grown));
    EXPECT_NE(grown.pixels, buffer.data());
    EXPECT_EQ(grown.bufferSize, needed);
    tolmar_free(grown.pixels);

    // A large enough capacity without a buffer draws nothing.
    TextRenderResult untouched;
    untouched.bitmapWidth = -7;
    EXPECT_FALSE(text_drawing::renderText(&params, nullptr, needed, &untouched));
    EXPECT_EQ(untouched.bitmapWidth, -7);
}

TEST(TextDrawing, RefusedRequests) {
    TextRenderResult result;
    EXPECT_FALSE(text_drawing::renderText(nullptr, nullptr, 0, &result));
    const TextRenderParams empty = request("");
    EXPECT_FALSE(text_drawing::renderText(&empty, nullptr, 0, &result));
    EXPECT_FALSE(text_drawing::renderText(&empty, nullptr, 0, nullptr));

    struct Case {
        const char* font;
        int size;
        const char* log;
    };
    for (const Case& c :
         {Case{"No Such Family", 20, "Couldn't create font for rendering text (No Such Family, 20)"},
          Case{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 20,
               "Couldn't create font for rendering text "
               "(/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf, 20)"},
          Case{"DejaVu Sans", 0, "Couldn't create font for rendering text (DejaVu Sans, 0)"}}) {
        TextRenderParams params = request("text", c.size);
        params.fontName = c.font;
        logs().expectLog(c.log);
        EXPECT_FALSE(text_drawing::renderText(&params, nullptr, 0, &result)) << c.font;
    }

    // About 4,000 × 1,200 pixels of one unbreakable word: far over the cap.
    std::string word(4000, 'W');
    TextRenderParams huge = request(word.c_str(), 1000);
    huge.width = 2000000000;
    logs().expectLog("is too large to render");
    EXPECT_FALSE(text_drawing::renderText(&huge, nullptr, 0, &result));
}

TEST(TextDrawing, FontsAreFamilyNamesWithAFewAliases) {
    EXPECT_EQ(textdraw::Font::named("Courier", 16)->family(), "DejaVu Sans Mono");
    EXPECT_EQ(textdraw::Font::named("dejavu sans", 16)->family(), "DejaVu Sans");
    EXPECT_EQ(textdraw::Font::system(12).family(), "DejaVu Sans");
    EXPECT_FALSE(textdraw::Font::named("", 16));
    EXPECT_FALSE(textdraw::Font::named("DejaVu Sans", 0.5));
    EXPECT_FALSE(textdraw::Font::named("DejaVu Sans", 1)->smaller());
}

} // namespace text_drawing_test
