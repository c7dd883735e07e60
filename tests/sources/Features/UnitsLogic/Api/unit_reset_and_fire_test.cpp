// The units' resets and firings: their guards, refunds and prices, the
// returned reward gathering them, bulk firing of units below the risable
// tier, and saved formations losing fired units.
#include "sources/Features/Battle/Api/FormationsLogic.h"
#include "sources/Features/Quests/Api/QuestsLogic.h"
#include "tests/sources/Features/UnitsLogic/Api/units_fixture.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/quests_fixture.h"

#include <gtest/gtest.h>

namespace units_test {
namespace {

using Records = std::vector<game_test::EventSink::Record>;

constexpr uint64_t kResetGold = 50, kFiringTokens = 7;

// Every level costs 10 money; a reset 50 gold; a firing gives 7 unit tokens.
class UnitResetAndFireTest : public UnitsTest {
protected:
    void SetUp() override {
        battle::api::FormationsLogic::registerFeature();
        UnitsTest::SetUp();
        ASSERT_NE(feature(), nullptr);
        plist::Elem units = game_test::configDict(kUnitsConfig, "");
        units.removeElem("unit_upgrade_info");
        plist::Elem prices = units.addArray("unit_upgrade_info");
        for (int level = 0; level <= 20; ++level)
            prices.addDict(nullptr).addInt("money", static_cast<int>(kLevelPrice));
        game_test::setConfigInt(kUnitsConfig, "", "reset_unit_cost", static_cast<int>(kResetGold));
        game_test::setConfigInt(kUnitsConfig, "", "unit_tokens_for_firing", static_cast<int>(kFiringTokens));
        setOwned(Resource::Gold, 120);
        setOwned(Resource::Money, 0);
        setOwned(Resource::UnitToken, 0);
        quests::api::QuestsLogic::testing::create();
        api::UnitResetAndFireLogic::takeReturnedReward();
        events = std::make_unique<game_test::EventSink>(
            std::initializer_list<game_event::Id>{game_event::Id::UnitReset, game_event::Id::UnitsFired});
    }
    void TearDown() override {
        events.reset();
        api::UnitResetAndFireLogic::takeReturnedReward();
        quests::api::QuestsLogic::testing::remove();
        UnitsTest::TearDown();
        battle::api::FormationsLogic::registerFeature(false);
    }
    proto_vantor::OwnerEnterResponse ownerState() override { return unitsInventoryOwner(); }

    static api::UnitResetAndFireLogic& logic() { return *api::getUnitResetAndFireLogic(); }
    static std::shared_ptr<Unit> unit(uint32_t uid) { return PlayerProfile::getUnit(uid, false); }

    std::unique_ptr<game_test::EventSink> events;
};

TEST_F(UnitResetAndFireTest, Guards) {
    unit(kCommonKv1)->setLevel(1);
    EXPECT_FALSE(logic().canReset(kLockedT34));
    EXPECT_FALSE(logic().canFire(kLockedT34));
    EXPECT_FALSE(logic().canReset(kCommonKv1)) << "level 1";
    EXPECT_TRUE(logic().canFire(kCommonKv1));
    EXPECT_TRUE(logic().canReset(kEpicT34));
    EXPECT_FALSE(logic().canReset(999));
    EXPECT_FALSE(logic().canFire(999));
    setOwned(Resource::Gold, kResetGold - 1);
    EXPECT_FALSE(logic().canReset(kEpicT34)) << "the price is not covered";

    logs().expectLog("Fail to \" \"canFire(uid)");
    logic().fire(kLockedT34);
    EXPECT_NE(unit(kLockedT34), nullptr);
    EXPECT_TRUE(api::UnitResetAndFireLogic::takeReturnedReward().isEmpty());
    EXPECT_TRUE(takeActions().empty());
}

TEST_F(UnitResetAndFireTest, ResetsRefundLevelsChargeGoldAndGatherInTheReturnedReward) {
    ASSERT_EQ(unit(kCommonKv1)->getLevel(), 5u);
    // The quests recount the units at a level once one went back to 1.
    game_test::loadStoryQuests(*quests::api::QuestsLogic::get(),
                               {{gameAPI::QuestEvent::Type::Have1UnitWithLevel, 5}});
    const quests::api::Quest* atLevel5 = quests::api::QuestsLogic::get()->getStoryQuests().findQuest(1);
    logic().reset(kCommonKv1);
    EXPECT_EQ(unit(kCommonKv1)->getLevel(), 1u);
    EXPECT_EQ(owned(Resource::Money), 4 * kLevelPrice) << "levels 2..5";
    EXPECT_EQ(owned(Resource::Gold), 120 - kResetGold);
    EXPECT_EQ(spends->spends, (std::vector<std::string>{"0 50 UnitReset"}));
    EXPECT_EQ(events->takeEngine(), (Records{{180, kCommonKv1}}));
    EXPECT_EQ(takeActions(), (std::vector<std::string>{"6.4 unit_id: 3"}));
    EXPECT_EQ(atLevel5->getCounter(), game_test::unitsAtLevel(5));

    // The epic t_34 at level 10 wears a head, a body and a medal.
    logic().reset(kEpicT34);
    EXPECT_TRUE(feature()->getEquipUIDs(kEpicT34).empty());
    EXPECT_TRUE(feature()->getMedalUIDs(kEpicT34).empty());
    const gameAPI::Reward returned = api::UnitResetAndFireLogic::takeReturnedReward();
    EXPECT_EQ(returned.getResources(), (gameAPI::Resources{{Resource::Money, 13 * kLevelPrice}}))
        << "both refunds merged";
    EXPECT_EQ(returned.getEquipments().size(), 2u);
    EXPECT_EQ(returned.getMedals().size(), 1u);
    EXPECT_TRUE(api::UnitResetAndFireLogic::takeReturnedReward().isEmpty()) << "taken";
}

TEST_F(UnitResetAndFireTest, BulkFiringKeepsOwnedUnitsBelowTheRisableTier) {
    EXPECT_FALSE(logic().fireUnits({kRareT34}));
    EXPECT_NE(unit(kRareT34), nullptr);
    EXPECT_TRUE(events->takeEngine().empty());

    EXPECT_TRUE(logic().fireUnits({kCommonKv1, 999}));
    EXPECT_EQ(unit(kCommonKv1), nullptr);
    EXPECT_EQ(owned(Resource::UnitToken), kFiringTokens);
    EXPECT_EQ(owned(Resource::Money), 4 * kLevelPrice);
    EXPECT_EQ(events->takeEngine(), (Records{{181, 0}}));
    EXPECT_EQ(events->takeQuests(), (Records{{30, 1}}));
    EXPECT_EQ(takeActions(), (std::vector<std::string>{"6.5 unit_id: 3"}));
    EXPECT_EQ(api::UnitResetAndFireLogic::takeReturnedReward().getResources(),
              (gameAPI::Resources{{Resource::UnitToken, kFiringTokens}, {Resource::Money, 4 * kLevelPrice}}));
}

TEST_F(UnitResetAndFireTest, FiringTheLastUnitOfASavedFormationDeletesIt) {
    battle::api::FormationsLogic& formations = *battle::api::FormationsLogic::get();
    formations.save({{0, kT26}}, {});
    formations.save({{0, kT26}, {1, kCommonKv1}}, {});
    ASSERT_EQ(formations.getFormations().size(), 2u);
    takeActions();

    logic().fire(kT26);
    ASSERT_EQ(formations.getFormations().size(), 1u);
    EXPECT_EQ(formations.getFormations()[0].getUnits(), (gameAPI::Formation::Pairs{{1, kCommonKv1}}));
    EXPECT_EQ(events->takeEngine(), (Records{{181, kT26}}));
}

} // namespace
} // namespace units_test
