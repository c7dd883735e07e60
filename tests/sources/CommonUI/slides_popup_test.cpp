// The slides popup base through a scripted story: taps during a move, a
// further text on the same slide, the move time from the game config, the
// close after the last step, a release during a move, the autoskip (and no
// autoskip without an interval), and the slide font by language.
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "TolmarEngine/native/graphics/text/tolmar_freetype.h"
#include "TolmarEngine/native/tools/string_tools.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonUI/SlidesPopup.h"
#include "tests/TolmarEngine/native/common/config_harness.h"
#include "tests/sources/CommonUI/page_engine.h"

#include <limits>
#include <string>
#include <vector>

namespace slides_popup_test {
namespace {

// The story the next test popup tells: per step whether it is a new slide.
struct Story {
    std::vector<bool> steps;
    std::vector<std::string> texts{"First", "Second", "Third"};
    std::string title;
    int stepsAsked = 0;
    int slidesCreated = 0;
    bool closeButton = false;
};
Story& story() {
    static Story s;
    return s;
}

class StorySlides : public iri::SlidesPopup {
public:
    static const char* getPageName() { return "StorySlides"; }
    std::string _getSlideTitle(unsigned int slide) override { return slide == 1 ? story().title : ""; }
    std::string _getSlideText(unsigned int slide) override {
        const size_t at = mTexts++;
        return slide == 0 || at >= story().texts.size() ? "" : story().texts[at];
    }
    String _getSlideImage(unsigned int) override { return String(); }
    bool _isContentReady() override { return true; }
    bool _hasNextStep(unsigned int, bool& newSlide) override {
        const size_t at = size_t(story().stepsAsked++);
        if (at >= story().steps.size())
            return false;
        newSlide = story().steps[at];
        return true;
    }
    bool _hasCloseButton() override { return story().closeButton; }
    void _onSlideCreated(UIElement*, UIElement*) override { ++story().slidesCreated; }

private:
    size_t mTexts = 0;
};
PopupCreator<StorySlides> gStorySlidesCreator{"StorySlides", {0, 0}};

class Slides : public page_test::PageEngine {
protected:
    void SetUp() override {
        PageEngine::SetUp();
        story() = Story();
        setConfig(1.0f, 0.0f);
        // The slides' pictures belong to the story packs: plain ones here.
        for (const char* name : {"slides_bg", "slides_mask", "slides_bg_color", "slide_hand"}) {
            Texture* texture = Texture::create(TF_RGBA8888, 64, 48, 0xFF808080u, name);
            ASSERT_NE(texture, nullptr);
            materials.push_back(Material::create(texture, name));
            texture->release();
        }
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        for (Material* material : materials)
            material->release();
        materials.clear();
        PageEngine::TearDown();
    }
    std::vector<Material*> materials;
    // Config "game" with the slides' move time and autoskip interval.
    static void setConfig(float animation, float autoskip) {
        const std::string xml = config_test::xmlPlist(
            "<key>slides</key><dict><key>slides_anim_duration</key><real>" + std::to_string(animation) +
            "</real><key>slides_autoskip_cd</key><real>" + std::to_string(autoskip) + "</real></dict>");
        ASSERT_TRUE(config::set(iri::SlidesPopup::kGameConfig,
                                plist::loadFromMemory(xml.data(), unsigned(xml.size())), nullptr));
    }
    StorySlides* open() {
        EXPECT_TRUE(PopupPage::show(StorySlides::getPageName(), nullptr));
        auto* popup = topPopup<StorySlides>();
        run(20);
        return popup;
    }
    void tapScreen(StorySlides* popup) { page_test::tap(popup->getRoot()->getChild("Button")); }
    int framesUntilStill(StorySlides* popup) {
        return frames.pumpUntil([popup] { return !popup->isMoving(); }, 600);
    }
    static UIElement* slideText(StorySlides* popup) {
        return popup->getRoot()->getChildByPath("Slide.SlideText.Text");
    }
    // The text the renderer drew last.
    static std::string drawn() {
        std::string out;
        for (uint32_t c : textRenderer::getDrawnCodePoints())
            string_tools::appendUtf8(out, c);
        return out;
    }
};

TEST_F(Slides, TapsDuringAMoveAreIgnoredAndMovesTakeHalfTheAnimation) {
    story().steps = {true, true};
    StorySlides* popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getSlideIndex(), 1u);
    EXPECT_FLOAT_EQ(popup->getMoveDuration(), 0.5f);
    EXPECT_FALSE(popup->isMoving());

    tapScreen(popup);
    EXPECT_TRUE(popup->isMoving());
    tapScreen(popup);
    EXPECT_EQ(story().stepsAsked, 1);
    // The old slide leaves in 0.5 s and the new one comes in 0.5 s.
    const float seconds = float(framesUntilStill(popup)) * kFrame;
    EXPECT_GE(seconds, 1.0f - kFrame);
    EXPECT_LE(seconds, 1.0f + kFrame);
    EXPECT_EQ(popup->getSlideIndex(), 2u);
    EXPECT_EQ(popup->getRoot()->getChild("Slide")->getPos().x, 0.0f);

    tapScreen(popup);
    EXPECT_EQ(story().stepsAsked, 2);
}

TEST_F(Slides, AFurtherTextSwapsOnlyTheSlideText) {
    story().steps = {false};
    StorySlides* popup = open();
    UIElement* slide = popup->getRoot()->getChild("Slide");
    UIElement* first = popup->getRoot()->getChildByPath("Slide.SlideText");
    ASSERT_NE(first, nullptr);
    tapScreen(popup);
    ASSERT_GE(framesUntilStill(popup), 0);
    ASSERT_GE(framesUntilStill(popup), 0);
    EXPECT_EQ(popup->getRoot()->getChild("Slide"), slide);
    EXPECT_EQ(popup->getSlideIndex(), 1u);
    EXPECT_EQ(story().slidesCreated, 1);
    EXPECT_NE(popup->getRoot()->getChildByPath("Slide.SlideText"), nullptr);
    EXPECT_NE(slideText(popup), nullptr);
    EXPECT_EQ(drawn(), "Second");
}

TEST_F(Slides, AfterTheLastStepATapCloses) {
    story().steps = {};
    StorySlides* popup = open();
    tapScreen(popup);
    run(30);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
}

TEST_F(Slides, CloseButtonClosesAtAnyTime) {
    story().steps = {true, true};
    story().closeButton = true;
    StorySlides* popup = open();
    UIElement* close = popup->getRoot()->getChild("CloseBtn");
    ASSERT_NE(close, nullptr);
    page_test::tap(close);
    run(30);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
}

TEST_F(Slides, AutoskipAdvancesAndAReleaseDuringAMoveDropsEverything) {
    // Past the open's frames, so the autoskip starts the first slide leaving.
    setConfig(1.0f, 3.0f);
    story().steps = {true, true};
    StorySlides* popup = open();
    EXPECT_TRUE(popup->isAutoSkipRunning());
    EXPECT_FALSE(popup->isMoving());
    ASSERT_GE(frames.pumpUntil([popup] { return popup->isMoving(); }, 200), 0);
    EXPECT_EQ(story().stepsAsked, 1);
    ASSERT_EQ(story().slidesCreated, 1);
    // Released while the first slide leaves: the next slide is never shown,
    // and no autoskip asks for a further step.
    popup->closeImmediately();
    run(60);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
    EXPECT_EQ(story().stepsAsked, 1);
    EXPECT_EQ(story().slidesCreated, 1);
}

TEST_F(Slides, NoAutoskipWithoutAnInterval) {
    for (float interval : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        setConfig(1.0f, interval);
        story() = Story();
        story().steps = {true};
        StorySlides* popup = open();
        EXPECT_FALSE(popup->isAutoSkipRunning()) << interval;
        run(120);
        EXPECT_EQ(story().stepsAsked, 0) << interval;
        popup->closeImmediately();
        run(2);
    }
}

TEST_F(Slides, AMoveTimeThatIsNoNumberMovesAtOnce) {
    for (float animation :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        setConfig(animation, 0.0f);
        story() = Story();
        story().steps = {true};
        StorySlides* popup = open();
        EXPECT_EQ(popup->getMoveDuration(), 0.0f) << animation;
        tapScreen(popup);
        EXPECT_GE(framesUntilStill(popup), 0) << animation;
        EXPECT_EQ(popup->getSlideIndex(), 2u) << animation;
        popup->closeImmediately();
        run(2);
    }
}

TEST_F(Slides, GermanTakesItsOwnFont) {
    struct Case {
        int language;
        const char* font;
    };
    for (const Case& c : {Case{2, "Courier-New-Bold"}, Case{0, "B52"}}) {
        ASSERT_TRUE(localization::setLanguage(c.language, false));
        StorySlides* popup = open();
        UIElement* text = slideText(popup);
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text->findProp<UIPText>()->getFontName().data(), c.font) << c.language;
        popup->closeImmediately();
        run(2);
    }
}

} // namespace
} // namespace slides_popup_test
