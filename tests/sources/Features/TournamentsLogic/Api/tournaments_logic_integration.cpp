// The beginners' tournament logic through real libcurl at the loopback
// fixture server: the pending owner actions go first, both fetches post no
// bytes and load their answers with their events, the rating follows an
// owner enter, and a bonus prize is sent at once (read back with protoc).
#include "sources/Features/TournamentsLogic/Api/BeginnersTournamentsLogic.h"

#include "TolmarEngine/native/core/event.h"
#include "sources/Context/Protocol/Proto/beginner_tournament.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/TournamentsLogic/Api/tournaments_logic_protocol.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_loopback.h"
#include "tests/support/game/tournament_state.h"
#include "tests/support/game/wrapper_loopback.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace tournament_test {
namespace loopback {

class BeginnersLoopback : public game_test::WrapperLoopback {
protected:
    void SetUp() override {
        WrapperLoopback::SetUp();
        for (game_event::Id id :
             {game_event::Id::BeginnersTournamentChanged, game_event::Id::BeginnersTournamentRatingLoaded})
            mListener.regEvent(event::number(id), [this, id](void*) { mHeard.push_back(event::number(id)); });
    }
    // The paths of the requests the server saw, oldest first.
    std::vector<std::string> paths() {
        std::vector<std::string> seen;
        for (const auto& record : server.records("protocol"))
            seen.push_back(record["path"].get<std::string>());
        return seen;
    }

    event::SmartListener mListener;
    std::vector<unsigned short> mHeard;
};

constexpr const char* kTournamentPath = "/proto_gs_api/beginner_tournament/get_tournament";
constexpr const char* kRatingPath = "/proto_gs_api/beginner_tournament/get_rating";

TEST_F(BeginnersLoopback, FetchesFlushTheActionsFirstPostNoBytesAndLoadTheirAnswers) {
    BeginnersTournamentsLogic logic;
    beginner::Tournament tournament = beginnersTournament(beginner::REWARDS_COLLECTION, 2, 3);
    tournament.set_ends_at(0);
    ASSERT_TRUE(scriptAnswer(kTournamentPath, tournament));
    tournaments_logic::api::protocol::action_collectBeginnerTournamentPrize();
    logic.requestTournament();
    ASSERT_TRUE(pumpUntil([&] { return !mHeard.empty(); }));
    EXPECT_EQ(mHeard, std::vector<unsigned short>{189});
    EXPECT_EQ(logic.getStage(), BeginnersTournamentsLogic::kRewardsCollection);
    EXPECT_EQ(logic.getPlayer().place, 3u);
    ASSERT_EQ(paths().size(), 2u);
    EXPECT_NE(paths()[0].find("/owner/apply_actions"), std::string::npos) << "the pending action first";
    EXPECT_EQ(paths()[1], kTournamentPath);
    EXPECT_EQ(messageOf(recordsOf(kTournamentPath)[0]), "");

    beginner::GetRatingResponse rating;
    fillMember(rating.add_players(), 1, 50);
    fillMember(rating.add_players(), 0, 70);
    fillMember(rating.mutable_player(), 2, 40);
    ASSERT_TRUE(scriptAnswer(kRatingPath, rating));
    logic.requestRating();
    ASSERT_TRUE(pumpUntil([&] { return mHeard.size() == 2; }));
    EXPECT_EQ(mHeard, (std::vector<unsigned short>{189, 190}));
    ASSERT_EQ(logic.getPlayers().size(), 2u);
    EXPECT_EQ(logic.getPlayer(0).points, 70u) << "sorted by place";
    EXPECT_EQ(logic.getPlayer().points, 40u);
    const auto ratings = recordsOf(kRatingPath);
    ASSERT_EQ(ratings.size(), 1u);
    EXPECT_EQ(messageOf(ratings[0]), "");
}

TEST_F(BeginnersLoopback, AnAnswerForALogicGoneMeanwhileReachesNobody) {
    beginner::Tournament answer = beginnersTournament(beginner::IN_PROGRESS);
    answer.set_ends_at(0);
    ASSERT_TRUE(scriptAnswer(kTournamentPath, answer));
    auto gone = std::make_unique<BeginnersTournamentsLogic>();
    gone->requestTournament();
    gone.reset();
    // A later request's answer comes after the first one's.
    ASSERT_TRUE(scriptAnswer(kTournamentPath, answer));
    BeginnersTournamentsLogic later;
    later.requestTournament();
    ASSERT_TRUE(pumpUntil([&] { return !mHeard.empty(); }));
    EXPECT_EQ(recordsOf(kTournamentPath).size(), 2u);
    EXPECT_EQ(mHeard, std::vector<unsigned short>{189}) << "only the living logic's";
}

// Owners with tournaments entered through the context.
class TournamentsOwnerLoopback : public game_test::ContextLoopback {
protected:
    void SetUp() override {
        ContextLoopback::SetUp();
        BeginnersTournamentsLogic::registerFeature();
        ChampionsTournamentsLogic::registerFeature();
        ASSERT_NO_FATAL_FAILURE(
            game_test::installBundleConfig(BeginnersTournamentsLogic::kConfig, "beginner_tournament"));
        ASSERT_NO_FATAL_FAILURE(
            game_test::installBundleConfig(ChampionsTournamentsLogic::kConfig, "champions_tournament"));
        ASSERT_NO_FATAL_FAILURE(game_test::installBundleConfig(BeginnersTournamentsLogic::kBonusConfig,
                                                              "beginner_tournament_bonus"));
        // The server hands out the champions banner, which no image loader fetches here.
        test_support::logs().expectLog("!\"Invalid params! Ignore it...\"");
    }
    void TearDown() override {
        ContextLoopback::TearDown();
        ChampionsTournamentsLogic::registerFeature(false);
        BeginnersTournamentsLogic::registerFeature(false);
    }
};

TEST_F(TournamentsOwnerLoopback, TheRatingFollowsTheEnterAndABonusPrizeIsSentAtOnce) {
    ASSERT_TRUE(server.scenario("tournaments_running.textproto"));
    ASSERT_TRUE(server.setServerTime(1767830400));
    beginner::GetRatingResponse rating;
    for (int i = 0; i < 40; ++i)
        fillMember(rating.add_players(), i, static_cast<uint32_t>(4000 - 90 * i));
    fillMember(rating.mutable_player(), 2, 3730);
    ASSERT_TRUE(server.script(
        {{"path", kRatingPath}, {"result_b64", test_support::encodeBase64(rating.SerializeAsString())}}));
    event::SmartListener listener;
    bool ratingLoaded = false;
    listener.regEvent(event::number(game_event::Id::BeginnersTournamentRatingLoaded),
                      [&](void*) { ratingLoaded = true; });
    ASSERT_NO_FATAL_FAILURE(startContext());
    ASSERT_NO_FATAL_FAILURE(enterOwner());
    ASSERT_TRUE(pumpUntil([&] { return ratingLoaded; }));
    std::vector<std::string> seen;
    for (const auto& record : server.records("protocol"))
        seen.push_back(record["path"].get<std::string>());
    const auto enter = std::find(seen.begin(), seen.end(), "/proto_gs_api/owner/enter");
    ASSERT_NE(enter, seen.end());
    EXPECT_NE(std::find(enter, seen.end(), kRatingPath), seen.end()) << "get_rating after the enter";

    BeginnersTournamentsLogic* logic = BeginnersTournamentsLogic::get();
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(logic->getNumber(), 2u);
    EXPECT_EQ(logic->getPlayer().place, 3u);
    EXPECT_EQ(logic->getPlayers().size(), 40u);
    EXPECT_EQ(logic->getCurrentBonusPrizeNum(), 1u);
    ASSERT_TRUE(logic->canCollectBonusPrize());
    gameAPI::Reward::setCollector([](const gameAPI::Reward&) {});
    logic->collectBonusPrize();
    gameAPI::Reward::setCollector(nullptr);
    ASSERT_TRUE(pumpUntil([&] { return !recordsOf(game_test::kApplyPath).empty(); }));
    const std::string text = proto_test::Protoc::decode("proto_vantor.ApplyOwnerActionRequest", "owner.proto",
                                                        messageOf(recordsOf(game_test::kApplyPath).back()))
                                 .value_or("?");
    EXPECT_NE(text.find("collect_beginner_bonus_prize {\n      any_int: 1\n    }"), std::string::npos)
        << text;
}

TEST_F(TournamentsOwnerLoopback, AnOwnerCollectingAsksForNoRatingAndBothTournamentsOfferTheirRewards) {
    ASSERT_TRUE(server.scenario("tournaments_collect.textproto"));
    ASSERT_TRUE(server.setServerTime(1767830400));
    ASSERT_NO_FATAL_FAILURE(startContext());
    ASSERT_NO_FATAL_FAILURE(enterOwner());
    const BeginnersTournamentsLogic* beginners = BeginnersTournamentsLogic::get();
    ASSERT_NE(beginners, nullptr);
    EXPECT_EQ(beginners->getStage(), BeginnersTournamentsLogic::kRewardsCollection);
    EXPECT_TRUE(beginners->isActive(true)) << "the common prize not taken yet";
    EXPECT_TRUE(BeginnersTournamentsLogic::cfg_prize(60, 0, 2).isEmpty()) << "place 60 has no prize";
    EXPECT_EQ(beginners->getCurState(), 2);
    const ChampionsTournamentsLogic* champions = ChampionsTournamentsLogic::get();
    ASSERT_NE(champions, nullptr);
    EXPECT_FALSE(champions->isRunning());
    EXPECT_TRUE(champions->isActive(false)) << "place 2 has prizes to take";
    EXPECT_FALSE(champions->isPassPurchased());
    EXPECT_EQ(champions->getCurState(), 2);
    EXPECT_EQ(champions->getCurLeader(), "Player 01");
    EXPECT_TRUE(recordsOf(kRatingPath).empty());
}

TEST_F(TournamentsOwnerLoopback, TheServerAnswersTheOwnersTournamentAndKeepsTheCollectedPrize) {
    ASSERT_TRUE(server.scenario("tournaments_results.textproto"));
    ASSERT_TRUE(server.setServerTime(1767830400));
    ASSERT_NO_FATAL_FAILURE(startContext());
    ASSERT_NO_FATAL_FAILURE(enterOwner());
    BeginnersTournamentsLogic* logic = BeginnersTournamentsLogic::get();
    ASSERT_NE(logic, nullptr);
    event::SmartListener listener;
    int changes = 0;
    listener.regEvent(event::number(game_event::Id::BeginnersTournamentChanged), [&](void*) { ++changes; });
    bool ratingLoaded = false;
    listener.regEvent(event::number(game_event::Id::BeginnersTournamentRatingLoaded),
                      [&](void*) { ratingLoaded = true; });
    logic->requestTournament();
    ASSERT_TRUE(pumpUntil([&] { return changes == 1; }));
    EXPECT_EQ(logic->getStage(), BeginnersTournamentsLogic::kRewardsCollection) << "the owner's, not stage 0";
    EXPECT_EQ(logic->getNumber(), 2u);
    EXPECT_EQ(logic->getEndsAt(), 1767916800u);
    EXPECT_FALSE(logic->isCommonRewardCollected());
    logic->requestRating();
    ASSERT_TRUE(pumpUntil([&] { return ratingLoaded; }));
    EXPECT_EQ(logic->getPlayers().size(), 40u);
    EXPECT_EQ(logic->getPlayer().place, 3u);

    gameAPI::Reward::setCollector([](const gameAPI::Reward&) {});
    logic->collectReward();
    gameAPI::Reward::setCollector(nullptr);
    logic->requestTournament();
    ASSERT_TRUE(pumpUntil([&] { return changes == 2; }));
    EXPECT_TRUE(logic->isCommonRewardCollected()) << "the batch's prize action counted";
    EXPECT_FALSE(logic->isPremiumRewardCollected()) << "no pass";
}

} // namespace loopback
} // namespace tournament_test
