// The layer's speaker, circle overlay and page settings on the element tree:
// each speaker on each side, the enemy's bottom fade, the refused speaker,
// a second speaker replacing the first, a tap going on to the next step and
// the touches the dialog takes for a moment after, the page-name suffix and
// atlas while the layer exists, and a control allowed input while its page
// blocks the rest.
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonUI/BasePage.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/CommonUI/common_popups.h"
#include "sources/Features/Tutorial/UI/tutorial_scripts.h"
#include "tests/sources/Features/Tutorial/UI/Widgets/tutorial_widgets_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/touches.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tutorial_widgets_test {
namespace {

using test_support::logs;
using tutorial_logic::api::TutorialLogic;

std::string materialOf(const UIElement* element) {
    const UIPImage* image = element ? element->findProp<UIPImage>() : nullptr;
    return image && image->getMaterial() ? image->getMaterial()->getName().data() : "-";
}

// The atlas whose texture the element's image draws from.
std::string atlasOf(const UIElement* element) {
    const UIPImage* image = element ? element->findProp<UIPImage>() : nullptr;
    const Material* material = image ? image->getMaterial() : nullptr;
    return material && material->getTexture() ? material->getTexture()->getName().data() : "-";
}

TEST_F(TutorialWidgets, EachSpeakerStandsOnItsSideAndAnEnemyBringsTheBottomFade) {
    struct Case {
        unsigned speaker;
        const char* image;
    };
    const Case cases[] = {{0, "tutorial_girl"},        {1, "tutorial_girl"},
                          {2, "tutorial_girl"},        {3, "tutorial_enemy_angry"},
                          {4, "tutorial_enemy_happy"}, {5, "tutorial_enemy_surprised"}};
    for (const Case& c : cases)
        for (lib::BoyAlign align : {lib::BoyAlign::Left, lib::BoyAlign::Right}) {
            SCOPED_TRACE(std::to_string(c.speaker) + " " + std::to_string(int(align)));
            const bool enemy = c.speaker >= 3;
            const unsigned corner = align == lib::BoyAlign::Left ? 6 : 8;
            step([&] { lib::showText("IDS_TUTORIAL_FIRST_BATTLE_HELPER_1", c.speaker, align, true); });
            UIElement* helper = lib::testing::helper();
            ASSERT_NE(helper, nullptr);
            EXPECT_EQ(helper->getZOrder(), lib::kLayerZ);
            EXPECT_FALSE(helper->hasProp<UIPButton>());
            UIElement* man = helper->getChild("Man");
            ASSERT_NE(man, nullptr);
            EXPECT_EQ(materialOf(man), c.image);
            EXPECT_EQ(atlasOf(man), "tutorial");
            EXPECT_EQ(man->getAlignH() + 3 * man->getAlignV(), corner);
            const glm::vec2 place = enemy ? glm::vec2(300, 278) : glm::vec2(0, 0);
            EXPECT_EQ(man->getPos(), place - glm::vec2(100, 0));
            UIElement* side = helper->getChild("FadeVer");
            ASSERT_NE(side, nullptr);
            EXPECT_EQ(materialOf(side), enemy ? "tutorial_fade_ver" : "glow_2");
            UIElement* bubble = helper->getChild("Bubble");
            ASSERT_NE(bubble, nullptr);
            EXPECT_EQ(bubble->getZOrder(), 20);
            EXPECT_EQ(bubble->getAlignH() + 3 * bubble->getAlignV(), corner);
            ASSERT_NE(bubble->getChild("Text"), nullptr);
            EXPECT_EQ(bubble->getChild("Text")->getProp<UIPLocalizable>()->getKey(),
                      "IDS_TUTORIAL_FIRST_BATTLE_HELPER_1");
            EXPECT_NE(bubble->getChild("TapText"), nullptr);
            EXPECT_EQ(materialOf(bubble->getChild("Tail")), "tutorial_bubble_tail");
            EXPECT_EQ(atlasOf(bubble->getChild("Tail")), "tutorial");
            EXPECT_EQ(lib::testing::bottomFade() != nullptr, enemy);
            EXPECT_NE(lib::testing::shade(), nullptr);
            run(60);
            // The speaker slid in from the side.
            EXPECT_EQ(man->getPos(), place);
            EXPECT_FLOAT_EQ(bubble->getFadeAlpha(), 1.0f);
            lib::clearAll();
        }
}

TEST_F(TutorialWidgets, ASpeakerBeyondTheFiveShowsNothingAndASecondReplacesTheFirst) {
    logs().expectLog(test_support::checkReport("false"));
    lib::showText("IDS_TUTORIAL_FIRST_BATTLE_HELPER_1", 6, lib::BoyAlign::Left, true);
    EXPECT_EQ(lib::testing::helper(), nullptr);
    EXPECT_EQ(lib::testing::shade(), nullptr);

    lib::showText("IDS_TUTORIAL_FIRST_BATTLE_HELPER_1", 0, lib::BoyAlign::Left, false);
    UIElement* first = lib::testing::helper();
    logs().expectLog(test_support::checkReport("gBoy == nullptr"));
    lib::showText("IDS_TUTORIAL_FIRST_BATTLE_ENEMY_1", 3, lib::BoyAlign::Right, false);
    EXPECT_NE(lib::testing::helper(), first);
    EXPECT_TRUE(first->isDeleted());
    EXPECT_EQ(lib::testing::shade(), nullptr);
}

TEST_F(TutorialWidgets, ATapOnTheHelperGoesOnToItsNextStep) {
    TutorialLogic* tutorial = TutorialLogic::get();
    ASSERT_NE(tutorial, nullptr);
    tutorial->setLocalStep(4);
    tutorial_logic::ui::scripts::Operation text;
    text.kind = tutorial_logic::ui::scripts::OpKind::Text;
    tutorial_logic::ui::scripts::setRows({{1, std::nullopt, 5, {text}}});
    struct Performer : tutorial_logic::ui::scripts::Performer {
        bool perform(const tutorial_logic::ui::scripts::Operation&) override { return true; }
    } performer;
    tutorial_logic::ui::scripts::setPerformer(&performer);
    step([] { lib::showHelper("IDS_TUTORIAL_FIRST_BATTLE_HELPER_1", 0, {1, 5}, lib::BoyAlign::Left, true); });
    run(60);
    ASSERT_TRUE(lib::testing::helper()->hasProp<UIPButton>());
    // Anywhere on the screen.
    const glm::vec2 centre = UIElement::getScreen()->getSize() / 2.0f;
    InputEvent down = test_support::oneFinger(centre, 0);
    InputEvent up = test_support::oneFinger(centre, 2);
    EXPECT_TRUE(lib::handleTouch(down));
    lib::handleTouch(up);
    EXPECT_EQ(tutorial->getLocalStep(), 5);
    tutorial_logic::ui::scripts::setPerformer(nullptr);
    tutorial_logic::ui::scripts::setRows({});
}

// The second tap of a double tap on a dialog, a quarter of a second after
// the first, lands on the layer and not on the page under it; a step's
// clearing leaves the hold, and half a second on touches pass again. A text
// that takes no taps holds nothing when it goes.
TEST_F(TutorialWidgets, ADialogTakesTheScreensTouchesForAMomentAfterItsTap) {
    TutorialLogic* tutorial = TutorialLogic::get();
    ASSERT_NE(tutorial, nullptr);
    tutorial->setLocalStep(4);
    tutorial_logic::ui::scripts::Operation text;
    text.kind = tutorial_logic::ui::scripts::OpKind::Text;
    tutorial_logic::ui::scripts::setRows({{1, std::nullopt, 5, {text}}});
    struct Performer : tutorial_logic::ui::scripts::Performer {
        bool perform(const tutorial_logic::ui::scripts::Operation&) override { return true; }
    } performer;
    tutorial_logic::ui::scripts::setPerformer(&performer);
    step([] { lib::showHelper("IDS_TUTORIAL_FIRST_BATTLE_HELPER_1", 0, {1, 5}, lib::BoyAlign::Left, true); });
    run(60);
    const glm::vec2 corner{20.0f, UIElement::getScreen()->getSize().y - 20.0f};
    const auto taken = [&corner](uint32_t kind) {
        InputEvent touch = test_support::oneFinger(corner, kind);
        return lib::handleTouch(touch);
    };
    EXPECT_TRUE(taken(0));
    taken(2);
    ASSERT_EQ(tutorial->getLocalStep(), 5);
    run(15);
    lib::clearAll();
    EXPECT_TRUE(taken(0)) << "the second tap";
    EXPECT_TRUE(taken(2));
    run(30);
    EXPECT_FALSE(lib::isHoldingTouches());
    EXPECT_FALSE(taken(0));
    EXPECT_FALSE(taken(2));

    step([] { lib::showText("IDS_TUTORIAL_FIRST_BATTLE_HELPER_2", 2, lib::BoyAlign::Left, false); });
    step([] {});
    EXPECT_FALSE(lib::isHoldingTouches());
    tutorial_logic::ui::scripts::setPerformer(nullptr);
    tutorial_logic::ui::scripts::setRows({});
}

TEST_F(TutorialWidgets, TheCircleOverlayReplacesTheOneBefore) {
    lib::addOverlayCircle({0, 0}, {300, 300});
    UIElement* first = lib::testing::overlay();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getParent(), lib::testing::root()->getChild("_content"));
    lib::addOverlayCircle({40, -80}, {200, 200});
    EXPECT_NE(lib::testing::overlay(), first);
    run(2);
    lib::beginStep();
    lib::endStep();
    EXPECT_EQ(lib::testing::overlay(), nullptr);
}

TEST_F(TutorialWidgets, TheHandScaleScalesTheHandLayersOnly) {
    Render* render = render::get();
    ASSERT_NE(render, nullptr);
    lib::setHandScale(1.5f);
    EXPECT_FLOAT_EQ(render->getLayerScaleProduct(lib::kHandLayerMin), 1.5f);
    EXPECT_FLOAT_EQ(render->getLayerScaleProduct(lib::kHandLayerMax), 1.5f);
    EXPECT_FLOAT_EQ(render->getLayerScaleProduct(lib::kHandLayerMax + 1), 1.0f);
    lib::remove();
    EXPECT_FLOAT_EQ(render->getLayerScaleProduct(lib::kHandLayerMin), 1.0f);
}

TEST_F(TutorialWidgets, PagesOpenAsTheirVariantsAndLoadTheAtlasWhileTheLayerExists) {
    const auto& atlases = BasePage::getCommonAtlases();
    const auto hasAtlas = [&] {
        return std::find(atlases.begin(), atlases.end(), "tutorial") != atlases.end();
    };
    EXPECT_TRUE(hasAtlas());
    String name("ModeMapPage_Tutorial");
    BasePage::removePageNameSuffix(name);
    EXPECT_EQ(name, String("ModeMapPage"));
    lib::remove();
    EXPECT_FALSE(hasAtlas());
    EXPECT_EQ(BasePage::getPageNameWithSuffix("ModeMapPage"), String("ModeMapPage"));
}

// While a control of a page is allowed input, that control takes its taps
// and the page's other controls take none.
TEST_F(TutorialWidgets, AnAllowedControlTakesTouchesWhileThePageBlocksTheRest) {
    common_ui::registerPopups();
    int allowedTaps = 0;
    int otherTaps = 0;
    std::vector<YesNoDialog::DialogButton> buttons{{0, "IDS_COMMON_BUTTON_OK"},
                                                   {1, "IDS_COMMON_BUTTON_CANCEL"}};
    buttons[0].onClickPlain = [&allowedTaps] { ++allowedTaps; };
    buttons[1].onClickPlain = [&otherTaps] { ++otherTaps; };
    YesNoDialog::PopupParam param(0, "IDS_COMMON_ATTENTION", "IDS_COMMON_BUTTON_OK", buttons.data(),
                                  uint32_t(buttons.size()), false, false);
    YesNoDialog::PopupParam* pointer = &param;
    auto* dialog = showFor<YesNoDialog>(Page::Params(pointer), 30);
    ASSERT_NE(dialog, nullptr);
    const std::vector<UIElement*> shown = dialogButtons();
    ASSERT_EQ(shown.size(), 2u);
    lib::allowInput(dialog, shown[0]);
    ASSERT_EQ(dialog->getForceInputEventElements().size(), 1u);

    test_support::tapOnScreen(shown[1]);
    run(5);
    EXPECT_EQ(otherTaps, 0) << "the page blocks its other controls";
    ASSERT_EQ(page_manager::getPopup(0, true), dialog);
    test_support::tapOnScreen(shown[0]);
    run(30);
    EXPECT_EQ(allowedTaps, 1);
    EXPECT_EQ(otherTaps, 0);
}

} // namespace
} // namespace tutorial_widgets_test
