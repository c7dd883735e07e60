// The single arena's start through real libcurl at the loopback fixture
// server: the ticket is spent, for "ArenaStart", only once the answer has
// loaded the new tournament; unscripted, the server starts one of its own.
#include "TolmarEngine/native/math/math_common.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/Proto/single_arena.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArena.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArenaLeague.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_loopback.h"
#include "tests/support/game/owner_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using gameAPI::resource::Type;
using single_arena::api::SingleArena;
using State = single_arena::api::SingleArenaTournament::SingleArenaState;
using test_support::checkReport;
using test_support::logs;

constexpr const char* kStartPath = "/proto_gs_api/single_arena_attack/start_single_arena";

uint32_t noDraw() {
    return 0;
}

class SingleArenaStartLoopback : public game_test::ContextLoopback {
protected:
    void SetUp() override {
        ContextLoopback::SetUp();
        game_test::installModelConfigs();
        game_test::installUnitConfigs();
        game_test::installCommanderConfigs();
        // A variant no player meets: a headquarters gap between leagues, money and a unit in their rewards.
        ASSERT_NO_FATAL_FAILURE(game_test::installConfigPlist(single_arena::api::SingleArenaSettings::kConfig,
                                                              "single_arena/modes_arena_single"));
        logs().expectLog(checkReport("false"));
        math::setRandomSource(&noDraw);
        single_arena::api::SingleArenaLeague::testing::forgetFinishedSeasons();
        SingleArena::registerFeature();
        ASSERT_TRUE(server.scenario("sa_round2.textproto"));
        // Inside the fixture's season.
        ASSERT_TRUE(server.setServerTime(1700000000));
    }
    void TearDown() override {
        ContextLoopback::TearDown();
        SingleArena::registerFeature(false);
        math::setRandomSource(nullptr);
    }
};

TEST_F(SingleArenaStartLoopback, TheTicketIsSpentOnlyWhenTheAnswerHasLoadedTheArena) {
    ASSERT_NO_FATAL_FAILURE(startContext());
    ASSERT_NO_FATAL_FAILURE(enterOwner());
    SingleArena* arena = SingleArena::get();
    ASSERT_NE(arena, nullptr);
    ASSERT_EQ(PlayerProfile::get().getResourceAmount(Type::CommonSingleArenaTicket), 2u);

    // The server's new arena: round 1 of the same field.
    proto_vantor::StartSingleArenaResponse started;
    *started.mutable_single_arena() =
        game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("sa_round2.textproto").single_arena();
    started.mutable_single_arena()->set_arena_round(1);
    started.mutable_single_arena()->set_arena_points(0);
    ASSERT_TRUE(server.script({{"path", kStartPath},
                               {"action", "hold"},
                               {"result_b64", test_support::encodeBase64(started.SerializeAsString())}}));

    std::vector<std::string> spent;
    event::SmartListener spending;
    spending.regEvent<game_event::Id::ResourcesSpent>([&](const int* record) {
        const auto* info = reinterpret_cast<const PlayerProfile::SpendInfo*>(record);
        spent.push_back(std::to_string(info->type) + " " + std::to_string(info->amount) + " " + info->reason);
    });
    bool answered = false;
    ASSERT_TRUE(arena->startArena([&](bool ok) { answered = ok; }));
    ASSERT_TRUE(pumpUntil([&] { return !recordsOf(kStartPath).empty(); }));
    EXPECT_EQ(PlayerProfile::get().getResourceAmount(Type::CommonSingleArenaTicket), 2u)
        << "not before the answer";
    EXPECT_TRUE(spent.empty());

    ASSERT_TRUE(server.release());
    ASSERT_TRUE(pumpUntil([&] { return answered; }));
    EXPECT_EQ(PlayerProfile::get().getResourceAmount(Type::CommonSingleArenaTicket), 1u);
    EXPECT_EQ(spent,
              std::vector<std::string>{std::to_string(int(Type::CommonSingleArenaTicket)) + " 1 ArenaStart"});
    EXPECT_EQ(arena->getArenaTournament().getState(), State::SelectEnemy);
    EXPECT_EQ(arena->getArenaTournament().getRound(), 1u);

    const auto records = recordsOf(kStartPath);
    ASSERT_EQ(records.size(), 1u);
    const std::string request = proto_test::Protoc::decode("proto_vantor.StartSingleArenaRequest",
                                                           "single_arena.proto", messageOf(records[0]))
                                    .value_or("?");
    EXPECT_NE(request.find("arena_type: COMMON_ARENA"), std::string::npos) << request;
    EXPECT_NE(request.find("key: 2\n    value: 14"), std::string::npos) << "the tournament's formation";
}

TEST_F(SingleArenaStartLoopback, TheServersOwnStartIsRoundOneOfTheAskedArenaAgainstNineArmedEnemies) {
    ASSERT_NO_FATAL_FAILURE(startContext());
    ASSERT_NO_FATAL_FAILURE(enterOwner());
    SingleArena* arena = SingleArena::get();
    ASSERT_NE(arena, nullptr);
    arena->setGoldArena(true);
    bool answered = false;
    ASSERT_TRUE(arena->startArena([&](bool ok) { answered = ok; }));
    ASSERT_TRUE(pumpUntil([&] { return answered; }));
    EXPECT_EQ(PlayerProfile::get().getResourceAmount(Type::GoldSingleArenaTicket), 0u);
    const auto& tournament = arena->getArenaTournament();
    EXPECT_EQ(tournament.getState(), State::SelectEnemy);
    EXPECT_EQ(tournament.getRound(), 1u);
    EXPECT_EQ(tournament.getArenaType(), single_arena::api::ArenaType::Gold);
    ASSERT_EQ(tournament.getPlayersCount(), 10u);
    for (uint32_t index = 0; index < tournament.getPlayersCount(); ++index) {
        const auto& player = tournament.getPlayer(int(index));
        SCOPED_TRACE(player.getId());
        EXPECT_EQ(player.getArenaPoints(), 0u);
        if (!player.isOwn())
            EXPECT_FALSE(player.getSquad().equippedUnits().empty());
    }
}

} // namespace
