// The battle context: loading a feature's battle, a replay and a simulated
// battle, resetting, and the squads it hands out.
#include "sources/Context/Protocol/Proto/alien_profile.pb.h"
#include "sources/Context/battle_hooks.h"
#include "sources/Features/Battle/Api/battle_registration.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/battle/battle_harness.h"

#include <gtest/gtest.h>

namespace battle_context_test {

using namespace battle_test;
using test_support::checkReport;
using test_support::logs;

class Context : public BattleTest {
protected:
    BattleContext& context() { return battle->context; }

    // A replay both of whose players are bots with the fixture squads.
    ReplayInfo replay(uint32_t version) {
        ReplayInfo info;
        info.replayId = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
        info.version = version;
        info.featureType = gameAPI::Feature::Type::SingleArena;
        info.battlefield = gameAPI::Country::France;
        info.result = 0;
        proto_vantor::AlienProfile bot;
        bot.set_is_bot(true);
        for (ReplayInfo::Player* player : {&info.attackPlayer, &info.defensePlayer}) {
            EXPECT_TRUE(player->profile.load(bot));
            player->power = 100;
        }
        info.attackPlayer.squad = squad("ussr_squad.textproto");
        info.defensePlayer.squad = squad("squad.textproto");
        return info;
    }
};

TEST_F(Context, AnEnemyWithoutFormationGetsPositionsInItsUnitOrder) {
    AttackContext attack = BattleTest::attack("ussr_squad.textproto", "squad.textproto");
    attack.enemySquad.setFormationPositions({}, {{1, 201}});
    attack.country = gameAPI::Country::France;
    ASSERT_TRUE(context().load(&feature, attack));
    const gameAPI::Formation& enemy = context().getSquad(Team::Right).getFormation();
    EXPECT_EQ(enemy.getUnits(), (gameAPI::Formation::Pairs{{1, 11}, {2, 12}, {3, 13}}));
    EXPECT_TRUE(enemy.getCommanders().empty());
    EXPECT_EQ(context().getCountry(), gameAPI::Country::France);
    EXPECT_EQ(context().getFeatureType(), gameAPI::Feature::Type::Campaign);
    EXPECT_TRUE(context().isLoaded());
    EXPECT_FALSE(context().isTestAttack());

    // A formation the enemy brings stays as it is.
    ASSERT_TRUE(context().load(&feature, BattleTest::attack("ussr_squad.textproto", "squad.textproto")));
    EXPECT_EQ(context().getSquad(Team::Right).getFormation().getUnitAt(5), 13u);
    EXPECT_EQ(context().getSquad(Team::Right).getFormation().getCommanders().size(), 2u);

    const std::string noFeature = checkReport("!\"Fail to \" \"feature != nullptr\"\" !!!\"");
    logs().expectLog(noFeature);
    EXPECT_FALSE(context().load(nullptr, {}));
    EXPECT_EQ(context().getFeature(), &feature);
}

TEST_F(Context, AReplayLoadsOnlyIntoAResetContext) {
    ASSERT_TRUE(
        context().load(&feature, BattleTest::attack("ussr_squad.textproto", "enemy_squad.textproto")));
    const std::string notReset =
        checkReport("!\"Fail to \" \"mAttackContext.ownerSquad.equippedUnits().empty()\"\" !!!\"");
    logs().expectLog(notReset);
    EXPECT_FALSE(context().loadReplay(replay(4)));
    EXPECT_EQ(logs().count(notReset), 1u);
    EXPECT_EQ(context().getSquad(Team::Right).equippedUnits().size(), 2u);

    context().reset();
    EXPECT_FALSE(context().isLoaded());
    EXPECT_EQ(context().getFeatureType(), gameAPI::Feature::Type::Num);
    const std::string unplayable = checkReport("!\"Fail to \" \"replayInfo.isPlayable()\"\" !!!\"");
    logs().expectLog(unplayable);
    EXPECT_FALSE(context().loadReplay(replay(3)));
    EXPECT_FALSE(context().isLoaded());

    ASSERT_TRUE(context().loadReplay(replay(4)));
    EXPECT_TRUE(context().isLoaded());
    EXPECT_EQ(context().getFeature(), nullptr);
    EXPECT_EQ(context().getFeatureType(), gameAPI::Feature::Type::SingleArena);
    EXPECT_EQ(context().getCountry(), gameAPI::Country::France);
    EXPECT_EQ(context().getSquad(Team::Left).equippedUnits().size(), 3u);
    EXPECT_EQ(context().getSquad(Team::Right).equippedUnits().size(), 3u);
}

TEST_F(Context, ASimulatedBattleIsATestAttackUntilReset) {
    context().reset();
    context().loadAsync({squad("ussr_squad.textproto"), squad("enemy_squad.textproto"), {}});
    EXPECT_TRUE(context().isLoaded());
    EXPECT_TRUE(context().isTestAttack());
    EXPECT_TRUE(context().isAsync());
    EXPECT_EQ(int(context().getCountry()), 10);
    EXPECT_EQ(context().getRoadLength(), 200);
    // Loading a played battle leaves the flag; only a reset clears it.
    ASSERT_TRUE(context().load(&feature, {}));
    EXPECT_TRUE(context().isAsync());
    context().reset();
    EXPECT_FALSE(context().isAsync());
    EXPECT_EQ(context().getMode(), BattleContext::Mode::NotLoaded);

    logs().expectLog(checkReport("!\"Invalid \" \"Team\" \" enum value!!!\""));
    EXPECT_TRUE(context().getSquad(Team::Both).equippedUnits().empty());
    EXPECT_TRUE(logs().contains("value '2'"));
}

TEST_F(Context, TheGameContextLoadsTheSharedContextThroughItsHook) {
    battle::api::registerContextHooks();
    BattleContext::get()->reset();
    ASSERT_TRUE(battle_hooks::loadAttack(&feature));
    EXPECT_EQ(feature.calls, (std::vector<std::string>{"fillBattleContext"}));
    EXPECT_EQ(BattleContext::get()->getFeature(), &feature);
    battle_hooks::reset();
    EXPECT_EQ(BattleContext::get()->getFeature(), nullptr);
    EXPECT_FALSE(BattleContext::get()->isLoaded());
    battle::api::registerContextHooks(false);
    logs().expectLog(checkReport("gHooks.loadAttack"));
    EXPECT_FALSE(battle_hooks::loadAttack(&feature));
}

} // namespace battle_context_test
