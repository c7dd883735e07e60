// Frames of unit cards over the placeholder art and the game fonts, compared
// with committed goldens: open and closed cards at full and half size (the
// half-resolution portraits), and a VYX card with three type icons.
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/support/engine/golden.h"
#include "tests/support/game/card_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace units_ui_test {
namespace {

using gameAPI::Unit;
namespace lib = units_logic::ui::lib;

class UnitCardFrames : public game_test::CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        ASSERT_TRUE(Material::loadAtlas("units_ui", "packs/features/units_ui", file::stData));
        // The view gives the render its size on the next frame.
        frames.setFrameBracket([this](const auto& updateAndDraw) { mView->frame(updateAndDraw); });
        frame();
    }
    void TearDown() override {
        for (UIElement* card : mCards)
            card->destroy();
        frame();
        if (app::getInitCount() > 0)
            Material::unloadAtlas("units_ui");
        CardTest::TearDown();
        frames.setFrameBracket({});
    }
    void show(UIElement* card) {
        UIElement::getScreen()->addChild(card);
        mCards.push_back(card);
    }
    static lib::UnitInfo epicPlus(bool closed) {
        lib::UnitInfo info(Unit::Name::T34, Unit::Tier::EpicPlus, 12);
        info.flags = closed ? 1 : 0;
        return info;
    }
    png_io::Image lastFrame() { return mView->lastPresented()->toImage(false); }

    std::vector<UIElement*> mCards;
    std::unique_ptr<OffscreenMetalView> mView =
        std::make_unique<OffscreenMetalView>(std::make_shared<mtl::Device>(), 760, 380);
};

TEST_F(UnitCardFrames, OpenAndClosedAtTwoScales) {
    show(lib::card(epicPlus(false), true, 1.0f, glm::vec2(-250.0f, 0.0f)));
    show(lib::card(epicPlus(true), true, 1.0f, glm::vec2(0.0f, 0.0f)));
    show(lib::card(epicPlus(false), true, 0.5f, glm::vec2(250.0f, -90.0f)));
    show(lib::card(epicPlus(true), true, 0.5f, glm::vec2(250.0f, 90.0f)));
    frame();
    test_support::expectMatchesGolden(lastFrame(), "units_ui", "unit_cards", 2);
}

TEST_F(UnitCardFrames, VyxCardWithThreeTypeIcons) {
    ASSERT_NO_FATAL_FAILURE(beginSession());
    ASSERT_NO_FATAL_FAILURE(enterOwner());
    PlayerProfile::get().setGameplayType(3);
    ASSERT_NO_FATAL_FAILURE(
        game_test::installConfigText(27, "<key>vyx</key><dict><key>units_type_icons_amount</key><dict>"
                                         "<key>t_34</key><integer>3</integer></dict></dict>"));
    show(lib::card(lib::UnitInfo(Unit::Name::T34, Unit::Tier::Epic, 1), false, 1.0f, glm::vec2(0.0f)));
    frame();
    test_support::expectMatchesGolden(lastFrame(), "units_ui", "unit_card_vyx", 2);
}

} // namespace
} // namespace units_ui_test
