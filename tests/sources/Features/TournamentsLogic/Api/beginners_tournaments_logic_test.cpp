// The beginners' tournament loaded from owner states on the virtual clock:
// the number and list rules of a load, the stage timer, the recount of own
// points against the neighbour above, the prize ranges of config 12, the
// common, premium and bonus collections, the pass through the store and the
// saved UI state.
#include "sources/Features/TournamentsLogic/Api/BeginnersTournamentsLogic.h"

#include "TolmarEngine/native/common/game_center.h"
#include "TolmarEngine/native/common/purchase.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/platform.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/CommonApi/Units/power_calc.h"
#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/tournament_state.h"
#include "tests/support/game/wrapper_harness.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tournament_test {
namespace beginners_logic {

using test_support::checkReport;
using test_support::logs;
using Logic = BeginnersTournamentsLogic;

constexpr int64_t kNow = 1700000000;
constexpr uint32_t kDay = 86400;

// `count` units of the kinds the fixtures' stats know, levels 1 to 60.
proto_vantor::Units unitsOf(uint32_t count) {
    constexpr proto_vantor::UnitType kKinds[] = {proto_vantor::T_34, proto_vantor::KV_1,
                                                 proto_vantor::PANZER_IV};
    proto_vantor::Units units;
    units.set_unit_slots(count + 10);
    for (uint32_t i = 0; i < count; ++i) {
        proto_vantor::Unit* unit = units.add_units();
        unit->set_unit_id(i + 1);
        unit->mutable_unit_info()->set_unit_type(kKinds[i % std::size(kKinds)]);
        unit->mutable_unit_info()->set_unit_tier(proto_vantor::COMMON_UNIT);
        unit->mutable_unit_info()->set_level(1 + (i * 13) % 60);
    }
    return units;
}

class BeginnersTest : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        Logic::registerFeature();
        ASSERT_NO_FATAL_FAILURE(game_test::installBundleConfig(Logic::kConfig, "beginner_tournament"));
        ASSERT_NO_FATAL_FAILURE(game_test::installBundleConfig(Logic::kBonusConfig, "beginner_tournament_bonus"));
        GSProtocol::testing::setServerTime(kNow);
        ASSERT_NO_FATAL_FAILURE(beginSession());
        proto_vantor::OwnerEnterResponse owner;
        owner.mutable_profile()->mutable_player_info()->set_account_id("own");
        ASSERT_NO_FATAL_FAILURE(enterOwner(owner));
        GSProtocol::testing::setServerTime(kNow);
        game_test::takePendingBatch();
        for (game_event::Id id :
             {game_event::Id::BeginnersTournamentChanged, game_event::Id::BeginnersTournamentRatingLoaded,
              game_event::Id::BeginnersBonusPrizeCollected})
            mListener.regEvent(event::number(id), [this, id](void*) { mHeard.push_back(event::number(id)); });
    }
    void TearDown() override {
        Logic::setSecondCampaignMissionReader(nullptr);
        ContextTest::TearDown();
        Logic::registerFeature(false);
    }
    static Logic& logic() { return *Logic::get(); }
    void advance(int64_t seconds) {
        GSProtocol::testing::setServerTime(GSProtocol::getServerTimeCurrent() + seconds);
        for (int i = 0; i < 130; ++i)
            frame();
    }
    static std::vector<uint32_t> places() {
        std::vector<uint32_t> result;
        for (const auto& player : logic().getPlayers())
            result.push_back(player->place);
        return result;
    }

    event::SmartListener mListener;
    std::vector<unsigned short> mHeard;
};

TEST_F(BeginnersTest, ANumberAboveFourIsInvalidAndEveryOtherIsKept) {
    const std::string invalid = checkReport("!\"Invalid \" \"TournamentNumber\" \" enum value!!!\"");
    logs().expectLog(invalid);
    for (uint32_t number : {0u, 1u, 4u, 5u, 9u}) {
        SCOPED_TRACE(number);
        logs().clear();
        beginner::Tournament message = beginnersTournament(beginner::IN_PROGRESS);
        message.set_number(static_cast<beginner::TournamentNumber>(number));
        ASSERT_TRUE(load(message));
        EXPECT_EQ(logic().getNumber(), number > 4 ? 5u : number);
        EXPECT_EQ(logs().count(invalid), number > 4 ? 1u : 0u);
        EXPECT_EQ(logs().count("value '" + std::to_string(number) + "'"), number > 4 ? 1u : 0u);
        EXPECT_EQ(logic().isActive(false), number >= 1 && number <= 4);
        EXPECT_EQ(Logic::getPassItem(number).empty(), number == 0 || number > 4);
    }
}

TEST_F(BeginnersTest, SixtyListedKeepTheFirstFiftySortedByPlaceAndKnowTheOwnAccount) {
    beginner::Tournament message = beginnersTournament(beginner::IN_PROGRESS, 0, 3);
    // Places 60 down to 1: the first fifty in message order are 60..11.
    for (int i = 0; i < 60; ++i) {
        beginner::TournamentPlayer* player = message.add_players();
        fillMember(player, 59 - i, 10);
        if (i == 5)
            player->mutable_profile()->set_account_id("own");
    }
    fillMember(message.mutable_leader_player(), 0, 99999);
    ASSERT_TRUE(load(message));
    ASSERT_EQ(logic().getPlayers().size(), 50u);
    const std::vector<uint32_t> kept = places();
    EXPECT_EQ(kept.front(), 11u);
    EXPECT_EQ(kept.back(), 60u);
    EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end()));
    int mine = 0;
    for (const auto& player : logic().getPlayers())
        mine += player->isMe ? 1 : 0;
    EXPECT_EQ(mine, 1) << "place 55 has the own account";
    EXPECT_TRUE(logic().getPlayer().isMe);
    EXPECT_EQ(logic().getPlayer().place, 3u);
    EXPECT_EQ(logic().getCurLeader(), "player10") << "the leader_player is not a listed one";

    const std::string below = checkReport("!\"index\" \" less than \" \"0\"");
    const std::string above = checkReport("!\"index\" \" greater than \" \"(int)mPlayers.size()-1\"");
    logs().expectLog(below);
    logs().expectLog(above);
    EXPECT_EQ(logic().getPlayer(-1).place, 0u);
    EXPECT_EQ(logic().getPlayer(50).place, 0u);
    EXPECT_EQ(logs().count(below) + logs().count(above), 2u);
}

TEST_F(BeginnersTest, TheFinishTimerMovesToCollectionThenEndsTheTournament) {
    ASSERT_TRUE(load(beginnersTournament(beginner::IN_PROGRESS)));
    EXPECT_EQ(Logic::cfg_rewardsCollectionDuration(2), kDay) << "\"1d\"";
    advance(kDay + 1);
    EXPECT_EQ(logic().getStage(), Logic::kRewardsCollection);
    EXPECT_EQ(logic().getEndsAt(), GSProtocol::getServerTimeCurrent() - 1 + kDay + 0 * 1);
    EXPECT_TRUE(logic().isOutOfDate());
    EXPECT_EQ(mHeard, std::vector<unsigned short>{189});
    EXPECT_EQ(logs().count("Feature 'BeginnersTournamentsLogic' was marked as out of date!"), 1u);
    advance(kDay + 1);
    EXPECT_EQ(logic().getStage(), Logic::kNoTournament);
    EXPECT_EQ(mHeard, (std::vector<unsigned short>{189, 189}));
    advance(kDay + 1);
    EXPECT_EQ(mHeard.size(), 2u) << "no timer after the end";
}

TEST_F(BeginnersTest, OwnPointsOvertakingTheNeighbourAboveMarkTheFeatureOutOfDate) {
    // 10 points per passed mission (the bundle's "officers"); no units or base here.
    game_test::FakeCampaign::get()->setProgress(1, 3);
    const uint32_t own = 10u * campaign::api::CampaignFacts::get()->getCurrentMissionNumber();
    ASSERT_GT(own, 10u);
    struct Case {
        const char* name;
        uint32_t ownPlace;
        std::vector<uint32_t> listed; // places 1, 2, ...
        bool marks;
    };
    const Case cases[] = {
        {"first place never", 1, {1, 1, 1}, false},
        {"the one ranked just above, fewer", 3, {own + 9, own - 1, own + 9}, true},
        {"the one ranked just above, equal", 3, {1, own, 1}, false},
        {"the one ranked just above, more", 2, {own + 1}, false},
        {"place 0 takes the last listed", 0, {own + 9, own - 1}, true},
        {"beyond the list takes the last listed", 9, {own - 1, own + 9}, false},
        {"a neighbour with 0 points", 2, {0}, false},
        {"no listed players", 5, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        beginner::Tournament message = beginnersTournament(beginner::IN_PROGRESS, 0, c.ownPlace);
        for (size_t i = 0; i < c.listed.size(); ++i)
            fillMember(message.add_players(), static_cast<int>(i), c.listed[i]);
        ASSERT_TRUE(load(message));
        ASSERT_FALSE(logic().isOutOfDate());
        event::send<game_event::Id::SecondCampaignBattleWon>();
        EXPECT_EQ(logic().isOutOfDate(), c.marks);
        EXPECT_EQ(logic().getPlayer().points, own);
    }
}

TEST_F(BeginnersTest, TheRecountWaitsForTheTutorialAndTheRefreshSwitch) {
    game_test::FakeCampaign::get()->setProgress(1, 3);
    auto* tutorial = tutorial_logic::api::TutorialLogic::get();
    ASSERT_NE(tutorial, nullptr);
    const auto recounted = [&] {
        ASSERT_TRUE(load(beginnersTournament(beginner::IN_PROGRESS, 1, 2)));
        event::send<game_event::Id::CampaignMissionPassed>();
    };
    tutorial->setCompleted(false);
    tutorial->setGlobalStep(13);
    recounted();
    EXPECT_EQ(logic().getPlayer().points, 5u) << "step 13 of a running tutorial";
    tutorial->setGlobalStep(14);
    recounted();
    EXPECT_NE(logic().getPlayer().points, 5u);
    tutorial->setGlobalStep(2);
    tutorial->setCompleted(true);
    recounted();
    EXPECT_NE(logic().getPlayer().points, 5u);

    ASSERT_NO_FATAL_FAILURE(
        game_test::installConfigText(Logic::kConfig, "<key>regular_refresh_enabled</key><false/>"));
    recounted();
    EXPECT_EQ(logic().getPlayer().points, 5u) << "refresh off";
}

TEST_F(BeginnersTest, FiveHundredUnitsTimesTheirPointsSaturateInsteadOfWrapping) {
    ASSERT_NO_FATAL_FAILURE(game_test::installConfigPlist(65, "units_stats"));
    gameAPI::power_calc::init();
    PlayerProfile::getUnitsInventory().load(unitsOf(500), nullptr);
    uint64_t power = 0;
    for (const auto& unit : PlayerProfile::getUnitsInventory().getUnits())
        power += unit->getPower();
    ASSERT_GT(power * 2147483647ull, uint64_t{0xFFFFFFFFu}) << "the product passes 32 bits";
    for (const auto& [perUnit, expected] :
         {std::pair<uint64_t, uint64_t>{1, power}, {2147483647, 0xFFFFFFFFu}}) {
        SCOPED_TRACE(perUnit);
        ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(
            Logic::kConfig,
            "<key>officers</key><dict><key>points</key><dict><key>units_power</key><integer>" +
                std::to_string(perUnit) + "</integer></dict></dict>"));
        ASSERT_TRUE(load(beginnersTournament(beginner::IN_PROGRESS, 1, 2)));
        event::send<game_event::Id::UnitsChanged>();
        EXPECT_EQ(logic().getPlayer().points, expected);
    }
    gameAPI::power_calc::shutdown();
}

TEST_F(BeginnersTest, APlaceTakesTheFirstRangeHoldingItAndEachKindItsItem) {
    const auto gold = [](const gameAPI::Reward& reward) -> int64_t {
        return reward.isEmpty()
                   ? -1
                   : static_cast<int64_t>(reward.getResources().getAmount(gameAPI::resource::Type::Gold));
    };
    struct Case {
        int place;
        int64_t common, first, second;
    };
    // The officers' ranges 1-3, 4-10 and 11-50 (the last without premium
    // prizes); each range's second premium prize is unit tokens, no gold.
    for (const Case& c : {Case{1, 600, 600, 0}, Case{3, 600, 600, 0}, Case{4, 200, 200, 0},
                          Case{50, 20, -1, -1}, Case{60, -1, -1, -1}, Case{0, -1, -1, -1}}) {
        SCOPED_TRACE(c.place);
        EXPECT_EQ(gold(Logic::cfg_prize(c.place, 0, 2)), c.common);
        EXPECT_EQ(gold(Logic::cfg_prize(c.place, 1, 2)), c.first);
        EXPECT_EQ(gold(Logic::cfg_prize(c.place, 2, 2)), c.second);
    }
    EXPECT_TRUE(Logic::cfg_prize(1, 0, 5).isEmpty()) << "no dictionary for number 5";
    // Overlapping ranges, which no player meets: the first one holding the place wins.
    game_test::setConfigJson(Logic::kConfig, "officers", "prizes",
                             R"([{"place_since": 1, "place_to": 3, "common_rewards": [{"reward_type": "resource",
                                  "resource_info": {"resource_type": "gold", "count": 300}}]},
                                 {"place_since": 2, "place_to": 10, "common_rewards": [{"reward_type": "resource",
                                  "resource_info": {"resource_type": "gold", "count": 100}}]}])");
    EXPECT_EQ(gold(Logic::cfg_prize(2, 0, 2)), 300);
    EXPECT_EQ(gold(Logic::cfg_prize(4, 0, 2)), 100);
    // Each number's own source: missions, units power, base power, second campaign missions.
    for (const auto& [number, points] : {std::pair<uint32_t, uint32_t>{1, 10}, {2, 2}, {3, 1}, {4, 20}, {5, 0}})
        EXPECT_EQ(Logic::cfg_mainSourcePoints(number), points) << number;
    EXPECT_EQ(Logic::cfg_tournamentDuration(2), 3 * kDay);
    EXPECT_EQ(Logic::cfg_playersInChain(), 40u);

    // In collection, a taken common prize leaves the tournament active only
    // for a place that has one.
    for (const auto& [place, active] : {std::pair<uint32_t, bool>{4, true}, {60, false}}) {
        beginner::Tournament message = beginnersTournament(beginner::REWARDS_COLLECTION, 3, place);
        message.set_is_common_collected(true);
        ASSERT_TRUE(load(message));
        EXPECT_EQ(logic().isActive(true), active) << place;
        EXPECT_TRUE(logic().isActive(false));
    }
    ASSERT_TRUE(load(beginnersTournament(beginner::REWARDS_COLLECTION, 3, 60)));
    EXPECT_TRUE(logic().isActive(true)) << "the common prize not taken yet";
    advance(kDay + 1);
    EXPECT_FALSE(logic().isActive(true)) << "after the collection's end";
}

TEST_F(BeginnersTest, CollectingPaysEachPrizeOnceAndRecordsItsAction) {
    std::vector<int64_t> paid;
    gameAPI::Reward::setCollector([&](const gameAPI::Reward& reward) {
        paid.push_back(static_cast<int64_t>(reward.getResources().getAmount(gameAPI::resource::Type::Gold)));
    });
    beginner::Tournament message = beginnersTournament(beginner::REWARDS_COLLECTION, 3, 2);
    message.set_is_purchased(true);
    ASSERT_TRUE(load(message));
    logic().collectReward();
    EXPECT_EQ(paid, (std::vector<int64_t>{600, 600, 0})) << "the second premium prize is unit tokens";
    const proto_vantor::ApplyOwnerActionRequest batch = game_test::takePendingBatch();
    ASSERT_EQ(batch.actions_size(), 1) << "one action for all three prizes";
    EXPECT_EQ(batch.actions(0).uncategorized_actions().collect_beginner_tournament_prize().any_int(), 1);

    // Again: reported, nothing paid, yet the premium step runs (and reports).
    const std::string common = checkReport("!mCommonRewardCollected");
    const std::string premium = checkReport("!mPremiumRewardCollected");
    logs().expectLog(common);
    logs().expectLog(premium);
    logic().collectReward();
    EXPECT_EQ(logs().count(common), 1u);
    EXPECT_EQ(logs().count(premium), 1u);
    EXPECT_EQ(paid.size(), 3u);
    EXPECT_EQ(game_test::takePendingBatch().actions_size(), 0);

    ASSERT_TRUE(load(beginnersTournament(beginner::REWARDS_COLLECTION, 3, 2)));
    const std::string notCommon = checkReport("mCommonRewardCollected");
    logs().expectLog(notCommon);
    logic().collectPremiumReward(true);
    EXPECT_EQ(logs().count(notCommon), 1u);
    EXPECT_FALSE(logic().isPremiumRewardCollected());
    gameAPI::Reward::setCollector(nullptr);
}

TEST_F(BeginnersTest, ABonusPrizeNeedsItsPointsAndIsSentAtOnce) {
    std::vector<int64_t> paid;
    gameAPI::Reward::setCollector([&](const gameAPI::Reward& reward) {
        paid.push_back(static_cast<int64_t>(reward.getResources().getAmount(gameAPI::resource::Type::Gold)));
    });
    // The officers' five bonus prizes need 100, 300, 1000, 3000 and 10000 points.
    beginner::Tournament message = beginnersTournament(beginner::IN_PROGRESS, 3, 2);
    message.mutable_player()->set_points(320);
    message.set_bonus_prize_collected(1);
    ASSERT_TRUE(load(message));
    EXPECT_EQ(Logic::cfg_bonusPrizesCount(2), 5u);
    ASSERT_TRUE(logic().canCollectBonusPrize());
    const size_t before = gameAPI::protocol::testing::applyRequestsInFlight().size();
    logic().collectBonusPrize();
    EXPECT_EQ(paid, std::vector<int64_t>{80}) << "the second prize, gold and money in one reward";
    EXPECT_EQ(logic().getCurrentBonusPrizeNum(), 2u);
    EXPECT_EQ(mHeard, std::vector<unsigned short>{191});
    EXPECT_EQ(gameAPI::protocol::testing::applyRequestsInFlight().size(), before + 1) << "flushed at once";

    const std::string shortOfPoints =
        checkReport("getCurrentBonusPoints() >= cfg_bonusPointsForPrize(mNumber, mCurrentBonusPrizeNum)");
    logs().expectLog(shortOfPoints);
    logic().collectBonusPrize();
    EXPECT_EQ(logs().count(shortOfPoints), 1u);
    message.set_bonus_prize_collected(5);
    ASSERT_TRUE(load(message));
    const std::string allTaken = checkReport("mCurrentBonusPrizeNum < cfg_bonusPrizesCount(mNumber)");
    logs().expectLog(allTaken);
    logic().collectBonusPrize();
    EXPECT_EQ(logs().count(allTaken), 1u);
    EXPECT_EQ(paid.size(), 1u);
    EXPECT_EQ(mHeard.size(), 1u);
    gameAPI::Reward::setCollector(nullptr);
}

std::vector<std::string>& storeCalls() {
    static std::vector<std::string> calls;
    return calls;
}
bool recordStoreCall(const char* productId, const char*, platform::PurchaseCallback) {
    storeCalls().emplace_back(productId);
    return true;
}

void finishStore(const char* item, bool bought) {
    purchase::Response answer;
    answer.kind = bought ? purchase::Response::KindBought : purchase::Response::KindFailed;
    answer.itemName = item;
    answer.productId = answer.itemName;
    event::send<event::Id::PurchaseFinished>(&answer);
}

TEST_F(BeginnersTest, ThePassIsBoughtOnceThroughTheStoreAndAnEmptyItemIsNeverSold) {
    storeCalls().clear();
    game_test::configDict(2, "items.kru_newbie_tournament_2").addString("def_price", "$4.99");
    game_test::sendConfigsApplied({2});
    platform::install::getNetworkStatus([] { return 1; });
    platform::install::startPurchase(recordStoreCall);
    game_center::loggedInStatusChanged(true, false);
    // Number 5 has no pass item: refused, and no purchase ever starts.
    beginner::Tournament invalid = beginnersTournament(beginner::REWARDS_COLLECTION);
    invalid.set_number(static_cast<beginner::TournamentNumber>(7));
    logs().expectLog(checkReport("!\"Invalid \" \"TournamentNumber\" \" enum value!!!\""));
    ASSERT_TRUE(load(invalid));
    EXPECT_EQ(logic().checkPassPurchase(), gameAPI::Purchasable::Error);
    gameAPI::PurchaseInfo empty;
    EXPECT_FALSE(logic().getPurchaseInfo(String(""), empty));
    EXPECT_FALSE(logic().onPurchaseFinished(true, String("")));
    logic().buyPass([](bool) { ADD_FAILURE() << "nothing was bought"; });
    EXPECT_FALSE(logic().isPassPurchasePending());
    EXPECT_FALSE(logic().isPurchasing());
    beginner::Tournament bought = beginnersTournament(beginner::REWARDS_COLLECTION);
    bought.set_is_purchased(true);
    ASSERT_TRUE(load(bought));
    EXPECT_EQ(logic().checkPassPurchase(), gameAPI::Purchasable::Error) << "bought";
    ASSERT_TRUE(load(beginnersTournament(beginner::REWARDS_COLLECTION)));
    EXPECT_EQ(logic().checkPassPurchase(), gameAPI::Purchasable::NoErrors);
    gameAPI::PurchaseInfo info;
    EXPECT_TRUE(logic().getPurchaseInfo(String("kru_newbie_tournament_2"), info));
    EXPECT_EQ(info.kind, 9);
    EXPECT_FALSE(logic().getPurchaseInfo(String("kru_newbie_tournament_1"), info));

    std::vector<std::string> results;
    const auto record = [&](const char* name) {
        return [&results, name](bool success) {
            results.push_back(std::string(name) + (success ? " ok" : " failed"));
        };
    };
    logic().buyPass(record("first"));
    EXPECT_TRUE(logic().isPassPurchasePending());
    const std::string busy = checkReport("!\"Fail to \" \"!isPurchasing()\"\" !!!\"");
    logs().expectLog(busy);
    logic().buyPass(record("second"));
    EXPECT_EQ(logs().count(busy), 1u);
    EXPECT_EQ(storeCalls(), std::vector<std::string>{"kru_newbie_tournament_2"});
    finishStore("kru_newbie_tournament_2", true);
    EXPECT_EQ(results, std::vector<std::string>{"first ok"});
    EXPECT_TRUE(logic().isPassPurchased());
    EXPECT_FALSE(logic().isPassPurchasePending());

    // The store, still busy with its own entry, refuses the next purchase:
    // the callback hears the failure once.
    ASSERT_TRUE(load(beginnersTournament(beginner::REWARDS_COLLECTION)));
    logs().expectLog(checkReport("!\"Can not purchase item!\""));
    logic().buyPass(record("third"));
    EXPECT_EQ(results, (std::vector<std::string>{"first ok", "third failed"}));
    EXPECT_FALSE(logic().isPassPurchased());
    EXPECT_FALSE(logic().isPassPurchasePending());

    // A finish with nothing pending (a restored purchase) still counts.
    ASSERT_TRUE(load(beginnersTournament(beginner::REWARDS_COLLECTION)));
    EXPECT_TRUE(logic().onPurchaseFinished(true, String("kru_newbie_tournament_2")));
    EXPECT_TRUE(logic().isPassPurchased());
    EXPECT_EQ(results.size(), 2u) << "no callback left";

    game_center::loggedInStatusChanged(false, false);
    platform::install::startPurchase(nullptr);
    platform::install::getNetworkStatus(nullptr);
}

TEST_F(BeginnersTest, TheSavedUiStateFollowsTheChainAndTheSeenNumber) {
    EXPECT_EQ(logic().getPrevPlace(), 999);
    EXPECT_TRUE(logic().isTournamentNumberSeen()) << "nothing loaded";
    ASSERT_TRUE(load(beginnersTournament(beginner::IN_PROGRESS, 3, 3)));
    EXPECT_EQ(logic().getCurPlace(), 3);
    EXPECT_EQ(logic().getCurState(), 1);
    EXPECT_EQ(logic().getCurLeader(), "player0");
    EXPECT_EQ(logic().getPrevPlace(), 999) << "never saved";
    EXPECT_FALSE(logic().isTournamentNumberSeen()) << "TOURNAMENT_NUMBER -1";
    logic().saveTournamentNumber();
    EXPECT_TRUE(logic().isTournamentNumberSeen());
    logic().saveStateAsPrev();
    EXPECT_EQ(logic().getPrevPlace(), 3);
    EXPECT_EQ(logic().getPrevLeader(), "player0");

    // A list arriving after an empty one saves the state again; a new chain
    // first clears everything saved.
    ASSERT_TRUE(load(beginnersTournament(beginner::IN_PROGRESS, 0, 3)));
    beginner::Tournament next = beginnersTournament(beginner::IN_PROGRESS, 3, 7);
    next.set_chain_starts_at(next.chain_starts_at() + 1);
    ASSERT_TRUE(load(next));
    EXPECT_EQ(logic().getCurPlace(), 7);
    EXPECT_EQ(logic().getPrevPlace(), 999);
    EXPECT_EQ(logic().getPrevLeader(), "");
    EXPECT_FALSE(logic().isTournamentNumberSeen()) << "the saved number went with the chain";

    ASSERT_TRUE(load(beginnersTournament(beginner::NO_TOURNAMENT, 0, 3)));
    ASSERT_TRUE(load(beginnersTournament(beginner::NO_TOURNAMENT, 3, 3)));
    EXPECT_EQ(logic().getCurPlace(), 0) << "no tournament: all cleared";
}

} // namespace beginners_logic
} // namespace tournament_test
