// One tournament participant: an enemy loaded from the server (avatar against
// Python's zlib, level 0), the player's own squad from his inventories, and
// the round results, marks and battled list.
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/Proto/single_arena.pb.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArenaPlayer.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArenaTournament.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/owner_fixture.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using single_arena::api::SingleArenaPlayer;
using single_arena::api::SingleArenaTournament;
using test_support::checkReport;
using test_support::logs;

std::vector<std::string> randomIds(size_t count) {
    std::mt19937 random(173);
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyz0123456789-_";
    std::vector<std::string> ids;
    for (size_t i = 0; i < count; ++i) {
        std::string id(1 + random() % 24, 'a');
        for (char& c : id)
            c = alphabet[random() % alphabet.size()];
        ids.push_back(id);
    }
    return ids;
}

TEST(SingleArenaPlayerAlone, AnEnemysAvatarIsZlibsCrcOfItsIdInSixteenPictures) {
    const std::vector<std::string> ids = randomIds(1000);
    oracle::TempDir dir;
    std::string lines;
    for (const std::string& id : ids)
        lines += id + "\n";
    oracle::writeFile(dir.file("ids"), lines);
    const oracle::Result python = oracle::run(oracle::python() +
                                              " -c \"import sys, zlib\nfor line in open(sys.argv[1]):\n"
                                              "    print((zlib.crc32(line.strip().encode()) & 15) + 1)\" " +
                                              dir.file("ids"));
    ASSERT_EQ(python.status, 0);
    std::istringstream expected(python.out);
    for (const std::string& id : ids) {
        proto_vantor::ArenaEnemy enemy;
        enemy.set_player_id(id);
        enemy.set_level(3);
        SingleArenaPlayer player;
        ASSERT_TRUE(player.load(enemy));
        uint32_t avatar = 0;
        ASSERT_TRUE(expected >> avatar);
        ASSERT_EQ(player.getAvatarId(), avatar) << id;
        ASSERT_EQ(player.getAvatar(), avatar) << "the profile part shows the same picture";
    }
}

TEST(SingleArenaPlayerAlone, AnEnemyFillsItsProfileAndALevelOfZeroIsOne) {
    proto_vantor::ArenaEnemy enemy;
    enemy.set_player_id("p-17");
    enemy.set_name("Ilse");
    enemy.set_server("eu-2");
    enemy.set_arena_points(44);
    enemy.set_all_units_power(9000);
    const std::string report = checkReport("!\"Fail to \" \"info.level() != 0u\"\" !!!\"");
    logs().expectLog(report);
    SingleArenaPlayer player;
    ASSERT_TRUE(player.load(enemy));
    EXPECT_EQ(logs().count(report), 1u);
    EXPECT_EQ(player.getLevel(), 1u);
    EXPECT_EQ(player.AlienProfile::getLevel(), 1u);
    EXPECT_STREQ(player.getId(), "p-17");
    EXPECT_EQ(player.getName(), "Ilse");
    EXPECT_EQ(player.getAccountId(), "p-17");
    EXPECT_EQ(player.getServer(), "eu-2");
    EXPECT_EQ(player.getAllUnitsPower(), 9000u);
    EXPECT_EQ(player.getArenaPoints(), 44u);
    EXPECT_FALSE(player.isOwn());
}

TEST(SingleArenaPlayerAlone, RoundResultsMarksAndTheBattledList) {
    SingleArenaPlayer player;
    EXPECT_TRUE(player.setMark(2));
    EXPECT_FALSE(player.setMark(2));
    EXPECT_EQ(player.getMark(), 2u);

    player.setFinishRoundInfo(0, 4, 30, "Ilse", false);
    EXPECT_TRUE(player.hasRoundResult()) << "a round of 0 points is a result";
    player.applyRoundPoints();
    player.setFinishRoundInfo(25, 4, 30, "Ilse", true);
    const std::string twice =
        checkReport("!\"Fail to \" \"mFinishRoundInfo.arenaPointsForRound == 0\"\" !!!\"");
    const std::string tooMany = checkReport("!\"Fail to \" \"arenaPointsForCurrentRound < 1000u\"\" !!!\"");
    logs().expectLog(twice);
    logs().expectLog(tooMany);
    player.setFinishRoundInfo(1000, 5, 31, "Otto", true);
    EXPECT_EQ(logs().count(twice), 1u);
    EXPECT_EQ(logs().count(tooMany), 1u);
    EXPECT_EQ(player.getArenaPointsForRound(), 1000u) << "stored all the same";
    player.applyRoundPoints();
    EXPECT_EQ(player.getArenaPoints(), 1000u);
    EXPECT_EQ(player.getArenaPointsForRound(), 0u);
    EXPECT_FALSE(player.hasRoundResult());
    EXPECT_EQ(player.getFinishRoundInfo().battleTime, 0u);
    EXPECT_EQ(player.getFinishRoundInfo().enemyName, "Otto") << "the enemy stays";

    // A full list refuses with a report rather than stopping the game.
    const std::string again = checkReport("!\"Fail to \" \"!find\"\" !!!\"");
    const std::string full = checkReport("!\"Fail to \" \"mBattledEnemies.canAdd()\"\" !!!\"");
    logs().expectLog(again);
    logs().expectLog(full);
    for (int i = 0; i < 17; ++i)
        player.addBattledEnemy(String("e%d", i));
    player.addBattledEnemy("e3");
    EXPECT_EQ(player.getBattledEnemies().size(), 16u);
    EXPECT_EQ(logs().count(full), 1u);
    EXPECT_EQ(logs().count(again), 1u);
    const SingleArenaPlayer copy = player;
    EXPECT_EQ(copy.getBattledEnemies()[15], "e15");
}

class SingleArenaOwnPlayer : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        game_test::installModelConfigs();
        game_test::installUnitConfigs();
        game_test::installCommanderConfigs();
        ASSERT_NO_FATAL_FAILURE(beginSession());
        ASSERT_NO_FATAL_FAILURE(
            enterOwner(game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("sa_round2.textproto")));
        SingleArenaTournament::testing::create();
    }
    void TearDown() override {
        SingleArenaTournament::testing::remove();
        ContextTest::TearDown();
    }
};

TEST_F(SingleArenaOwnPlayer, TheOwnSquadLeavesOutWhatTheInventoryNoLongerHolds) {
    // Unit 14 and commander 2 are gone from the inventories.
    SingleArenaTournament::get()->setFormation(
        gameAPI::Formation({{1, 11}, {2, 14}, {3, 13}}, {{1, 1}, {2, 2}}));
    SingleArenaPlayer own;
    own.loadFromOwnProfile(120, true);
    EXPECT_TRUE(own.isOwn());
    EXPECT_TRUE(own.isPremium());
    EXPECT_EQ(own.getArenaPoints(), 120u);
    EXPECT_EQ(own.getId(), PlayerProfile::get().getAccount().getAccountId());
    EXPECT_EQ(own.getLevel(), PlayerProfile::get().getPlayerLevel().getLevel());

    const gameAPI::Squad squad = own.getSquad();
    std::vector<uint32_t> uids;
    for (const auto& unit : squad.equippedUnits())
        uids.push_back(unit.getUnit().getUID());
    EXPECT_EQ(uids, (std::vector<uint32_t>{11, 13}));
    ASSERT_EQ(squad.getCommanders().size(), 1u);
    EXPECT_GT(own.getPower(), 0u);

    SingleArenaTournament::get()->setFormation(gameAPI::Formation({{1, 12}}, {}));
    EXPECT_EQ(own.getSquad().equippedUnits().size(), 1u) << "built afresh on each call";
}

} // namespace
