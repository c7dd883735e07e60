// The historical reference popups over the UI library: a refused empty
// parameter, the subject's localized name in the header, images fitted to
// 80 % of the screen's height, the description only when there is one, and
// the full-image popup closing on any tap, and a tap on a reference image
// opening it.
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/text/tolmar_freetype.h"
#include "TolmarEngine/native/tools/string_tools.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/Scientists/Scientist.h"
#include "sources/Features/UnitsLogic/IRI/UI/IRIPopup.h"
#include "sources/Features/UnitsLogic/IRI/iri_lib.h"
#include "tests/sources/CommonUI/page_engine.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/config_plists.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace iri_popup_test {
namespace {

using iri::IRIFullImagePopup;
using iri::IRIPopup;

class Reference : public page_test::PageEngine {
protected:
    // The subjects' cards read their kinds' configs.
    void SetUp() override {
        PageEngine::SetUp();
        iri::registerPopups();
        IRIFullImagePopup::installImageOpener();
        ASSERT_NO_FATAL_FAILURE(game_test::installModelConfigs());
        ASSERT_NO_FATAL_FAILURE(game_test::installUnitConfigs());
        ASSERT_NO_FATAL_FAILURE(game_test::installCommanderConfigs());
    }
    void TearDown() override {
        IRIFullImagePopup::removeImageOpener();
        PageEngine::TearDown();
    }
    template <class T> T* show(const typename T::PopupParam& param) {
        if (!PopupPage::show(T::getPageName(), Page::Params(param), nullptr))
            return nullptr;
        T* popup = topPopup<T>();
        run(3);
        return popup;
    }
    // The header's text as the renderer draws it.
    static std::string headerText(IRIPopup* popup) {
        UIElement* label = popup->getRoot()->getChildByPath("Skin.Paper.Header.Text");
        if (!label)
            return "<none>";
        label->getProp<UIPLocalizable>()->refresh();
        std::string out;
        for (uint32_t c : textRenderer::getDrawnCodePoints())
            string_tools::appendUtf8(out, c);
        return out;
    }
    static std::string upper(std::string text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return char(std::toupper(c)); });
        return text;
    }
};

TEST_F(Reference, AnEmptyParameterIsRefused) {
    test_support::logs().expectLog(test_support::checkReport("!\"Popup creating failed!\""));
    EXPECT_FALSE(PopupPage::show(IRIPopup::getPageName(), nullptr));
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
}

TEST_F(Reference, HeaderShowsTheSubjectsLocalizedName) {
    const auto scientist = gameAPI::Scientist::Name(10);
    const auto commander = gameAPI::Commander::Name(2);
    struct Case {
        IRIPopup::PopupParam param;
        std::string key;
    };
    const Case cases[] = {
        {{1, uint32_t(scientist)},
         "IDS_SCIENTIST_NAME_" + upper(gameAPI::Scientist::nameToString(scientist))},
        {{0, uint32_t(commander)},
         "IDS_COMMANDER_NAME_" + upper(gameAPI::Commander::nameToString(commander))},
    };
    for (const Case& c : cases) {
        IRIPopup* popup = show<IRIPopup>(c.param);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(headerText(popup), ui_tools::localize(c.key.c_str())) << c.key;
        const UIElement* scroller = popup->getRoot()->getChildByPath("Skin.Paper.Scroller");
        ASSERT_NE(scroller, nullptr);
        EXPECT_EQ(scroller->getSize().y, IRIPopup::kScrollerHeight);
        const UIElement* content = scroller->findProp<UIPScroller>()->getContainer()->getChild("Empty");
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(content->getSize().x, popup->getRoot()->getChildByPath("Skin.Paper")->getSize().x);
        popup->closeImmediately();
        run(2);
    }
}

TEST_F(Reference, NoSubjectStillOpensEmpty) {
    IRIPopup* popup = show<IRIPopup>({2, 0});
    ASSERT_NE(popup, nullptr);
    const UIElement* label = popup->getRoot()->getChildByPath("Skin.Paper.Header.Text");
    ASSERT_NE(label, nullptr);
    const Sprite* text = label->findProp<UIPText>()->getTextSprite();
    EXPECT_TRUE(!text || text->getSize().x == 0.0f);
}

TEST_F(Reference, TallImagesAreFittedToTheScreen) {
    // An image shows at its own size on a tall screen, and at 0.8 of a
    // screen too short for it, keeping its proportions.
    const auto shownAt = [this](int screenHeight) {
        screen(1024, screenHeight);
        IRIFullImagePopup* popup = show<IRIFullImagePopup>({"button_256x126_bkg", ""});
        EXPECT_NE(popup, nullptr);
        const UIElement* image = popup ? popup->getRoot()->getChildByPath("Content.Image") : nullptr;
        EXPECT_NE(image, nullptr);
        const glm::vec2 size = image ? image->getSize() : glm::vec2(0.0f);
        if (popup)
            popup->closeImmediately();
        run(2);
        return size;
    };
    const glm::vec2 own = shownAt(768);
    ASSERT_GT(own.y, 10.0f);
    const int shortScreen = int(own.y);
    const glm::vec2 fitted = shownAt(shortScreen);
    const float height = 0.8f * float(shortScreen);
    EXPECT_NEAR(fitted.y, height, 0.01f);
    EXPECT_NEAR(fitted.x, own.x * height / own.y, 0.01f);
}

TEST_F(Reference, DescriptionOnlyWithTextAndAnyTapCloses) {
    for (const char* text : {"", "A photograph of the proving ground"}) {
        IRIFullImagePopup* popup = show<IRIFullImagePopup>({"button_256x126_bkg", text});
        ASSERT_NE(popup, nullptr);
        const UIElement* content = popup->getRoot()->getChild("Content");
        int children = 0;
        for (const UIElement* child = content->getFirstChild(); child; child = child->getNext())
            ++children;
        EXPECT_EQ(children, *text ? 3 : 1) << text;
        EXPECT_EQ(content->getChild("Desc") != nullptr, *text != 0) << text;
        // Once the open effect let go of the input.
        run(20);
        page_test::tapAt({5.0f, 5.0f});
        run(20);
        EXPECT_EQ(page_manager::getPopupsCount(), 0u) << text;
    }
}

TEST_F(Reference, TappingAReferenceImageOpensItFullScreen) {
    iri::lib::Info info;
    info.images = {"button_256x126_bkg", "button_256x126_bkg"};
    info.imageTexts = {"The first picture"};
    struct Case {
        size_t index;
        const char* desc;
    };
    // The second image has no description: the list is shorter.
    const Case cases[] = {{0, "The first picture"}, {1, ""}};
    for (const Case& c : cases) {
        ASSERT_TRUE(iri::lib::testing::tapImage(info, c.index));
        IRIFullImagePopup* popup = topPopup<IRIFullImagePopup>();
        ASSERT_NE(popup, nullptr) << c.index;
        run(3);
        EXPECT_NE(popup->getRoot()->getChildByPath("Content.Image"), nullptr);
        EXPECT_EQ(popup->getRoot()->getChildByPath("Content.Desc") != nullptr, *c.desc != 0) << c.index;
        popup->closeImmediately();
        run(2);
    }
    EXPECT_FALSE(iri::lib::testing::tapImage(info, 2));
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
}

} // namespace
} // namespace iri_popup_test
