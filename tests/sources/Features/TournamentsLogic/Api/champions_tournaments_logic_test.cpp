// The champions tournament loaded from owner states on the virtual clock:
// when it shows, the arena points it adds, its collections and pass, its
// banner download and the saved UI state.
#include "sources/Features/TournamentsLogic/Api/ChampionsTournamentsLogic.h"

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Context/game_event_ids.h"
#include "tests/sources/Services/image_loader/image_loader_harness.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/tournament_state.h"
#include "tests/support/game/wrapper_harness.h"

#include <string>
#include <vector>

namespace tournament_test {
namespace champions_logic {

using test_support::checkReport;
using test_support::logs;
using Logic = ChampionsTournamentsLogic;

constexpr int64_t kNow = 1700000000;

class ChampionsTest : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        Logic::registerFeature();
        ASSERT_NO_FATAL_FAILURE(game_test::installBundleConfig(Logic::kConfig, "champions_tournament"));
        ASSERT_NO_FATAL_FAILURE(game_test::installBundleConfig(Logic::kBonusConfig, "champions_tournament_bonus"));
        GSProtocol::testing::setServerTime(kNow);
        ASSERT_NO_FATAL_FAILURE(beginSession());
        proto_vantor::OwnerEnterResponse owner;
        owner.mutable_profile()->mutable_player_info()->set_account_id("own");
        ASSERT_NO_FATAL_FAILURE(enterOwner(owner));
        GSProtocol::testing::setServerTime(kNow);
        game_test::takePendingBatch();
        Texture* texture = Texture::create(TF_RGBA8888, 8, 8, 0u, "champions_banner_test");
        mBanner = Material::create(texture, "champions_banner_test");
        texture->release();
    }
    void TearDown() override {
        mBanner->release();
        ContextTest::TearDown();
        Logic::registerFeature(false);
    }
    static Logic& logic() { return *Logic::get(); }
    void advance(int64_t seconds) {
        GSProtocol::testing::setServerTime(GSProtocol::getServerTimeCurrent() + seconds);
        frame();
    }

    Material* mBanner = nullptr;
};

TEST_F(ChampionsTest, ItShowsBetweenItsStartAndDeadlineWhileSomethingIsLeft) {
    struct Case {
        const char* name;
        void (*change)(champions_proto::ChampionsTournamentEvent&);
        bool banner;
        bool active;
    };
    using Event = champions_proto::ChampionsTournamentEvent;
    const Case cases[] = {
        {"running with a banner", [](Event&) {}, true, true},
        {"running, banner not loaded", [](Event&) {}, false, false},
        {"no start", [](Event& e) { e.set_start_timestamp(0); }, true, false},
        {"no end", [](Event& e) { e.set_end_timestamp(0); }, true, false},
        {"no deadline", [](Event& e) { e.set_collect_reward_before_timestamp(0); }, true, false},
        {"before the start", [](Event& e) { e.set_start_timestamp(fromNow(60)); }, true, false},
        {"at the deadline", [](Event& e) { e.set_collect_reward_before_timestamp(fromNow(0)); }, true, false},
        {"ended with a prize left", [](Event& e) { e.set_end_timestamp(fromNow(-1)); }, true, true},
        {"ended with no one listed",
         [](Event& e) {
             e.set_end_timestamp(fromNow(-1));
             e.mutable_players_rating()->clear_players();
         },
         true, false},
        {"ended with both rewards taken",
         [](Event& e) {
             e.set_end_timestamp(fromNow(-1));
             e.set_is_common_collected(true);
             e.set_is_premium_collected(true);
         },
         true, false},
        {"ended at a place without prizes",
         [](Event& e) {
             e.set_end_timestamp(fromNow(-1));
             e.mutable_players_rating()->mutable_player()->set_place(60);
         },
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Event message = championsEvent(3600);
        c.change(message);
        ASSERT_TRUE(load(message, c.banner ? mBanner : nullptr));
        EXPECT_EQ(logic().isActive(true), c.active);
        if (!c.banner)
            EXPECT_TRUE(logic().isActive(false)) << "the banner counts only when asked";
        ChampionsTournamentsLogic::testing::setBanner(logic(), nullptr);
    }
}

TEST_F(ChampionsTest, ArenaPointsCountWhileItRunsAndAskForFreshStandings) {
    ASSERT_TRUE(load(championsEvent(3600)));
    EXPECT_EQ(Logic::cfg_pointsByPlace(2), 90u);
    event::send<game_event::Id::ChampionsPointsOfArenaPlace>(90);
    EXPECT_EQ(logic().getPlayer().points, 95u);
    EXPECT_TRUE(logic().isOutOfDate());

    ASSERT_TRUE(load(championsEvent(-1)));
    event::send<game_event::Id::ChampionsPointsOfArenaPlace>(90);
    EXPECT_EQ(logic().getPlayer().points, 5u) << "after the end";
    EXPECT_FALSE(logic().isOutOfDate());

    const std::string missing = checkReport("pointsElem.isValid()");
    logs().expectLog(missing);
    EXPECT_EQ(Logic::cfg_pointsByPlace(11), 0u);
    EXPECT_EQ(logs().count(missing), 1u);
    EXPECT_EQ(Logic::cfg_arenaPoint(), 100u);
}

TEST_F(ChampionsTest, AListNotOrderedByPlaceStaysAsSent) {
    champions_proto::ChampionsTournamentEvent message = championsEvent(3600, 0);
    for (int place : {3, 1, 2})
        fillMember(message.mutable_players_rating()->add_players(), place - 1, 10);
    message.mutable_players_rating()->mutable_players(1)->mutable_profile()->set_account_id("own");
    ASSERT_TRUE(load(message));
    std::vector<uint32_t> places;
    for (const auto& player : logic().getPlayers())
        places.push_back(player->place);
    EXPECT_EQ(places, (std::vector<uint32_t>{3, 1, 2}));
    EXPECT_TRUE(logic().getPlayer(1).isMe);
    EXPECT_FALSE(logic().getPlayer(0).isMe);
    EXPECT_EQ(logic().getCurLeader(), "player2") << "the first listed, not the first placed";
}

TEST_F(ChampionsTest, CollectingTwiceChangesNothingAndTheBonusIsSentAtOnce) {
    std::vector<uint64_t> paid;
    gameAPI::Reward::setCollector([&](const gameAPI::Reward& reward) {
        paid.push_back(reward.getResources().getAmount(gameAPI::resource::Type::Gold));
    });
    champions_proto::ChampionsTournamentEvent message = championsEvent(-1);
    message.set_is_premium_purchased(true);
    // The bundle's first bonus prize needs 500 points, the second 1500.
    message.mutable_players_rating()->mutable_player()->set_points(520);
    ASSERT_TRUE(load(message));
    logic().collectReward();
    EXPECT_EQ(paid, (std::vector<uint64_t>{600, 600, 0})) << "the second premium prize is unit tokens";
    const proto_vantor::ApplyOwnerActionRequest batch = game_test::takePendingBatch();
    ASSERT_EQ(batch.actions_size(), 1);
    EXPECT_TRUE(
        batch.actions(0).champions_tournament_actions().has_collect_champions_tournament_event_reward());

    const std::string common = checkReport("!mCommonRewardCollected");
    logs().expectLog(common);
    logic().collectReward();
    EXPECT_EQ(logs().count(common), 1u);
    EXPECT_EQ(logs().count(checkReport("!mPremiumRewardCollected")), 0u) << "not even the premium step";
    EXPECT_EQ(paid.size(), 3u);

    ASSERT_TRUE(load(championsEvent(-1)));
    const std::string notCommon = checkReport("mCommonRewardCollected");
    logs().expectLog(notCommon);
    logic().collectPremiumReward(true);
    EXPECT_EQ(logs().count(notCommon), 1u);

    message.set_next_bonus_prize(0);
    ASSERT_TRUE(load(message));
    ASSERT_TRUE(logic().canCollectBonusPrize());
    event::SmartListener listener;
    int bonusEvents = 0;
    listener.regEvent(event::number(game_event::Id::BeginnersBonusPrizeCollected),
                      [&](void*) { ++bonusEvents; });
    const size_t before = gameAPI::protocol::testing::applyRequestsInFlight().size();
    logic().collectBonusPrize();
    EXPECT_EQ(paid.back(), 40u);
    EXPECT_EQ(logic().getCurrentBonusPrizeNum(), 1u);
    EXPECT_EQ(gameAPI::protocol::testing::applyRequestsInFlight().size(), before + 1) << "flushed at once";
    EXPECT_EQ(bonusEvents, 0);
    const std::string shortOfPoints =
        checkReport("getCurrentBonusPoints() >= cfg_bonusPointsForPrize(mCurrentBonusPrizeNum)");
    logs().expectLog(shortOfPoints);
    logic().collectBonusPrize();
    EXPECT_EQ(logs().count(shortOfPoints), 1u);
    gameAPI::Reward::setCollector(nullptr);
}

TEST_F(ChampionsTest, ThePassItemIsTheOnlyOneItSells) {
    ASSERT_TRUE(load(championsEvent(3600)));
    gameAPI::PurchaseInfo info;
    EXPECT_TRUE(logic().getPurchaseInfo(String("general_pass_champions_tournament"), info));
    EXPECT_EQ(info.kind, 9);
    EXPECT_FALSE(logic().getPurchaseInfo(String(""), info));
    EXPECT_TRUE(logic().onPurchaseFinished(true, String("general_pass_champions_tournament")))
        << "nothing pending";
    EXPECT_TRUE(logic().isPassPurchased());
    EXPECT_FALSE(logic().onPurchaseFinished(true, String("kru_newbie_tournament_1")));
}

TEST_F(ChampionsTest, ALogicNeverLoadedHasNoOwnEntry) {
    // Every load makes the own entry (from the message's default when
    // absent), so only a logic never loaded lacks one.
    Logic fresh;
    EXPECT_FALSE(fresh.isActive(false));
    EXPECT_FALSE(fresh.isRewardDone(false));
    const std::string noPlayer = checkReport("mPlayer");
    logs().expectLog(noPlayer);
    EXPECT_EQ(fresh.getPlayer().points, 0u);
    EXPECT_EQ(logs().count(noPlayer), 1u);
}

TEST_F(ChampionsTest, TheSavedStateKeepsTheSeenStartAcrossEveryClear) {
    ASSERT_TRUE(load(championsEvent(3600, 3, 3)));
    EXPECT_FALSE(logic().isStartTimestampSeen()) << "before the first popup";
    EXPECT_EQ(logic().getCurPlace(), 3);
    EXPECT_EQ(logic().getCurState(), 1);
    EXPECT_EQ(logic().getPrevPlace(), 999);
    logic().saveStartTimestampSeen();
    EXPECT_TRUE(logic().isStartTimestampSeen());
    logic().saveStateAsPrev();
    EXPECT_EQ(logic().getPrevPlace(), 3);

    ASSERT_TRUE(load(championsEvent(-1, 3, 2)));
    EXPECT_EQ(logic().getCurState(), 2) << "ended";
    EXPECT_EQ(logic().getPrevPlace(), 3) << "the same event keeps its values";

    champions_proto::ChampionsTournamentEvent next = championsEvent(3600, 3, 4);
    const int64_t seenStart = logic().getStartTimestamp();
    next.set_start_timestamp(next.start_timestamp() + 1);
    ASSERT_TRUE(load(next));
    EXPECT_EQ(logic().getPrevPlace(), 999) << "a new event clears";
    EXPECT_EQ(logic().getCurPlace(), 4);
    EXPECT_FALSE(logic().isStartTimestampSeen());
    EXPECT_EQ(logic().getSavedData("prev_start_timestamp").getInt64(0), seenStart) << "kept";

    next.set_start_timestamp(0);
    ASSERT_TRUE(load(next));
    EXPECT_EQ(logic().getCurPlace(), 0) << "no event: cleared";
    EXPECT_EQ(logic().getSavedData("prev_start_timestamp").getInt64(0), seenStart) << "kept";
}

TEST_F(ChampionsTest, TheBannerArrivesThroughTheImageLoader) {
    image_loader_test::ScriptedStream stream;
    image_loader_test::ScriptedStream::self() = &stream;
    image_loader::testing::setStreamStarter(&image_loader_test::ScriptedStream::start);
    image_loader::init();
    champions_proto::ChampionsTournamentEvent message = championsEvent(3600);
    message.mutable_content()->mutable_banner_url()->set_url("https://cdn.test/champions_banner.png");
    ASSERT_TRUE(load(message));
    EXPECT_FALSE(logic().isActive(true));
    ASSERT_GE(frames.pumpUntilReal([&] {
        while (!stream.running.empty()) {
            const std::string url = stream.running.front().url;
            stream.finish(url, true, image_loader_test::pngBytes(8, 8, 120));
        }
        return logic().getBannerMaterial() != nullptr;
    }),
              0);
    EXPECT_TRUE(logic().isActive(true));
    EXPECT_FALSE(logic().getBanner().empty());
    image_loader::shutdown();
    image_loader::testing::setStreamStarter(nullptr);
    image_loader_test::ScriptedStream::self() = nullptr;
}

} // namespace champions_logic
} // namespace tournament_test
