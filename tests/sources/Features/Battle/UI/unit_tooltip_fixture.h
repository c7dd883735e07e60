// The battle unit tooltip over the battle UI's test root on a 1024 × 768
// screen drawn by the software renderer: a T-34 whose three ability slots are
// open (an ability, then two auras) and the tooltip made on the root. Main
// thread of the test only; the tooltip's elements belong to the root.
#pragma once

#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "sources/CommonApi/Inventory/Inventory.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/CommonApi/Units/power_calc.h"
#include "sources/Features/Battle/UI/BattleUnitTooltip.h"
#include "tests/sources/Features/Battle/UI/battle_ui_fixture.h"
#include "tests/support/battle/kru_recording.h"

#include <memory>

namespace unit_tooltip_test {

class UnitTooltip : public battle_ui_test::BattleUITest {
protected:
    // Slots 1, 2 and 3 of a T-34 open at this level: air strike, a lowered
    // dodge aura, a raised damage aura.
    static constexpr unsigned kLevel = 30;

    void SetUp() override {
        BattleUITest::SetUp();
        // The view gives the render its size on the next frame.
        frames.setFrameBracket([this](const auto& updateAndDraw) { view->frame(updateAndDraw); });
        frame();
        battle_test::installKRUBattleConfigs();
        gameAPI::power_calc::loadCoefs();
        ASSERT_TRUE(
            tank.initWithUID(gameAPI::Unit::Name::T34, gameAPI::Unit::Tier(0), kLevel, 7001, &inventory));
        root->setSize(UIElement::getScreen()->getSize());
        battle::ui::BattleUnitTooltip::create(root);
    }
    void TearDown() override {
        battle::ui::BattleUnitTooltip::destroy();
        gameAPI::power_calc::shutdown();
        BattleUITest::TearDown();
        frames.setFrameBracket({});
    }
    static UIElement* at(const char* path) {
        UIElement* root = battle::ui::BattleUnitTooltip::getRoot();
        return root ? root->getChildByPath(path) : nullptr;
    }
    static const battle::ui::BattleUnitTooltip& tooltip() { return *battle::ui::BattleUnitTooltip::get(); }
    static void click(UIElement* icon) { icon->sendEvent(icon, UIProp::Button, 1, 0); }

    std::unique_ptr<OffscreenMetalView> view =
        std::make_unique<OffscreenMetalView>(std::make_shared<mtl::Device>(), 1024, 768);
    gameAPI::Inventory inventory;
    gameAPI::Unit tank;
};

} // namespace unit_tooltip_test
