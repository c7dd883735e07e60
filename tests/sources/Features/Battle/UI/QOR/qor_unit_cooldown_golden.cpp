// A spawn strip card of the trench assault with a quarter of the cooldown
// left, on a tablet's 1024 × 640 screen drawn by the software renderer: the
// card's picture under the dark sector from 12 o'clock over its top-left
// quarter; compared with its golden.
#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "sources/Features/Battle/UI/QOR/QORUnitCooldown.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "tests/sources/Features/Battle/UI/battle_ui_fixture.h"
#include "tests/support/engine/golden.h"

#include <memory>

namespace qor_unit_cooldown_golden {
namespace {

class QORCooldownFrame : public battle_ui_test::BattleUITest {
protected:
    void SetUp() override {
        BattleUITest::SetUp();
        // The view gives the render its size on the next frame.
        frames.setFrameBracket([this](const auto& updateAndDraw) { view->frame(updateAndDraw); });
        frame();
        ASSERT_TRUE(Material::loadAtlas("battle_qor_hud", "packs/features/battle_qor_hud", file::stData));
        root->setSize(UIElement::getScreen()->getSize());
    }
    void TearDown() override {
        // The pictures go before their atlas.
        root->removeAllChildren(true);
        frame();
        Material::unloadAtlas("battle_qor_hud");
        BattleUITest::TearDown();
        frames.setFrameBracket({});
    }

    std::unique_ptr<OffscreenMetalView> view =
        std::make_unique<OffscreenMetalView>(std::make_shared<mtl::Device>(), 1024, 640);
};

TEST_F(QORCooldownFrame, ACardUnderAQuarterSector) {
    app::state::setActive(true);
    UIElement* card = ui_lib::image::create("Card", "battle_hint_1", {0.0f, 0.0f});
    card->setSize({108.0f, 158.4f});
    card->setAlignAndAnchor(4, 4);
    root->addChild(card);
    battle::ui::QORUnitCooldown cooldown(card);
    cooldown.update(0.25f);
    ASSERT_EQ(cooldown.getAngle(), 90u);
    frame();
    test_support::expectMatchesGolden(view->lastPresented()->toImage(false), "battle_ui",
                                      "qor_card_cooldown_25", 2);
}

} // namespace
} // namespace qor_unit_cooldown_golden
