// Battle popups on a tablet screen, compared with their committed goldens:
// the victory debriefing once "OpenPopup" is over, with a gold reward, the
// VIP block and two quest lines of which the first is complete; the army
// popup over a KRU battle page with five units and two commanders.
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonApi/Rewards/DebriefingContext.h"
#include "sources/Features/Battle/UI/Popup/BattleArmyPopup.h"
#include "sources/Features/Battle/UI/Popup/BattleDebriefingVictoryPopup.h"
#include "sources/Features/Quests/Api/QuestsLogic.h"
#include "tests/sources/Features/Battle/UI/army_panel_fixture.h"
#include "tests/sources/Features/Battle/UI/battle_ui_fixture.h"
#include "tests/support/engine/fixed_random.h"
#include "tests/support/engine/golden.h"
#include "tests/support/engine/tablet_frame.h"

#include <gtest/gtest.h>

namespace {

using battle::ui::BattleDebriefingVictoryPopup;

class BattlePopupFrames : public battle_ui_test::BattleUITest {
protected:
    void adjustStart(app::InitParams& params) override {
        BattleUITest::adjustStart(params);
        params.renderBackend = 1;
    }
    // The engine's own view is replaced before the first frame draws.
    void SetUp() override {
        BattleUITest::SetUp();
        // The rays draw their angles and sizes: a fixed sequence keeps the frame.
        test_support::fixed_random::install();
        frames.setFrameBracket([this](const auto& updateAndDraw) { tabletView.frame(updateAndDraw); });
    }
    void TearDown() override {
        quests::api::QuestsLogic::testing::remove();
        BattleUITest::TearDown();
        test_support::fixed_random::remove();
    }

    OffscreenMetalView tabletView{std::make_shared<mtl::Device>(), 1024, 768};
};

TEST_F(BattlePopupFrames, TheVictoryDebriefingAfterItsOpening) {
    quests::api::QuestsLogic* quests = quests::api::QuestsLogic::testing::create();
    quests->getDailyQuests().setListedQuests({{7, false, 4, 4}, {8, false, 1, 4}});
    gameAPI::AttackingFeature::DebriefingContext debriefing;
    debriefing.reward.addItem(gameAPI::RewardItem(gameAPI::resource::Type::Gold, 250), false);
    debriefing.questEventTypes = {7, 8};
    ASSERT_TRUE(
        PopupPage::show(BattleDebriefingVictoryPopup::getPageName(), PopupPage::Params(debriefing), nullptr));
    const auto* popup = dynamic_cast<const BattleDebriefingVictoryPopup*>(page_manager::getPopup(0, true));
    ASSERT_NE(popup, nullptr);
    // "OpenPopup" ends after 3.55 s.
    test_support::runShadingLast(*tabletView.device(), 4 * 60, [this] { frame(); });
    ASSERT_FALSE(popup->hasForceInputEventElements());
    test_support::expectMatchesGolden(tabletView.lastPresented()->toImage(false), "battle_ui",
                                      "victory_debriefing", 2);
}

class ArmyPopupFrame : public test_support::TabletFrame<army_panel_test::ArmyPanel> {
protected:
    void SetUp() override {
        TabletFrame::SetUp();
        ASSERT_NO_FATAL_FAILURE(loadHelpPopupData());
    }
};

TEST_F(ArmyPopupFrame, ThePlayersFiveUnitsAndTwoCommanders) {
    ASSERT_NO_FATAL_FAILURE(
        loadSquad(army_panel_test::sevenUnits(), {{201, "G_ZHUKOV", 1}, {202, "K_ROKOSSOVSKY", 2}}));
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(PopupPage::show(battle::ui::BattleArmyPopup::getPageName(),
                                PopupPage::Params(battle::Team::Left), nullptr));
    // Past the popup's opening.
    for (int i = 0; i < 60; ++i)
        frame();
    ASSERT_NE(page_manager::findPopup(battle::ui::BattleArmyPopup::getPageName()), nullptr);
    test_support::expectMatchesGolden(tabletView.lastPresented()->toImage(false), "battle_ui", "army_popup",
                                      2);
}

} // namespace
