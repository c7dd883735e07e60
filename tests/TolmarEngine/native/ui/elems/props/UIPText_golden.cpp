// Whole frames of text props on a 128 × 64 drawable over a grey backdrop: a
// label, a wrapped paragraph, markup colours and sizes, an inline image, an
// Arabic line, shadow, outline and underline, compared with committed goldens
// within kTextTolerance per channel (a FreeType build may round a glyph's
// coverage a step differently). Pixels worked out from the rendered text's own
// coverage, and boxes measured by freetype-py, keep a golden from pinning a
// wrong result.
#include "TolmarEngine/native/tools/string_tools.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "tests/TolmarEngine/native/graphics/sprite_scene.h"
#include "tests/TolmarEngine/native/graphics/text/text_fixture.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/support/engine/golden.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace ui_text_golden {

using graphics_test::Pixel;

constexpr int kTextTolerance = 2;
constexpr double kBackdrop = 0.2;

class TextGoldens : public graphics_test::SpriteScene {
protected:
    TextGoldens() {
        drawableWidth = 128;
        drawableHeight = 64;
    }
    void SetUp() override {
        SpriteScene::SetUp();
        UIElement::init();
        config::init();
        localization::init();
        data.startRenderer();
        text_test::switchLanguage(localization::kEnglish);
        add(-1000, {0, 0, 128, 64}, {float(kBackdrop), float(kBackdrop), float(kBackdrop), 1.0f});
    }
    void TearDown() override {
        UIElement::shutdown();
        textRenderer::shutdown();
        localization::shutdown();
        config::shutdown();
        SpriteScene::TearDown();
    }

    // A text element at `pos` of `size` (0 × 0 for one that takes the text's size).
    UIPText* label(const glm::vec2& pos, const glm::vec2& size = {}) {
        UIElement* element = UIElement::createChild("label", UIElement::getScreen(), 1, true);
        element->setPos(pos);
        element->setSize(size);
        return element->getProp<UIPText>();
    }

    static void expectGolden(const png_io::Image& image, const char* name) {
        test_support::expectMatchesGolden(image, "text", name, kTextTolerance);
    }

    // Every pixel under a text sprite (drawn 1:1, with nothing else over the
    // backdrop there) is its texel blended over the backdrop by the texel's
    // coverage; returns how many pixels carry ink.
    static int expectTextOverBackdrop(const png_io::Image& image, const Sprite* sprite) {
        const png_io::Image texels = contentOf(sprite->getMaterial()->getTexture());
        const glm::ivec2 at(sprite->getPosition()), size(sprite->getSize());
        EXPECT_TRUE(at.x >= 0 && at.y >= 0 && at.x + size.x <= int(image.width) &&
                    at.y + size.y <= int(image.height))
            << "the text lies inside the frame";
        int inked = 0, wrong = 0;
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) {
                const uint8_t* t = texels.pixel(uint32_t(x), uint32_t(y));
                const double a = t[3] / 255.0;
                inked += t[3] != 0;
                const Pixel drawn = SpriteScene::at(image, uint32_t(at.x + x), uint32_t(at.y + y));
                for (int c = 0; c < 3; ++c)
                    wrong +=
                        std::abs(drawn[c] - test_support::unorm8(t[c] / 255.0 * a + kBackdrop * (1 - a))) > 1;
            }
        EXPECT_EQ(wrong, 0) << "channels off the coverage blend";
        return inked;
    }

    // freetype-py's box of a one-line DejaVu Sans text: width, height.
    static glm::ivec2 freetypeBox(const std::string& text, int size) {
        const auto result =
            oracle::run(oracle::python() + " " + test_support::sourceDir() +
                        "/tests/TolmarEngine/native/graphics/text/line_box.py " + text_test::kDejaVuDir +
                        "DejaVuSans.ttf " + std::to_string(size) + " '" + text + "'");
        std::istringstream out(result.out);
        glm::ivec2 box(-1);
        out >> box.x >> box.y;
        EXPECT_EQ(result.status, 0) << result.out;
        return box;
    }

    // `colour` over the backdrop at coverage `alpha` (0..255).
    static Pixel overBackdrop(const Pixel& colour, int alpha) {
        Pixel blended{0, 0, 0, 255};
        const double a = alpha / 255.0;
        for (int c = 0; c < 3; ++c)
            blended[size_t(c)] = test_support::unorm8(colour[size_t(c)] / 255.0 * a + kBackdrop * (1 - a));
        return blended;
    }

    // The text sprite's texel alpha at (x, y) of the text.
    static int coverage(const Sprite* sprite, int x, int y) {
        return contentOf(sprite->getMaterial()->getTexture()).pixel(uint32_t(x), uint32_t(y))[3];
    }

    text_test::TextData data;
};

TEST_F(TextGoldens, Label) {
    UIPText* text = label({4, 4});
    text->setup("Label 42", "Bender", 16, 0xFFFFFFFF, {0, 0}, UIPText::FitElement, 0);
    const Sprite* sprite = text->getTextSprite();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(glm::ivec2(sprite->getSize()), freetypeBox("Label 42", 16));
    const auto image = settledFrame();
    EXPECT_GT(expectTextOverBackdrop(image, sprite), 0);
    expectNear(at(image, 2, 2), kGrey, "outside the text");
    expectGolden(image, "label");
}

TEST_F(TextGoldens, WrappedParagraph) {
    UIPText* text = label({4, 2}, {120, 60});
    text->setup("The quick brown fox jumps over the lazy dog by the river.", "Bender", 12, 0xFFFFE080, {0, 0},
                UIPText::TopLeft, 1);
    const Sprite* sprite = text->getTextSprite();
    ASSERT_TRUE(sprite);
    EXPECT_LE(sprite->getSize().x, 120.0f);
    EXPECT_GE(sprite->getSize().y, 3.0f * float(freetypeBox("T", 12).y)) << "three lines or more";
    const auto image = settledFrame();
    EXPECT_GT(expectTextOverBackdrop(image, sprite), 0);
    expectGolden(image, "paragraph");
}

TEST_F(TextGoldens, MarkupColoursAndSizes) {
    UIPText* text = label({4, 8});
    text->setup("<clr:(255,64,0)>Red</clr> <sz:28>Big</sz> <clr:(0,160,255)><sz:10>small</sz></clr>",
                "Bender", 16, 0xFFFFFFFF, {0, 0}, UIPText::FitElement, 0);
    const Sprite* sprite = text->getTextSprite();
    ASSERT_TRUE(sprite);
    const auto image = settledFrame();
    EXPECT_GT(expectTextOverBackdrop(image, sprite), 0);
    // The most covered texel of each coloured word shows its colour at that coverage.
    const glm::ivec2 corner(sprite->getPosition());
    const int redEnd = freetypeBox("Red", 16).x, width = int(sprite->getSize().x);
    const auto expectWordColour = [&](int fromX, int toX, const Pixel& colour, const char* what) {
        glm::ivec2 most(fromX, 0);
        for (int y = 0; y < int(sprite->getSize().y); ++y)
            for (int x = fromX; x < toX; ++x)
                if (coverage(sprite, x, y) > coverage(sprite, most.x, most.y))
                    most = {x, y};
        const int alpha = coverage(sprite, most.x, most.y);
        EXPECT_GT(alpha, 128) << what;
        expectNear(at(image, uint32_t(corner.x + most.x), uint32_t(corner.y + most.y)),
                   overBackdrop(colour, alpha), what);
    };
    expectWordColour(0, redEnd, {255, 64, 0, 255}, "the red word");
    expectWordColour(width - 8, width, {0, 160, 255, 255}, "the small blue word");
    EXPECT_GT(sprite->getSize().y, float(freetypeBox("B", 16).y)) << "the big word raises the line";
    expectGolden(image, "markup");
}

TEST_F(TextGoldens, InlineImage) {
    // 16 × 16 texels: a green frame around magenta.
    std::vector<uint32_t> texels(256);
    for (int i = 0; i < 256; ++i) {
        const int x = i % 16, y = i / 16;
        texels[size_t(i)] = x == 0 || y == 0 || x == 15 || y == 15 ? 0xFF00C000u : 0xFFFF00FFu;
    }
    Texture* texture =
        Texture::create(TF_RGBA8888, 16, 16, texels.data(), unsigned(texels.size() * 4), "gold_icon");
    materials.push_back(Material::create(texture, "gold_icon"));
    texture->release();

    UIPText* text = label({4, 8});
    text->setup("Gold [img:gold_icon] 16", "Bender", 16, 0xFFFFFFFF, {0, 0}, UIPText::FitElement, 0);
    UIElement* icon = text->getOwner()->getChild("emb_1");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->getSize(), glm::vec2(16, 16));
    const auto image = settledFrame();
    const glm::ivec2 box(icon->getAbsPos());
    expectNear(at(image, uint32_t(box.x), uint32_t(box.y)), {0, 192, 0, 255}, "the image's corner");
    expectNear(at(image, uint32_t(box.x + 8), uint32_t(box.y + 8)), {255, 0, 255, 255}, "the image's middle");
    expectGolden(image, "inline_image");
}

TEST_F(TextGoldens, ArabicLine) {
    text_test::switchLanguage(13);
    const std::string line = "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 \xD8\xB9\xD8\xA7\xD9\x84\xD9\x85 (42)";
    UIPText* text = label({4, 16});
    text->setup(line.c_str(), "Bender", 16, 0xFFFFFFFF, {0, 0}, UIPText::FitElement, 1);
    const Sprite* sprite = text->getTextSprite();
    ASSERT_TRUE(sprite);
    EXPECT_TRUE(textRenderer::wasRightToLeft());
    // Shaped and reordered as the fribidi command does it.
    const auto expected =
        oracle::run("echo '" + line + "' | fribidi --nopad --nobreak --rtl --charset UTF-8");
    std::string want = expected.out;
    while (!want.empty() && (want.back() == '\n' || want.back() == ' '))
        want.pop_back();
    std::string drawn;
    for (uint32_t c : textRenderer::getDrawnCodePoints())
        string_tools::appendUtf8(drawn, c);
    EXPECT_EQ(drawn, want);
    const auto image = settledFrame();
    EXPECT_GT(expectTextOverBackdrop(image, sprite), 0);
    expectGolden(image, "arabic_line");
}

TEST_F(TextGoldens, Shadow) {
    UIPText* text = label({4, 4});
    text->setShadow({2, 2});
    text->setup("Shadow", "Bender", 24, 0xFFFFFFFF, {0, 0}, UIPText::FitElement, 0);
    const Sprite* sprite = text->getTextSprite();
    ASSERT_TRUE(sprite);
    const auto image = settledFrame();
    // Where the copy two points down and right is fully covered and the text
    // itself is not, the shadow is black.
    const glm::ivec2 corner(sprite->getPosition()), size(sprite->getSize());
    int black = 0;
    for (int y = 2; y < size.y; ++y)
        for (int x = 2; x < size.x; ++x)
            if (coverage(sprite, x - 2, y - 2) == 255 && coverage(sprite, x, y) == 0) {
                expectNear(at(image, uint32_t(corner.x + x), uint32_t(corner.y + y)), {0, 0, 0, 255},
                           "shadow only");
                ++black;
            }
    EXPECT_GT(black, 0);
    expectGolden(image, "shadow");
}

TEST_F(TextGoldens, Outline) {
    UIPText* text = label({6, 6});
    text->setOutline(1, 0xFFFF2020);
    text->setup("Outline", "Bender", 24, 0xFFFFFFFF, {0, 0}, UIPText::FitElement, 0);
    const Sprite* sprite = text->getTextSprite();
    ASSERT_TRUE(sprite);
    const auto image = settledFrame();
    // Where only the copy one point to the left covers a pixel (the text and
    // the other three copies leave it empty), it shows the outline colour at
    // that copy's coverage.
    const glm::ivec2 corner(sprite->getPosition()), size(sprite->getSize());
    const auto cover = [&](int x, int y) {
        return x < 0 || y < 0 || x >= size.x || y >= size.y ? 0 : coverage(sprite, x, y);
    };
    int outlined = 0;
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
            if (cover(x + 1, y) > 128 && cover(x, y) == 0 && cover(x - 1, y) == 0 && cover(x, y - 1) == 0 &&
                cover(x, y + 1) == 0) {
                expectNear(at(image, uint32_t(corner.x + x), uint32_t(corner.y + y)),
                           overBackdrop({255, 32, 32, 255}, cover(x + 1, y)), "outline only");
                ++outlined;
            }
    EXPECT_GT(outlined, 0);
    expectGolden(image, "outline");
}

TEST_F(TextGoldens, Underline) {
    UIPText* text = label({4, 4});
    text->setUnderline();
    text->setup("Underline", "Bender", 20, 0xFF80FF80, {0, 0}, UIPText::FitElement, 0);
    ASSERT_TRUE(text->getTextSprite());
    const auto image = settledFrame();
    // A bar of the text's colour, two points high, right under the text box.
    const glm::ivec2 box = freetypeBox("Underline", 20);
    const Pixel bar{128, 255, 128, 255};
    for (const int x : {4, 4 + box.x / 2, 4 + box.x - 1}) {
        expectNear(at(image, uint32_t(x), uint32_t(4 + box.y)), bar, "the bar's first row");
        expectNear(at(image, uint32_t(x), uint32_t(4 + box.y + 1)), bar, "the bar's second row");
        expectNear(at(image, uint32_t(x), uint32_t(4 + box.y + 2)), kGrey, "below the bar");
    }
    expectNear(at(image, uint32_t(4 + box.x), uint32_t(4 + box.y)), kGrey, "right of the bar");
    expectGolden(image, "underline");
}

} // namespace ui_text_golden
