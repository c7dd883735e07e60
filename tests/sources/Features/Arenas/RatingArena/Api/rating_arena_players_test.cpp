// The rating arena's player records: difficulties from the server, the
// formation an enemy without one gets, the battle result, and the record
// that stands for the player himself.
#include "sources/Features/Arenas/RatingArena/Api/rating_arena_players.h"

#include "sources/CommonApi/Units/power_calc.h"
#include "sources/Context/Protocol/Proto/rating_arena.pb.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/support/base/check_text.h"
#include "tests/support/game/commander_configs.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/owner_fixture.h"
#include "tests/support/game/unit_configs.h"

#include <google/protobuf/text_format.h>

#include <set>

namespace {

using gameAPI::Unit;
using rating_arena::api::AttackPlayer;
using rating_arena::api::PlayerDifficulty;
using rating_arena::api::RatingPlayer;

proto_vantor::rating_arena::Enemy enemyOf(const std::string& text) {
    proto_vantor::rating_arena::Enemy enemy;
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &enemy)) << text;
    return enemy;
}

std::string unitText(uint32_t uid, const char* type) {
    return "equipped_units { equipped_unit { unit { unit_id: " + std::to_string(uid) +
           " unit_info { unit_type: " + type + " unit_tier: COMMON_UNIT level: 1 } } } }";
}

class RatingArenaPlayers : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(beginSession());
        proto_vantor::OwnerEnterResponse response;
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
            "profile { player_info { account_id: \"me\" } resources { resource_type: "
            "RATING_ARENA_LEAGUE_POINT "
            "amount: 40 } units { base_uid: 100 unit_slots: 20 } commanders { base_uid: 500 commander_slots: "
            "10 } }",
            &response));
        ASSERT_NO_FATAL_FAILURE(enterOwner(response));
        // The unit stats the enter's configs do not hold.
        game_test::installModelConfigs();
        game_test::installUnitConfigs();
        game_test::installCommanderConfigs();
        Unit::initSystem(100);
        gameAPI::Commander::initSystem(500);
    }
    void TearDown() override {
        gameAPI::power_calc::shutdown();
        ContextTest::TearDown();
    }
};

TEST_F(RatingArenaPlayers, DifficultiesFromTheServerAndTheirNames) {
    const std::string invalid =
        test_support::checkReport("!\"Invalid \" \"PlayerDifficulty\" \" enum value!!!\"");
    struct Case {
        int protocol;
        PlayerDifficulty difficulty;
        const char* name;
    };
    for (const Case& c : {Case{0, PlayerDifficulty::Easy, "easy"}, Case{1, PlayerDifficulty::Easy, "easy"},
                          Case{3, PlayerDifficulty::Hard, "hard"}, Case{6, PlayerDifficulty::Boss, "boss"},
                          Case{7, PlayerDifficulty::Num, ""}}) {
        SCOPED_TRACE(c.protocol);
        if (c.protocol == 7)
            test_support::logs().expectLog(invalid);
        AttackPlayer player;
        player.load(enemyOf("difficulty: " + std::to_string(c.protocol)));
        EXPECT_EQ(player.getDifficulty(), c.difficulty);
        EXPECT_EQ(rating_arena::api::difficultyToString(c.difficulty), c.name);
    }
    EXPECT_EQ(test_support::logs().count("value '6'"), 2u) << "the stored value, then its name";
}

TEST_F(RatingArenaPlayers, AnEnemyWithoutFormationGetsSlotsByUnitType) {
    AttackPlayer empty;
    empty.load(game_test::ownerFixture<proto_vantor::rating_arena::Enemy>("rating_enemy.textproto"));
    const gameAPI::Formation::Pairs slots = empty.getSquad().getFormation().getUnits();
    // Infantry, tank, artillery.
    EXPECT_EQ(slots, (gameAPI::Formation::Pairs{{1, 2}, {2, 1}, {3, 3}}));
    EXPECT_EQ(empty.getDifficulty(), PlayerDifficulty::Boss);
    EXPECT_TRUE(empty.isAttacked());
    EXPECT_EQ(empty.getLeaguePoints(), 120u);
    EXPECT_EQ(empty.getReward().getResources().getAmount(gameAPI::resource::Type::Gold), 30u);

    AttackPlayer sent;
    sent.load(enemyOf("units { " + unitText(1, "T_34") + " formation { formation { key: 5 value: 1 } } }"));
    EXPECT_EQ(sent.getSquad().getFormation().getUnits(), (gameAPI::Formation::Pairs{{5, 1}}));
}

TEST_F(RatingArenaPlayers, ARatingEntryTakesItsEnemysPointsAndAReusedOneStartsAfresh) {
    const auto member = game_test::ownerFixture<proto_vantor::rating_arena::RatingMember>("rating_member.textproto");
    RatingPlayer player;
    player.setPlace(9);
    player.setBattleResult(gameAPI::BattleResult::Win);
    player.load(member);
    EXPECT_EQ(player.getPlace(), 4u);
    EXPECT_EQ(player.getFirstPlaceBadges(), 2u);
    EXPECT_EQ(player.getLeaguePoints(), 75u) << "not the member's points";
    EXPECT_FALSE(player.isAttacked());
    player.load(proto_vantor::rating_arena::RatingMember());
    EXPECT_EQ(player.getPlace(), 0u);
    EXPECT_TRUE(player.getProfile().getAccountId().empty());
}

TEST_F(RatingArenaPlayers, TheBattleResultAndTheLeaguePointsOfTheOwnRecord) {
    RatingPlayer player;
    player.load(enemyOf("league_points: 9"));
    test_support::logs().expectLog(
        test_support::checkReport("!\"Invalid \" \"gameAPI::BattleResult\" \" enum value!!!\""));
    player.setBattleResult(gameAPI::BattleResult::Num);
    EXPECT_FALSE(player.isAttacked());
    EXPECT_EQ(player.getBattleResult(), gameAPI::BattleResult::Num);
    player.setBattleResult(gameAPI::BattleResult::Lose);
    EXPECT_TRUE(player.isAttacked());
    EXPECT_EQ(player.getLeaguePoints(), 9u);
    player.loadSelf();
    EXPECT_EQ(player.getLeaguePoints(), 40u) << "resource 61";
}

TEST_F(RatingArenaPlayers, TheOwnSquadTakesTheStrongestStoredUnitsAndCommanders) {
    uint32_t uid = 1;
    for (Unit::Name name :
         {Unit::Name::T34, Unit::Name::Js2, Unit::Name::Su76, Unit::Name::Snipers, Unit::Name::Zis3,
          Unit::Name::Paratroopers, Unit::Name::T34, Unit::Name::Js2, Unit::Name::Snipers}) {
        game_test::setConfigFloat(65, std::string("stats.") + Unit::nameToString(name), "hp",
                                  100.0f + 10.0f * static_cast<float>(name));
        Unit unit;
        ASSERT_TRUE(unit.init(name, Unit::Tier::Common, 1 + uid++ % 3, false));
        ASSERT_TRUE(PlayerProfile::getUnitsInventory().addUnit(unit));
    }
    const std::shared_ptr<gameAPI::CommandersInventory> commanders = PlayerProfile::getCommandersInventory();
    ASSERT_NE(commanders, nullptr);
    // Six kinds, one of them twice: four stored commanders of distinct kinds.
    using C = gameAPI::Commander::Name;
    uint32_t level = 1;
    for (C name : {C::GZhukov, C::KRokossovsky, C::ERommel, C::SBudyonny, C::KVoroshilov, C::RMalinovsky,
                   C::GZhukov}) {
        gameAPI::Commander commander;
        ASSERT_TRUE(commander.init(name, gameAPI::Commander::Tier::Common, level++, false));
        ASSERT_TRUE(commanders->addCommander(commander));
    }
    RatingPlayer own;
    own.loadSelf();
    gameAPI::Squad squad = own.getSquad();
    EXPECT_LE(squad.equippedUnits().size(), 7u);
    EXPECT_FALSE(squad.equippedUnits().empty());
    ASSERT_EQ(squad.getCommanders().size(), 4u);
    std::set<uint32_t> stored;
    for (const auto& commander : commanders->getCommanders())
        stored.insert(commander->getUID());
    for (const auto& commander : squad.getCommanders())
        EXPECT_EQ(stored.count(commander->getUID()), 1u) << "a stored commander, not a copy";
    EXPECT_EQ(squad.getFormation().getId(), 1);
    EXPECT_EQ(squad.getFormation().getCommanders().size(), 4u);
    EXPECT_GT(own.getPower(), 0u);
}

} // namespace
