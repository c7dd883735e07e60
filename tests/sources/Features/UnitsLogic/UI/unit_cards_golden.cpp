// Frames of unit cards over the placeholder art and the game fonts, compared
// with committed goldens: open and closed cards at full and half size (the
// half-resolution portraits), and a VYX card with three type icons; and the
// units/commanders tab header, whose middle must show the two tabs.
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/support/engine/golden.h"
#include "tests/support/engine/touches.h"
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

TEST_F(UnitCardFrames, TheTabHeadersMiddleIsTheTwoTabsSeenThroughTheirStripes) {
    std::vector<lib::UCTabTypes> calls;
    UIElement* header = lib::_createUCTabs(
        "unit_tabs_frame", [&calls](lib::UCTabTypes tab) { calls.push_back(tab); }, glm::vec2(0.0f, 100.0f),
        lib::UCTabTypes::Commanders);
    show(header);
    frame();
    // Between the labels the tabs' inner ends lie under their stripes: no
    // blank face there, and each end keeps its tab's tint.
    const png_io::Image image = lastFrame();
    const Rect<float> rect = header->getScreenRect();
    const float middle = rect.x + rect.w * 0.5f;
    const uint32_t row = static_cast<uint32_t>(rect.y + rect.h * 0.5f);
    int blank = 0;
    for (int x = -40; x < 40; ++x) {
        const uint8_t* pixel = image.pixel(static_cast<uint32_t>(middle + static_cast<float>(x)), row);
        blank += pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 255;
    }
    EXPECT_EQ(blank, 0);
    // The commanders tab, selected, is the cyan one: so its end reads across
    // the stripe's bands.
    const auto meanEnd = [&image, middle, row](float from, size_t channel) {
        int sum = 0;
        for (int x = 0; x < 16; ++x)
            sum += image.pixel(static_cast<uint32_t>(middle + from + static_cast<float>(x)), row)[channel];
        return sum / 16;
    };
    EXPECT_GT(meanEnd(22.0f, 2), meanEnd(22.0f, 0));
    EXPECT_GT(meanEnd(22.0f, 2), meanEnd(-38.0f, 2));

    // A tap on the units tab's stripe is a tap on the units tab.
    test_support::tapElement(header, header->getAbsCenter() - glm::vec2(30.0f, 0.0f));
    EXPECT_EQ(calls, std::vector<lib::UCTabTypes>{lib::UCTabTypes::Units});
}

} // namespace
} // namespace units_ui_test
