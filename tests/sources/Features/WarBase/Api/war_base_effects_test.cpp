// The order in which the war base tells the rest of the game of an upgrade's
// start and completion, an instant construction and a level the server sets.
#include "tests/sources/Features/WarBase/Api/war_base_fixture.h"

namespace {

using namespace war_base_test;
using test_support::logs;
using Lines = std::vector<std::string>;

class WarBaseEffects : public WarBaseTest {
protected:
    void SetUp() override {
        WarBaseTest::SetUp();
        shop::api::ShopProgressOffersLogic::testing::create();
    }
    void TearDown() override {
        shop::api::ShopProgressOffersLogic::testing::remove();
        WarBaseTest::TearDown();
    }

    Timeline timeline;
};

TEST_F(WarBaseEffects, UpgradeStartThenCompletionOnTheServerClock) {
    WarBase& base = enterBase();
    game_test::FakeCampaign::get()->setProgress(2, 2);
    Building* hq = base.getHQ();
    hq->addListener(&timeline);
    game_test::takePendingBatch();

    ASSERT_TRUE(hq->startUpgrade());
    EXPECT_EQ(timeline.take(), (Lines{"spend 1", "action 4.3", "upgraded 1 process", "e298"}));

    advance(9 * 60);
    EXPECT_TRUE(hq->isUpgrading());
    EXPECT_TRUE(timeline.take().empty());
    advance(60);
    EXPECT_FALSE(hq->isUpgrading());
    EXPECT_EQ(hq->getLevel(), 6u);
    EXPECT_EQ(timeline.take(), (Lines{"q22 1", "q35 6", "q34 1", "state 1", "progress 1", "e171 1", "e298"}));
    hq->removeListener(&timeline);
}

TEST_F(WarBaseEffects, InstantConstructionSendsItsCountQuestTwice) {
    WarBase& base = enterBase();
    game_test::takePendingBatch();
    Building* warehouse = base.createBuilding(Building::Type::SteelWarehouse, 2, true);
    ASSERT_NE(warehouse, nullptr);
    EXPECT_EQ(warehouse->getLevel(), 1u);
    const Lines lines = timeline.take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "q114 1"), 2) << testing::PrintToString(lines);
    game_test::takePendingBatch();
}

TEST_F(WarBaseEffects, ServerLevelDropsTheUpgradeAndNotifiesOnce) {
    WarBase& base = enterBase();
    Building* plant = base.getBuilding(2);
    ASSERT_TRUE(plant->startUpgrade());
    plant->addListener(&timeline);
    timeline.take();

    plant->setLevel(3, Building::SetLevelReason::Server);
    EXPECT_FALSE(plant->isUpgrading());
    EXPECT_EQ(plant->getLevel(), 3u);
    EXPECT_EQ(plant->getPreviousLevel(), 1u);
    EXPECT_FALSE(plant->isLevelSetByServer());
    const Lines lines = timeline.take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "state 2 server"), 1) << testing::PrintToString(lines);

    for (unsigned int level : {3u, 2u}) {
        logs().expectLog("!\"Fail to \" \"mLevel < level\"\" !!!\"");
        plant->setLevel(level, Building::SetLevelReason::Server);
        EXPECT_EQ(plant->getLevel(), 3u);
    }
    EXPECT_TRUE(timeline.take().empty());
    plant->removeListener(&timeline);
    game_test::takePendingBatch();
}

} // namespace
