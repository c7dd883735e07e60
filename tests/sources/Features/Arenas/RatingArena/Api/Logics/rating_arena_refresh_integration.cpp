// A gold refresh of the rating arena's enemy pool through real libcurl at
// the loopback fixture server, entered with ra_basic: a pool with enemies
// replaces the list and spends the price once; an empty one keeps the list
// and spends nothing. protoc decodes what the server received. Unscripted,
// the server answers each refresh with a new pool of its own.
#include "sources/Features/Arenas/RatingArena/Api/RatingArena.h"

#include "sources/Context/Protocol/Proto/rating_arena.pb.h"
#include "sources/Features/Arenas/RatingArena/Api/RatingArenaSettings.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_loopback.h"

#include <google/protobuf/text_format.h>

#include <optional>
#include <set>
#include <string>

namespace {

using rating_arena::api::RatingArena;
using rating_arena::api::RatingArenaBattleLogic;

constexpr const char* kRefreshPath = "/proto_gs_api/rating_arena/refresh_enemy_pool";

class RatingArenaRefreshLoopback : public game_test::ContextLoopback {
protected:
    void SetUp() override {
        ContextLoopback::SetUp();
        RatingArena::registerFeature();
    }
    void TearDown() override {
        ContextLoopback::TearDown();
        RatingArena::registerFeature(false);
    }
    bool scriptPool(const std::string& poolText) {
        proto_vantor::rating_arena::RefreshEnemyPoolResponse answer;
        EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(poolText, &answer));
        return server.script(
            {{"path", kRefreshPath}, {"result_b64", test_support::encodeBase64(answer.SerializeAsString())}});
    }
    // A gold refresh, waited for; what its callback heard.
    std::optional<bool> refreshForGold() {
        std::optional<bool> heard;
        EXPECT_TRUE(
            RatingArenaBattleLogic::get()->updateEnemiesForGold([&](bool replaced) { heard = replaced; }));
        EXPECT_TRUE(pumpUntil([&] { return heard.has_value(); }));
        return heard;
    }
    static uint64_t gold() { return PlayerProfile::get().getResourceAmount(gameAPI::resource::Type::Gold); }
};

TEST_F(RatingArenaRefreshLoopback, AGoldRefreshSpendsOnlyForAPoolWithEnemies) {
    ASSERT_TRUE(server.scenario("ra_basic.textproto"));
    // An hour after ra_basic's time its free refresh is due.
    ASSERT_TRUE(server.setServerTime(1700003600));
    ASSERT_NO_FATAL_FAILURE(startContext());
    ASSERT_NO_FATAL_FAILURE(enterOwner());
    ASSERT_NO_FATAL_FAILURE(
        game_test::installBundleConfig(rating_arena::api::RatingArenaSettings::kConfig, "modes_arena_rating"));
    RatingArenaBattleLogic& logic = *RatingArenaBattleLogic::get();
    ASSERT_EQ(logic.getPlayersCount(), 10u);
    ASSERT_EQ(gold(), 500u);
    ASSERT_TRUE(logic.canUpdateEnemiesForFree());
    ASSERT_TRUE(scriptPool("enemy_pool { enemies { profile { account_id: \"f1\" } } }"));
    std::optional<bool> free;
    ASSERT_TRUE(logic.updateEnemiesForFree([&](bool replaced) { free = replaced; }));
    ASSERT_TRUE(pumpUntil([&] { return free.has_value(); }));
    EXPECT_EQ(gold(), 500u) << "free";

    ASSERT_TRUE(scriptPool("enemy_pool { enemies { profile { account_id: \"n1\" } difficulty: ENEMY_HARD } "
                           "enemies { profile { account_id: \"n2\" } difficulty: ENEMY_EASY } }"));
    EXPECT_EQ(refreshForGold(), std::optional<bool>(true));
    EXPECT_EQ(gold(), 450u) << "the price of 50, once";
    ASSERT_EQ(logic.getPlayersCount(), 2u);
    EXPECT_EQ(logic.getPlayer(0).getProfile().getAccountId(), "n1");
    EXPECT_EQ(logic.getMaxDifficulty(), 2u);

    ASSERT_TRUE(scriptPool("enemy_pool { }"));
    EXPECT_EQ(refreshForGold(), std::optional<bool>(false));
    EXPECT_EQ(gold(), 450u);
    EXPECT_EQ(logic.getPlayersCount(), 2u) << "the old list stays";

    const auto records = recordsOf(kRefreshPath);
    ASSERT_EQ(records.size(), 3u);
    const auto decode = [](const nlohmann::json& record) {
        return proto_test::Protoc::decode("proto_vantor.rating_arena.RefreshEnemyPoolRequest",
                                          "rating_arena.proto", messageOf(record))
            .value_or("?");
    };
    EXPECT_EQ(decode(records[0]), "is_free: true\n");
    // A gold refresh leaves is_free false, which is not written.
    EXPECT_EQ(decode(records[1]), "");
    EXPECT_EQ(decode(records[2]), "");
}

TEST_F(RatingArenaRefreshLoopback, TheServersOwnPoolsAreNewOpponentsEachRefresh) {
    ASSERT_TRUE(server.scenario("ra_basic.textproto"));
    ASSERT_TRUE(server.setServerTime(1700000000));
    ASSERT_NO_FATAL_FAILURE(startContext());
    ASSERT_NO_FATAL_FAILURE(enterOwner());
    ASSERT_NO_FATAL_FAILURE(
        game_test::installBundleConfig(rating_arena::api::RatingArenaSettings::kConfig, "modes_arena_rating"));
    RatingArenaBattleLogic& logic = *RatingArenaBattleLogic::get();
    const auto accounts = [&logic] {
        std::set<std::string> found;
        for (uint32_t index = 0; index < logic.getPlayersCount(); ++index) {
            EXPECT_FALSE(logic.getPlayer(index).isAttacked());
            found.insert(logic.getPlayer(index).getProfile().getAccountId().data());
        }
        return found;
    };
    const std::set<std::string> before = accounts();
    EXPECT_EQ(refreshForGold(), std::optional<bool>(true));
    const std::set<std::string> first = accounts();
    EXPECT_EQ(first.size(), 10u);
    EXPECT_EQ(logic.getMaxDifficulty(), 4u) << "up to impossible";
    EXPECT_EQ(refreshForGold(), std::optional<bool>(true));
    const std::set<std::string> second = accounts();
    EXPECT_EQ(second.size(), 10u);
    for (const std::string& account : first) {
        EXPECT_EQ(before.count(account), 0u) << account;
        EXPECT_EQ(second.count(account), 0u) << account;
    }
    EXPECT_EQ(gold(), 400u) << "two refreshes of 50";
    EXPECT_FALSE(logic.canUpdateEnemiesForFree()) << "ra_basic's free refresh stays 50 minutes ahead";
}

} // namespace
