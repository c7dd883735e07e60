// The frame of the reset popup firing a unit that hands back eleven cards
// (tokens, seven kinds of level refund, two pieces and a medal) in rows of
// five, over the placeholder art and the game fonts, compared with its golden.
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Features/UnitsLogic/UI/Info/UnitInfoPopup.h"
#include "sources/Features/UnitsLogic/UI/Info/UnitResetPopup.h"
#include "tests/sources/Features/UnitsLogic/UI/Info/unit_info_popup_fixture.h"
#include "tests/support/engine/golden.h"

#include "tests/support/game/config_plists.h"

#include <gtest/gtest.h>

#include <memory>

namespace unit_info_test {
namespace {

using units_logic::ui::UnitResetPopup;

class ResetPopupFrame : public UnitInfoTest {
protected:
    void SetUp() override {
        UnitInfoTest::SetUp();
        units_logic::ui::registerInfoPopups();
        // The view gives the render its size on the next frame.
        gs_test::EngineTest::frames.setFrameBracket(
            [this](const auto& updateAndDraw) { mView.frame(updateAndDraw); });
        frame();
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        frame();
        gs_test::EngineTest::frames.setFrameBracket({});
        UnitInfoTest::TearDown();
    }

    OffscreenMetalView mView{std::make_shared<mtl::Device>(), 1024, 768};
};

TEST_F(ResetPopupFrame, FiringAUnitWithElevenCardsToHandBack) {
    // The upgrade tokens' cards tell their worth from the equipment config.
    for (const char* token : {"common_token", "rare_token"})
        game_test::setConfigInt(57, "upgrade_token_multipliers", token, 1);
    plist::Elem units = game_test::configDict(units_test::kUnitsConfig, "");
    units.removeElem("unit_upgrade_info");
    plist::Elem prices = units.addArray("unit_upgrade_info");
    for (int level = 0; level <= 120; ++level) {
        plist::Elem price = prices.addDict(nullptr);
        for (const char* kind :
             {"gold", "money", "steel", "oil", "unit_exp", "common_upgrade_token", "rare_upgrade_token"})
            price.addInt(kind, 2);
    }
    ASSERT_TRUE(units_logic::api::UnitsLogic::get()->putOnEquips(kWearing, {102}));
    ASSERT_EQ(units_logic::api::getUnitResetAndFireLogic()->getFireReward(kWearing).getItems().size(), 11u);
    Unit* fired = unit(kWearing).get();
    ASSERT_TRUE(PopupPage::show(UnitResetPopup::getPageName(),
                                Page::Params(UnitResetPopup::PopupParam{1, fired}), nullptr));
    test_support::runShadingLast(*mView.device(), 60, [this] { frame(); });
    test_support::expectMatchesGolden(mView.lastPresented()->toImage(false), "units_ui",
                                      "reset_popup_11_cards", 2);
}

} // namespace
} // namespace unit_info_test
