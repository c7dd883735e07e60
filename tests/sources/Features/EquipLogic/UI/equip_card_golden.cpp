// Frames of three equipment cards over the placeholder art and the game fonts,
// compared with committed goldens: a rare_plus card with its plus badges, a
// numbered-star card of tier 12, and a modified USSR card burning from the
// first frame of its flame.
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "TolmarEngine/native/math/math_common.h"
#include "tests/sources/Features/EquipLogic/UI/equip_ui_fixture.h"
#include "tests/support/engine/golden.h"

#include <gtest/gtest.h>

#include <memory>

namespace equip_ui_test {
namespace {

class EquipCardFrames : public EquipUITest {
protected:
    void SetUp() override {
        EquipUITest::SetUp();
        // Every random draw is the lowest: the flame starts at its frame 0.
        math::setRandomSource(+[]() -> uint32_t { return 0; });
        // The view gives the render its size on the next frame.
        frames.setFrameBracket([this](const auto& updateAndDraw) { mView.frame(updateAndDraw); });
        frame();
    }
    void TearDown() override {
        EquipUITest::TearDown();
        frames.setFrameBracket({});
        math::setRandomSource(nullptr);
    }
    png_io::Image lastFrame() { return mView.lastPresented()->toImage(false); }

    OffscreenMetalView mView{std::make_shared<mtl::Device>(), 800, 300};
};

TEST_F(EquipCardFrames, PlusBadgesNumberedStarAndFlame) {
    keep(lib::card(tankWeapon(Tier::RarePlus, 1), false, 1.0f, glm::vec2(-265.0f, 0.0f), 1));
    keep(lib::card(tankWeapon(Tier(12), 2), false, 1.0f, glm::vec2(0.0f), 1));
    keep(lib::card(tankWeapon(Tier::Epic, 0, Unit::Faction::America, true), false, 1.0f,
                   glm::vec2(265.0f, 0.0f), 2));
    frame();
    test_support::expectMatchesGolden(lastFrame(), "equip_logic", "equip_cards", 2);
}

} // namespace
} // namespace equip_ui_test
