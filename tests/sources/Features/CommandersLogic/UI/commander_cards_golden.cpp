// A frame of commander cards over the placeholder art and the game fonts,
// compared with a committed golden: tiers 9, 16 and 21 at full size and at
// 0.42 (the half-resolution portraits), and the empty slot card.
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "sources/Features/CommandersLogic/UI/commanders_logic_ui_library.h"
#include "tests/support/engine/golden.h"
#include "tests/support/game/card_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace commanders_ui_test {
namespace {

using gameAPI::Commander;
namespace lib = commanders_logic::ui::lib;

class CommanderCardFrames : public game_test::CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        // The view gives the render its size on the next frame.
        frames.setFrameBracket([this](const auto& updateAndDraw) { mView.frame(updateAndDraw); });
        frame();
    }
    void TearDown() override {
        for (UIElement* card : mCards)
            card->destroy();
        frame();
        CardTest::TearDown();
        frames.setFrameBracket({});
    }
    void show(UIElement* card) {
        UIElement::getScreen()->addChild(card);
        mCards.push_back(card);
    }
    png_io::Image lastFrame() { return mView.lastPresented()->toImage(false); }

    std::vector<UIElement*> mCards;
    OffscreenMetalView mView{std::make_shared<mtl::Device>(), 1000, 380};
};

TEST_F(CommanderCardFrames, TiersAtTwoScalesAndTheEmptySlot) {
    const int tiers[] = {9, 16, 21};
    const glm::vec2 small[] = {{300.0f, -85.0f}, {410.0f, -85.0f}, {300.0f, 85.0f}};
    for (int i = 0; i < 3; ++i) {
        const lib::CommanderInfo info(Commander::Name::GZhukov, Commander::Tier(tiers[i]), 40);
        show(lib::_card(info, true, glm::vec2(-380.0f + 250.0f * float(i), 0.0f), 1.0f));
        show(lib::_card(info, true, small[i], 0.42f));
    }
    show(lib::emptySlotCard(3, glm::vec2(410.0f, 85.0f), 0.42f));
    frame();
    test_support::expectMatchesGolden(lastFrame(), "commanders_logic", "commander_cards", 2);
}

} // namespace
} // namespace commanders_ui_test
