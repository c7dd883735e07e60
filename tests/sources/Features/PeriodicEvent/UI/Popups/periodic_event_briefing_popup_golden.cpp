// The enemy briefing under the rare multiplier on the tablet screen: the
// enemy's card with its health, the gold at the reward's side and the
// multiplier's block with its glow, factor and event points, compared with
// its golden.
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "sources/Features/PeriodicEvent/UI/Popups/PeriodicEventBriefingPopup.h"
#include "tests/sources/Features/PeriodicEvent/UI/Popups/periodic_event_popups_fixture.h"
#include "tests/support/engine/golden.h"

#include <memory>

namespace periodic_event_popups_test {
namespace {

class BriefingPopupFrame : public PeriodicEventPopupsTest {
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

    OffscreenMetalView mView{std::make_shared<mtl::Device>(), 1024, 768};
};

TEST_F(BriefingPopupFrame, TheRareMultipliersBlockBesideTheGold) {
    using Type = gameAPI::resource::Type;
    CellInfo& cell = cellAt(kEnemyCell);
    gameAPI::EquippedUnitWithState enemy(unitOf(gameAPI::Unit::Name::PanzerIv, 501, 9));
    enemy.getState().health = 40;
    cell.enemyInfo.squad.equippedUnits().push_back(enemy);
    cell.enemyInfo.reward.addItem(gameAPI::RewardItem(Type::EventPoints, 100), false);
    cell.enemyInfo.reward.addItem(gameAPI::RewardItem(Type::Gold, 50), false);
    PeriodicEvent::testing::setMultiplier(Type::EventMultiplierRare, 3);
    ASSERT_TRUE(PopupPage::show(periodic_event::ui::PeriodicEventBriefingPopup::getPageName(),
                                Page::Params(uint32_t(kEnemyCell)), nullptr));
    test_support::runShadingLast(*mView.device(), 60, [this] { frame(); });
    test_support::expectMatchesGolden(mView.lastPresented()->toImage(false), "periodic_event",
                                      "periodic_event_briefing_rare", 2);
}

} // namespace
} // namespace periodic_event_popups_test
