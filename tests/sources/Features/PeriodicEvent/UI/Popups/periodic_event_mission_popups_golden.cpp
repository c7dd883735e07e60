// The mission's popups on the tablet screen, each compared with its golden:
// the enemy briefing under the rare multiplier (the enemy's card with its
// health, the gold at the reward's side and the multiplier's block), the
// army's grid with a wounded and a beaten unit, and the mission's outro on
// its ribbon.
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "sources/Features/PeriodicEvent/UI/Popups/PeriodicEventBriefingPopup.h"
#include "sources/Features/PeriodicEvent/UI/Popups/PeriodicEventOutroPopup.h"
#include "sources/Features/PeriodicEvent/UI/Popups/PeriodicEventUnitsInventoryPopup.h"
#include "tests/sources/Features/PeriodicEvent/UI/Popups/periodic_event_popups_fixture.h"
#include "tests/support/engine/golden.h"

#include <memory>

namespace periodic_event_popups_test {
namespace {

class MissionPopupFrame : public PeriodicEventPopupsTest {
protected:
    void SetUp() override {
        PeriodicEventPopupsTest::SetUp();
        periodic_event::ui::registerMissionPopups();
        // The stage was drawn through this view at a sixteenth of the screen.
        render::get()->setScreenSizeCoef(1.0f);
        mView.hosted().setDrawableSize(1024, 768);
        frame();
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        frame();
        frames.setFrameBracket({});
        PeriodicEventPopupsTest::TearDown();
    }

    void expectFrame(const char* popup, const Page::Params& params, int frames, const char* golden) {
        ASSERT_TRUE(PopupPage::show(popup, params, nullptr));
        test_support::runShadingLast(*mView.device(), frames, [this] { frame(); });
        test_support::expectMatchesGolden(mView.lastPresented()->toImage(false), "periodic_event", golden, 2);
    }

    OffscreenMetalView mView{std::make_shared<mtl::Device>(), 1024, 768};
};

TEST_F(MissionPopupFrame, TheRareMultipliersBlockBesideTheGold) {
    using Type = gameAPI::resource::Type;
    CellInfo& cell = cellAt(kEnemyCell);
    gameAPI::EquippedUnitWithState enemy(unitOf(gameAPI::Unit::Name::PanzerIv, 501, 9));
    enemy.getState().health = 40;
    cell.enemyInfo.squad.equippedUnits().push_back(enemy);
    cell.enemyInfo.reward.addItem(gameAPI::RewardItem(Type::EventPoints, 100), false);
    cell.enemyInfo.reward.addItem(gameAPI::RewardItem(Type::Gold, 50), false);
    PeriodicEvent::testing::setMultiplier(Type::EventMultiplierRare, 3);
    expectFrame(periodic_event::ui::PeriodicEventBriefingPopup::getPageName(),
                Page::Params(uint32_t(kEnemyCell)), 60, "periodic_event_briefing_rare");
}

TEST_F(MissionPopupFrame, TheArmyWithAWoundedAndABeatenUnit) {
    addUnit(unitOf(gameAPI::Unit::Name::T34, 1, 12, gameAPI::Unit::Tier::Rare), 40);
    addUnit(unitOf(gameAPI::Unit::Name::T34, 2, 5), 0);
    addUnit(unitOf(gameAPI::Unit::Name::T34, 3, 5), 100);
    expectFrame(periodic_event::ui::PeriodicEventUnitsInventoryPopup::getPageName(), Page::Params(), 60,
                "periodic_event_army");
}

TEST_F(MissionPopupFrame, TheMissionsOutroOnItsRibbon) {
    PeriodicEvent::testing::setMission({level(), level(), level()}, 2, 0, kNow + 3600);
    PeriodicEvent::testing::setMissionFinished(true);
    expectFrame(periodic_event::ui::PeriodicEventOutroPopup::getPageName(), Page::Params(), 40,
                "periodic_event_outro_mission");
}

} // namespace
} // namespace periodic_event_popups_test
