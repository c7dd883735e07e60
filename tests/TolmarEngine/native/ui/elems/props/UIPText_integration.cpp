// The text and localizable props on a started UI with the DejaVu faces:
// rendering into sprites, the area rule, inline images and templates as
// "emb_N" children, and localized texts following the language.
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/tools/string_tools.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "tests/TolmarEngine/native/graphics/text/text_fixture.h"
#include "tests/TolmarEngine/native/ui/ui_fixture.h"
#include "tests/support/base/log_capture.h"

#include <iterator>
#include <random>

namespace ui_text_run {

using test_support::logs;

class TextProps : public ui_test::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        config::init();
        localization::init();
        data.write("strings/strings_eng.txt", "LEVEL;Level &value\nTWICE;&value and &value\nHELLO;Hello\n"
                                              "PAIR;&name meets &other\nOVERLAP;&value and &val\n"
                                              "MARKUP;<clr:(255,0,0)>&name</clr>\n");
        data.write("strings/strings_rus.txt", "LEVEL;Uroven &value\nHELLO;Privet\n");
        data.startRenderer();
        text_test::switchLanguage(localization::kEnglish);
        element = box("label", screen, {10, 20}, {200, 50});
        materials.push_back(frame("icon24", 24, 24));
    }
    void TearDown() override {
        UIElement::shutdown();
        textRenderer::shutdown();
        localization::shutdown();
        config::shutdown();
        for (Material* material : materials)
            material->release();
        materials.clear();
        sheet->release();
        RenderFixture::TearDown();
    }
    UIPText* text() { return element->getProp<UIPText>(); }
    int children() const {
        int count = 0;
        for (UIElement* child = element->getFirstChild(); child; child = child->getNext())
            count += !child->isDeleted();
        return count;
    }
    std::string shown() {
        const auto& points = textRenderer::getDrawnCodePoints();
        std::string out;
        for (uint32_t c : points)
            string_tools::appendUtf8(out, c);
        return out;
    }

    text_test::TextData data;
    UIElement* element = nullptr;
};

TEST_F(TextProps, RendersIntoASpriteAndFollowsTheContentMode) {
    text()->setup("Hello", "Bender", 20, 0xFFFFFFFF, {0, 0}, UIPText::FitElement, 0);
    Sprite* sprite = text()->getTextSprite();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(element->getSize(), sprite->getSize()) << "mode 0 takes the text's size";
    EXPECT_EQ(int(sprite->getSize().x), text_test::lineWidth("Hello", 20));
    EXPECT_EQ(sprite->getPosition(), glm::vec2(10, 20));

    element->setSize({200, 50});
    text()->setup("Hello", "Bender", 20, 0xFFFFFFFF, {0, 0}, UIPText::Centred, 0);
    EXPECT_EQ(element->getSize(), glm::vec2(200, 50));
    EXPECT_EQ(sprite->getPosition(), glm::vec2(10, 20) + (glm::vec2(200, 50) - sprite->getSize()) * 0.5f);

    // setColor alone draws nothing new; a null text changes nothing; an empty one removes the sprites.
    text()->setColor(0xFFFF0000);
    EXPECT_EQ(text()->getTextSprite(), sprite);
    text()->setText(nullptr);
    EXPECT_EQ(text()->getTextSprite(), sprite);
    text()->setText("");
    EXPECT_EQ(text()->getTextSprite(), nullptr);
}

TEST_F(TextProps, ShadowOutlineAndUnderlineFollowTheText) {
    text()->setShadow({3, 2});
    text()->setOutline(2, 0x80FF0000);
    text()->setUnderline();
    text()->setup("Hello", "Bender", 20, 0xFF00FF00, {0, 0}, UIPText::Centred, 0);
    Sprite* sprite = text()->getTextSprite();
    Sprite* shadow = text()->getShadowSprite();
    ASSERT_TRUE(sprite && shadow && text()->getUnderlineSprite());
    const glm::vec2 outlineOffsets[4] = {{-2, 0}, {2, 0}, {0, 2}, {0, -2}};
    // Copies of the text's texture one layer below, placed off the text.
    const auto expectPlaced = [&](const char* when) {
        const glm::vec2 at = sprite->getPosition(), size = sprite->getSize();
        EXPECT_EQ(shadow->getMaterial(), sprite->getMaterial()) << when;
        EXPECT_EQ(shadow->getPosition(), at + glm::vec2(3, 2)) << when;
        EXPECT_EQ(shadow->getSize(), size) << when;
        for (int i = 0; i < 4; ++i) {
            const Sprite* copy = text()->getOutlineSprite(i);
            ASSERT_TRUE(copy) << when;
            EXPECT_EQ(copy->getMaterial(), sprite->getMaterial()) << when;
            EXPECT_EQ(copy->getPosition(), at + outlineOffsets[i]) << when << ", outline " << i;
            EXPECT_EQ(copy->getRotation(), sprite->getRotation()) << when;
        }
        const Sprite* underline = text()->getUnderlineSprite();
        EXPECT_EQ(underline->getPosition(), at + glm::vec2(0, size.y)) << when;
        EXPECT_EQ(underline->getSize(), glm::vec2(size.x, 2)) << when;
        EXPECT_EQ(underline->getRotation(), 0.0f) << when << ": the bar is never turned";
        EXPECT_EQ(shadow->getRotation(), sprite->getRotation()) << when;
    };
    expectPlaced("first render");
    EXPECT_EQ(shadow->getColor(), glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(text()->getOutlineSprite(0)->getColor(), glm::vec4(1, 0, 0, 1)) << "the owner's alpha";
    EXPECT_EQ(text()->getUnderlineSprite()->getColor(), glm::vec4(0, 1, 0, 1)) << "the text's colour";
    const int z = sprite->getLayer();
    EXPECT_EQ(shadow->getLayer(), z - 1);
    EXPECT_EQ(text()->getOutlineSprite(3)->getLayer(), z - 1);
    EXPECT_EQ(text()->getUnderlineSprite()->getLayer(), z - 1);

    // A wider text reuses the shadow and outline sprites; all follow the element.
    text()->setText("Hello there");
    EXPECT_EQ(text()->getShadowSprite(), shadow);
    EXPECT_EQ(text()->getTextSprite(), sprite);
    expectPlaced("second render");
    EXPECT_EQ(int(text()->getUnderlineSprite()->getSize().x), text_test::lineWidth("Hello there", 20));
    element->setPos({30, 40});
    text()->setRotation(30);
    expectPlaced("moved and turned");

    element->setZOrder(5);
    const int moved = sprite->getLayer();
    EXPECT_EQ(shadow->getLayer(), moved - 1);
    EXPECT_EQ(text()->getOutlineSprite(1)->getLayer(), moved - 1);
    EXPECT_EQ(text()->getUnderlineSprite()->getLayer(), moved);
    element->setAlpha(0.5f, false);
    for (const Sprite* s : {sprite, shadow, text()->getOutlineSprite(2), text()->getUnderlineSprite()})
        EXPECT_EQ(s->getColor().a, 0.5f);
    EXPECT_EQ(shadow->getColor(), glm::vec4(0, 0, 0, 0.5f));
    element->setVisible(false);
    for (const Sprite* s : {sprite, shadow, text()->getOutlineSprite(0), text()->getUnderlineSprite()})
        EXPECT_FALSE(s->isVisible());

    text()->setText("");
    EXPECT_FALSE(text()->getTextSprite() || text()->getShadowSprite() || text()->getOutlineSprite(0) ||
                 text()->getUnderlineSprite());
}

// The underlines share one white material, which goes with the last of them,
// so nothing of it is left for the shutdown to find.
TEST_F(TextProps, TheUnderlinesMaterialLivesWhileAnUnderlineHoldsIt) {
    UIElement* other = box("other", screen, {10, 100}, {200, 50});
    for (UIElement* owner : {element, other}) {
        owner->getProp<UIPText>()->setUnderline();
        owner->getProp<UIPText>()->setup("Hello", "Bender", 20, 0xFF00FF00, {0, 0}, UIPText::Centred, 0);
    }
    const Material* shared = text()->getUnderlineSprite()->getMaterial();
    ASSERT_TRUE(shared);
    EXPECT_EQ(other->getProp<UIPText>()->getUnderlineSprite()->getMaterial(), shared);
    EXPECT_EQ(Material::findLoaded("_text_underline"), shared);

    text()->setText("Hello there");
    EXPECT_EQ(text()->getUnderlineSprite()->getMaterial(), shared) << "a new render takes the same one";
    other->destroy();
    frameStep();
    EXPECT_EQ(Material::findLoaded("_text_underline"), shared);
    text()->setText("");
    EXPECT_EQ(Material::findLoaded("_text_underline"), nullptr);
}

TEST_F(TextProps, AreaRule) {
    struct Case {
        glm::vec2 area;
        glm::vec2 wantArea;
        int maxLines;
    };
    for (const Case& c :
         {Case{{200, -2}, {200, 0}, 2}, Case{{0, 0}, {200, 50}, 0}, Case{{80, 30}, {80, 30}, 0}}) {
        text()->setup("Hi", "Bender", 14, 0xFFFFFFFF, c.area, UIPText::TopLeft, 0);
        EXPECT_EQ(text()->getArea(), c.wantArea);
        EXPECT_EQ(text()->getMaxLines(), c.maxLines);
    }
    logs().expectLog("contentMode < ContentMode::Num");
    text()->setup("Hi", "Bender", 14, 0xFFFFFFFF, {0, 0}, 4, 0);
    EXPECT_EQ(text()->getContentMode(), 4);
}

TEST_F(TextProps, InlineImagesBecomeChildrenAtTheirBoxes) {
    text()->setup("a [img:icon24] b [img:icon24;sz:(10,12);off:3]", "Bender", 20, 0xFFFFFFFF, {0, 0},
                  UIPText::TopLeft, 0);
    ASSERT_EQ(children(), 2);
    UIElement* first = element->getChild("emb_1");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getSize(), glm::vec2(24, 24));
    EXPECT_EQ(first->getProp<UIPImage>()->getMaterial(), materials.back());
    const auto rect = textRenderer::getBoxRects()[0];
    EXPECT_EQ(first->getAbsPos(), element->getAbsPos() + glm::vec2(rect.x, rect.y));
    EXPECT_EQ(element->getChild("emb_2")->getSize(), glm::vec2(10, 12));

    // Rendering again replaces the children.
    text()->setText("a [img:icon24] b [img:icon24]");
    frameStep();
    EXPECT_EQ(children(), 2);

    // A missing material is reported and its tag stays as written.
    logs().expectLog("image");
    text()->setText("x [img:nothing_here]");
    frameStep();
    EXPECT_EQ(children(), 0);
    EXPECT_EQ(shown(), "x [img:nothing_here]");

    // A name of 256 characters is no tag.
    const std::string longTag = "[img:" + std::string(256, 'n') + "]";
    text()->setup(longTag.c_str(), "Bender", 6, 0xFFFFFFFF, {2040, 0}, UIPText::TopLeft, 0);
    EXPECT_EQ(shown(), longTag);
}

TEST_F(TextProps, TemplatesWithBlanksAfterColonsAndSemicolons) {
    std::vector<std::string> asked;
    UIPText::setTemplateHandler([&](const char* name, UIPText*, glm::ivec2& size) {
        asked.push_back(std::string(name) + "@" + std::to_string(size.x) + "x" + std::to_string(size.y));
        UIElement* made = UIElement::create("templ", true);
        made->setSize({30, 16});
        return made;
    });
    text()->setup("[templ: badge; sz:(8,9)] and [templ:badge]", "Bender", 20, 0xFFFFFFFF, {0, 0},
                  UIPText::TopLeft, 0);
    EXPECT_EQ(asked, (std::vector<std::string>{"badge@8x9", "badge@0x0"}));
    ASSERT_EQ(children(), 2);
    EXPECT_EQ(element->getChild("emb_1")->getSize(), glm::vec2(8, 9));
    EXPECT_EQ(element->getChild("emb_2")->getSize(), glm::vec2(30, 16));
    EXPECT_TRUE(element->getChild("emb_2")->getChild("templ"));
}

TEST_F(TextProps, LocalizedTextsWithParameters) {
    text()->setup("", "Bender", 20, 0xFFFFFFFF, {0, 0}, UIPText::FitElement, 0);
    UIPLocalizable* localizable = element->getProp<UIPLocalizable>();
    using Param = UIPLocalizable::FormatParam;
    struct Case {
        const char* key;
        std::vector<Param> params;
        std::string want;
    };
    const std::vector<Case> cases = {
        {"LEVEL", {{"&value", "5", nullptr}}, "Level 5"},
        {"TWICE", {{"&value", "1", nullptr}}, "1 and &value"},
        {"LEVEL", {{"&value", "", [] { return std::string("made"); }}}, "Level made"},
        {"HELLO", {{"", "> ", nullptr}}, "> Hello"},
        {"LEVEL", {{"&absent", "x", nullptr}}, "Level &value"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UIPLocalizable::buildText(c.key, c.params), c.want) << c.key;

    int calls = 0;
    localizable->setCallback([&](UIElement* owner) {
        EXPECT_EQ(owner, element);
        ++calls;
    });
    EXPECT_EQ(calls, 1) << "at once";
    localizable->setKeyAndParams("LEVEL", {{"&value", "5", nullptr}});
    EXPECT_EQ(shown(), "Level 5");
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(localizable->setKey("LEVEL"));
    EXPECT_EQ(calls, 2) << "the same key renders nothing";
    localizable->setKeyAndParams("LEVEL", {{"&value", "6", nullptr}});
    EXPECT_EQ(shown(), "Level 6");
    EXPECT_EQ(calls, 3) << "refreshed exactly once";

    // Outside values are drawn as written.
    Param literal{"&value", "[img:x] <clr:(255,0,0)>", nullptr, true};
    localizable->setKeyAndParams("LEVEL", {literal});
    EXPECT_EQ(shown(), "Level [img:x] <clr:(255,0,0)>");
    EXPECT_EQ(children(), 0);
}

TEST_F(TextProps, ParametersTakeTheTextsPlaceholdersInOrderAndValuesStandAsWritten) {
    using Param = UIPLocalizable::FormatParam;
    const auto p = [](const char* tag, const char* value, bool literal = false) {
        return Param{tag, value, nullptr, literal};
    };
    const std::string red = "<clr:(255,0,0)>";
    const struct {
        const char* key;
        std::vector<Param> params;
        std::string want;
    } cases[] = {
        // Repeated tags take the placeholders one by one; extra ones find none.
        {"TWICE", {p("&value", "1"), p("&value", "2")}, "1 and 2"},
        {"TWICE", {p("&value", "1"), p("&value", "2"), p("&value", "3")}, "1 and 2"},
        // A value that holds a placeholder is shown as written: no later
        // parameter reaches into it.
        {"TWICE", {p("&value", "&value"), p("&value", "2")}, "&value and 2"},
        {"PAIR", {p("&name", "&other"), p("&other", "B")}, "&other meets B"},
        {"PAIR", {p("&name", "A"), p("&other", "&name")}, "A meets &name"},
        {"LEVEL", {p("", "&value "), p("&value", "5")}, "&value Level 5"},
        // Missing parameters leave their placeholders.
        {"PAIR", {p("&name", "A")}, "A meets &other"},
        {"PAIR", {}, "&name meets &other"},
        {"ABSENT_KEY", {p("&name", "A")}, "ABSENT_KEY"},
        // A shorter tag inside a longer placeholder takes it when it comes first.
        {"OVERLAP", {p("&val", "X"), p("&value", "Y")}, "Xue and &val"},
        {"OVERLAP", {p("&value", "Y"), p("&val", "X")}, "Y and X"},
        // Values of no tag go in front, the later before the earlier.
        {"HELLO", {p("", "a"), p("", "b")}, "baHello"},
        // The text's own markup stays; an outside value's is escaped.
        {"MARKUP", {p("&name", "[img:x]", true)}, red + textRenderer::escapeMarkup("[img:x]") + "</clr>"},
        {"MARKUP", {p("&name", "<b>")}, red + "<b></clr>"},
    };
    for (const auto& c : cases) {
        std::string params;
        for (const Param& param : c.params)
            params += " [" + param.tag + "=" + param.value + "]";
        EXPECT_EQ(UIPLocalizable::buildText(c.key, c.params), c.want) << c.key << params;
    }
}

// The replacement as one search of the whole text for each parameter in turn:
// for values that cannot make a placeholder with what is around them, the
// text built in one walk is the same.
std::string replacedInTurn(std::string text, const std::vector<UIPLocalizable::FormatParam>& params) {
    for (const UIPLocalizable::FormatParam& param : params) {
        if (param.tag.empty())
            text.insert(0, param.value);
        else if (const size_t at = text.find(param.tag); at != std::string::npos)
            text.replace(at, param.tag.size(), param.value);
    }
    return text;
}

TEST_F(TextProps, OrdinaryValuesGiveWhatReplacingInTurnGives) {
    const char* tags[] = {"&a", "&ab", "&b", "&val", "&value", "&v"};
    const char* words[] = {" ", "x", "ab", "&", "val"};
    std::mt19937 random(20240611u);
    const auto pick = [&random](size_t count) { return static_cast<size_t>(random() % count); };
    for (int round = 0; round < 400; ++round) {
        std::string text;
        for (size_t i = 0, pieces = 1 + pick(12); i < pieces; ++i)
            text += pick(2) ? tags[pick(std::size(tags))] : words[pick(std::size(words))];
        std::vector<UIPLocalizable::FormatParam> params;
        for (size_t i = 0, count = pick(8); i < count; ++i) {
            // Digits and blanks only: a value never completes a placeholder.
            const std::string value = std::to_string(pick(1000)) + (pick(2) ? " " : "");
            const std::string tag = pick(8) == 0 ? std::string() : std::string(tags[pick(std::size(tags))]);
            params.push_back({tag, value, nullptr, false});
        }
        // No table has the text as a key, so the key itself is the text.
        EXPECT_EQ(UIPLocalizable::buildText(text, params), replacedInTurn(text, params)) << text;
    }
}

TEST_F(TextProps, LanguageChangeRerendersEveryLocalizableText) {
    UIElement* other = box("other", screen, {0, 100}, {100, 30});
    for (UIElement* e : {element, other}) {
        e->getProp<UIPText>()->setup("", "Bender", 16, 0xFFFFFFFF, {0, 0}, UIPText::FitElement, 0);
        e->getProp<UIPLocalizable>()->setKey("HELLO");
    }
    const float englishWidth = other->getSize().x;
    text_test::switchLanguage(1);
    ASSERT_EQ(localization::getLanguage(), 1);
    EXPECT_EQ(shown(), "Privet") << "the last re-rendered";
    EXPECT_NE(element->getSize().x, englishWidth) << "the first was re-rendered too";
    EXPECT_EQ(element->getSize(), other->getSize());
}

} // namespace ui_text_run
