// The units' level-up logic: the answers of canLevelUp and the affordable
// count against tier tops, war base limits, resources and locks, and what a
// level-up changes and tells.
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Features/Quests/Api/QuestsLogic.h"
#include "sources/Features/Shop/Api/ShopProgressOffersLogic.h"
#include "tests/sources/Features/UnitsLogic/Api/units_fixture.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/quests_fixture.h"

#include <gtest/gtest.h>

namespace units_test {
namespace {

using Result = api::UnitLevelUpLogic::ResultCode;

// Every level costs 10 money (and 0 unit experience, which adds nothing);
// level 21 needs war base level 10 and the base stands at 9.
class UnitLevelUpTest : public UnitsTest {
protected:
    void SetUp() override {
        UnitsTest::SetUp();
        ASSERT_NE(feature(), nullptr);
        plist::Elem units = game_test::configDict(kUnitsConfig, "");
        units.removeElem("unit_upgrade_info");
        plist::Elem prices = units.addArray("unit_upgrade_info");
        for (int level = 0; level <= 120; ++level) {
            plist::Elem price = prices.addDict(nullptr);
            price.addInt("money", static_cast<int>(kLevelPrice));
            price.addInt("unit_exp", 0);
        }
        game_test::setConfigInt(kUnitsConfig, "unit_level_limit", "21", 10);
        auto* warBase = game_test::FakeWarBase::get();
        ASSERT_NE(warBase, nullptr);
        warBase->setHQLevel(9);
        quests::api::QuestsLogic::testing::create();
        shop::api::ShopProgressOffersLogic::testing::create();
        levelUps = std::make_unique<game_test::EventSink>(
            std::initializer_list<game_event::Id>{game_event::Id::UnitLevelUp});
    }
    void TearDown() override {
        levelUps.reset();
        shop::api::ShopProgressOffersLogic::testing::remove();
        quests::api::QuestsLogic::testing::remove();
        UnitsTest::TearDown();
    }
    proto_vantor::OwnerEnterResponse ownerState() override { return unitsInventoryOwner(); }

    static api::UnitLevelUpLogic& logic() { return *api::getUnitLevelUpLogic(); }
    static std::shared_ptr<Unit> unit(uint32_t uid) { return PlayerProfile::getUnit(uid, true); }

    std::unique_ptr<game_test::EventSink> levelUps;
};

TEST_F(UnitLevelUpTest, AnswersTable) {
    struct Case {
        const char* name;
        uint32_t level;
        bool locked;
        uint64_t money;
        uint32_t count;
        Result result;
        uint32_t affordable;
    } cases[] = {
        {"top of the epic tier", 100, false, 1000, 1, Result::MaxLevelReached, 0},
        {"level 21 needs base level 10", 20, false, 1000, 1, Result::BaseLevelTooLow, 0},
        {"the walk stops below level 21", 18, false, 1000, 2, Result::Ok, 2},
        {"money for one level", 10, false, 15, 2, Result::NotEnoughResources, 1},
        {"levels 11 to 20 affordable", 10, false, 1000, 10, Result::Ok, 10},
        {"no levels cost nothing, which is never covered", 10, false, 1000, 0, Result::NotEnoughResources,
         10},
        {"the largest count is refused at once", 10, false, 1000, UINT32_MAX, Result::MaxLevelReached, 10},
        {"a count just past the top", 10, false, 1000, 91, Result::MaxLevelReached, 10},
        {"a locked unit buys nothing yet may rise", 10, true, 1000, 1, Result::Ok, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unit(kEpicT34)->setLevel(c.level);
        unit(kEpicT34)->setLocked(c.locked);
        setOwned(Resource::Money, c.money);
        EXPECT_EQ(logic().canLevelUp(kEpicT34, c.count), c.result);
        EXPECT_EQ(logic().getAffordableLevelsCount(kEpicT34), c.affordable);
    }
    EXPECT_EQ(logic().canLevelUp(999, 1), Result::MaxLevelReached);
    EXPECT_EQ(logic().getAffordableLevelsCount(999), 0u);
    EXPECT_EQ(api::UnitLevelUpLogic::checkLevelUp(kEpicT34, 1), Result::Ok)
        << "the check the feature installs";
}

TEST_F(UnitLevelUpTest, RangesSumPricesAndTakeTheHighestLimit) {
    EXPECT_EQ(api::UnitLevelUpLogic::getLevelCost(11), (gameAPI::Resources{{Resource::Money, kLevelPrice}}));
    EXPECT_EQ(api::UnitLevelUpLogic::getLevelsCost(1, 5),
              (gameAPI::Resources{{Resource::Money, 4 * kLevelPrice}}));
    EXPECT_TRUE(api::UnitLevelUpLogic::getLevelsCost(5, 5).isEmpty());
    EXPECT_EQ(api::UnitLevelUpLogic::getLevelsCost(118, UINT32_MAX),
              (gameAPI::Resources{{Resource::Money, 2 * kLevelPrice}}))
        << "no price past the last entry";
    EXPECT_EQ(api::UnitLevelUpLogic::getMaxRequiredBaseLevel(20, 21), 10u);
    EXPECT_EQ(api::UnitLevelUpLogic::getMaxRequiredBaseLevel(21, UINT32_MAX), 0u);
    EXPECT_EQ(api::UnitLevelUpLogic::getMaxRequiredBaseLevel(0, UINT32_MAX), 10u);

    unit(kEpicT34)->setLevel(95);
    EXPECT_EQ(logic().getLevelUpCost(kEpicT34, UINT32_MAX),
              (gameAPI::Resources{{Resource::Money, 5 * kLevelPrice}}))
        << "up to the tier's top";
    EXPECT_FALSE(logic().isWithinMaxLevel(kEpicT34, 6));
    EXPECT_TRUE(logic().isWithinMaxLevel(kEpicT34, 5));
    EXPECT_EQ(logic().getRequiredBaseLevelFor(999, 1), 0u);
    EXPECT_TRUE(logic().getLevelUpCost(999, 1).isEmpty());
}

TEST_F(UnitLevelUpTest, LevelUpSpendsRecordsAndTells) {
    setOwned(Resource::Money, 1000);
    // The quests recount the units at a level once a level rose.
    game_test::loadStoryQuests(*quests::api::QuestsLogic::get(),
                               {{gameAPI::QuestEvent::Type::Have1UnitWithLevel, 12}});
    const size_t posted = gameAPI::protocol::testing::applyRequestsInFlight().size();
    ASSERT_TRUE(logic().levelUp(kEpicT34, 2));
    EXPECT_EQ(gameAPI::protocol::testing::applyRequestsInFlight().size(), posted) << "not flushed";
    EXPECT_EQ(unit(kEpicT34)->getLevel(), 12u);
    EXPECT_EQ(owned(Resource::Money), 1000 - 2 * kLevelPrice);
    EXPECT_EQ(spends->spends, (std::vector<std::string>{std::to_string(static_cast<int>(Resource::Money)) +
                                                        " 20 UnitLevelUp"}));
    EXPECT_EQ(levelUps->takeEngine(), (std::vector<game_test::EventSink::Record>{{178, kEpicT34}}));
    const int haveUnit = static_cast<int>(gameAPI::QuestEvent::Type::Have1UnitWithLevel);
    EXPECT_EQ(levelUps->takeQuests(),
              (std::vector<game_test::EventSink::Record>{
                  {52, 20}, {4, 2}, {20, 12}, {haveUnit, game_test::unitsAtLevel(12)}}))
        << "the money spent, the level-up, then the quests' recount";
    EXPECT_EQ(shop::api::ShopProgressOffersLogic::get()->getProgressed(), (std::vector<int>{2}));
    EXPECT_EQ(takeActions(), (std::vector<std::string>{"6.1 unit_id: 1 levels_count: 2"}));

    ASSERT_TRUE(logic().levelUp(kLockedT34, 1));
    EXPECT_EQ(unit(kLockedT34)->getLevel(), 2u);

    unit(kEpicT34)->setLevel(100);
    logs().expectLog("Fail to \" \"canLevelUp(uid, levelsCount) == ResultCode::Ok");
    EXPECT_FALSE(logic().levelUp(kEpicT34, 1));
    EXPECT_EQ(unit(kEpicT34)->getLevel(), 100u);
}

} // namespace
} // namespace units_test
