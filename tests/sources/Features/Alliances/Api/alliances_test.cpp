// The alliances feature in an entered context over a small "alliance"
// config: the create and join rules, joining and leaving with their actions
// and events, the member lists a get_alliance_info answer fills, and the
// leader's actions on members and settings.
#include "sources/Features/Alliances/Api/Alliances.h"

#include "sources/Context/Protocol/Proto/alliance.pb.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/support/base/check_text.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/event_sink.h"
#include "tests/support/game/owner_fixture.h"
#include "tests/support/game/wrapper_harness.h"

#include <google/protobuf/text_format.h>

namespace {

using alliances::api::Alliance;
using alliances::api::AlliancePlayer;
using alliances::api::Alliances;
using Create = Alliances::CreateErrorType;
using Join = Alliances::JoinErrorType;
using Action = Alliances::MemberAction;
using Event = game_event::Id;

constexpr int64_t kNow = 1'700'000'000;
constexpr const char* kInfoPath = "/proto_gs_api/owner/get_alliance_info";
constexpr const char* kCreatePath = "/proto_gs_api/alliances/create_alliance";

std::string allianceText(const std::string& id, int joinType = 1, uint64_t warPoints = 300) {
    return "internal_alliance_id: \"" + id + "\" title: \"Iron\" join_type: " + std::to_string(joinType) +
           " war_points: " + std::to_string(warPoints) + " instance_type: \"2\"";
}

// A member profile of `rank` (protocol number) who joined at `joinedAt`.
std::string memberText(const std::string& account, int rank, uint32_t joinedAt, uint32_t warPoints = 0) {
    return "members { account_id: \"" + account + "\" alliance_info { account_id: \"" + account +
           "\" member_type: " + std::to_string(rank) + " joined_at: " + std::to_string(joinedAt) +
           " war_points: " + std::to_string(warPoints) + " } }";
}

template <class Message> Message parsed(const std::string& text) {
    Message message;
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &message)) << text;
    return message;
}

std::shared_ptr<Alliance> allianceOf(const std::string& text) {
    auto alliance = std::make_shared<Alliance>();
    alliance->load(parsed<proto_vantor::alliance::Alliance>(text));
    return alliance;
}

class AlliancesFeature : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        Alliances::registerFeature();
        installAlliance("<key>creation_gold_count</key><integer>100</integer>"
                        "<key>rejoin_cooldown</key><string>1d</string>");
        ASSERT_NO_FATAL_FAILURE(beginSession());
        GSProtocol::testing::setServerTime(kNow);
    }
    void TearDown() override {
        ContextTest::TearDown();
        Alliances::registerFeature(false);
    }
    static void installAlliance(const std::string& body) { game_test::installConfigText(6, body); }

    static proto_vantor::OwnerEnterResponse ownerState(uint64_t gold, const std::string& membership) {
        return parsed<proto_vantor::OwnerEnterResponse>(
            "profile { player_info { account_id: \"me\" name: \"Me\" } resources { resource_type: GOLD "
            "amount: " +
            std::to_string(gold) + " } } " + membership);
    }
    // Enters with `gold` and, when given, the membership text; after the
    // first enter a full one, as a stale feature without partial updates
    // asks.
    void enter(uint64_t gold, const std::string& membership = "") {
        if (!mEntered) {
            enterOwner(ownerState(gold, membership));
            mEntered = true;
        } else {
            const GSProtocol::RequestHandle request = postFullEnter();
            ASSERT_NE(request, GS_HANDLE_INVALID);
            ASSERT_NO_FATAL_FAILURE(finishFullEnter(request, ownerState(gold, membership)));
        }
        GSProtocol::testing::setServerTime(kNow);
        game_test::takePendingBatch();
    }
    GSProtocol::RequestHandle postFullEnter() {
        feature()._markAsOutOfDate();
        mOutcomes.clear();
        EXPECT_TRUE(gameAPI::context::request(gameAPI::context::Mode::Owner, recorder(mOutcomes)));
        return started(game_test::kEnterPath);
    }
    void finishFullEnter(GSProtocol::RequestHandle request,
                         const proto_vantor::OwnerEnterResponse& response) {
        answer(request, response);
        for (int i = 0; i < 10 && mOutcomes.empty(); ++i)
            frame();
        ASSERT_EQ(mOutcomes.size(), 1u);
        ASSERT_EQ(mOutcomes[0].result, gameAPI::context::Result::OK);
        ASSERT_TRUE(gameAPI::context::switchToRequestedMode());
    }
    // The own alliance "own" with the player at `rank` (protocol number).
    void enterAs(int rank) {
        enter(1000, "player_alliance_info { account_id: \"me\" member_type: " + std::to_string(rank) +
                        " joined_at: 10 alliance { " + allianceText("own") + " } }");
    }
    // Answers the running member request of `id`: a vice leader and two
    // members, with the player at `ownRank` (protocol number) or without
    // the player, and a leader unless the player leads.
    void answerMembers(const std::string& id, int ownRank = 0) {
        const GSProtocol::RequestHandle request = started(kInfoPath);
        ASSERT_NE(request, GS_HANDLE_INVALID);
        std::string members =
            memberText("m1", 3, 50, 500) + memberText("v1", 2, 40) + memberText("m0", 3, 20);
        if (ownRank != 1)
            members += memberText("l1", 1, 90);
        if (ownRank != 0)
            members += memberText("me", ownRank, 10);
        answer(request, parsed<proto_vantor::GetAllianceInfoResponse>("alliance { " + allianceText(id) +
                                                                      " } " + members));
        frame();
    }
    std::vector<std::string> ranks(const char* id) {
        std::vector<std::string> out;
        for (const gameAPI::AlienProfile& member : feature().getAllianceMembers(id))
            out.push_back(std::string(member.getAccountId().data()) + ":" +
                          std::to_string(member.getAllianceMember().getMemberType()));
        return out;
    }
    static Alliances& feature() { return *Alliances::get(); }

    bool mEntered = false;
    std::vector<game_test::Outcome> mOutcomes;
};

TEST_F(AlliancesFeature, CreateAndJoinFollowTheirRulesInOrder) {
    struct Case {
        const char* name;
        const char* config;
        uint64_t gold;
        bool inAlliance;
        int64_t joinedAgo; // seconds before now; -1 never joined
        int joinType;      // protocol number of the alliance to join
        int64_t extraPower;
        Create create;
        Join join;
    };
    const char* kDay = "<key>creation_gold_count</key><integer>100</integer>"
                       "<key>rejoin_cooldown</key><string>1d</string>";
    const Case cases[] = {
        {"member with a cooldown", kDay, 1000, true, 60, 1, 0, Create::HasAlliance, Join::HasAlliance},
        {"little gold, cooldown", kDay, 50, false, 60, 1, 0, Create::NotEnoughGold, Join::Cooldown},
        {"free creation", "<key>creation_gold_count</key><integer>0</integer>", 1000, false, -1, 1, 0,
         Create::NotEnoughGold, Join::None},
        {"power one above", kDay, 1000, false, -1, 1, 1, Create::None, Join::MinPower},
        {"cooldown's last second", kDay, 1000, false, 86399, 1, 0, Create::Cooldown, Join::Cooldown},
        {"cooldown over", kDay, 1000, false, 86400, 1, 0, Create::None, Join::None},
        {"no cooldown key", "<key>creation_gold_count</key><integer>100</integer>", 1000, false, 0, 1, 0,
         Create::None, Join::None},
        {"closed", kDay, 1000, false, -1, 2, 0, Create::None, Join::Closed},
        {"by request", kDay, 1000, false, -1, 3, 0, Create::None, Join::Closed},
        {"stopped", kDay, 1000, false, -1, 4, 0, Create::None, Join::Closed},
        {"unset", kDay, 1000, false, -1, 0, 0, Create::None, Join::Closed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        installAlliance(c.config);
        std::string membership;
        if (c.joinedAgo >= 0)
            membership = "player_alliance_info { joined_at: " + std::to_string(kNow - c.joinedAgo) +
                         (c.inAlliance ? " member_type: 3 alliance { " + allianceText("own") + " }" : "") +
                         " }";
        ASSERT_NO_FATAL_FAILURE(enter(c.gold, membership));
        const uint64_t power = PlayerProfile::get().getPower();
        auto target = allianceOf(allianceText("x", c.joinType) + " required_power_for_join: " +
                                 std::to_string(power + static_cast<uint64_t>(c.extraPower)));
        EXPECT_EQ(feature().canCreateAlliance(), c.create);
        EXPECT_EQ(feature().canJoinAlliance(target), c.join);
    }
}

TEST_F(AlliancesFeature, CreatingSpendsTheGoldOnlyForAnAllianceAndLeavesThePlayerItsOnlyMember) {
    ASSERT_NO_FATAL_FAILURE(enter(1000));
    // A list held for the new id before is replaced by the player alone.
    feature().requestAllianceMembers("n", nullptr, false);
    ASSERT_NO_FATAL_FAILURE(answerMembers("n"));
    std::vector<std::pair<bool, Create>> results;
    const auto record = [&](bool ok, Create error) { results.emplace_back(ok, error); };

    feature().createAlliance("Taken", record);
    GSProtocol::RequestHandle request = started(kCreatePath);
    ASSERT_NE(request, GS_HANDLE_INVALID);
    EXPECT_EQ(messageOf(request), parsed<proto_vantor::alliance::CreateAllianceRequest>(
                                      "title: \"Taken\" join_type: JOIN_OPEN")
                                      .SerializeAsString());
    answer(request, proto_vantor::alliance::CreateAllianceResponse());
    frame();
    EXPECT_EQ(results, (std::vector<std::pair<bool, Create>>{{false, Create::NameNotUnique}}));
    EXPECT_EQ(PlayerProfile::get().getResourceAmount(gameAPI::resource::Type::Gold), 1000u);

    feature().createAlliance("Iron", record);
    request = started(kCreatePath);
    ASSERT_NE(request, GS_HANDLE_INVALID);
    answer(request, parsed<proto_vantor::alliance::CreateAllianceResponse>("alliance { " + allianceText("n") + " }"));
    frame();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1], std::make_pair(true, Create::None));
    EXPECT_EQ(feature().getPlayer()->getMemberType(), AlliancePlayer::Leader);
    EXPECT_EQ(feature().getJoinedAt(), uint64_t(kNow));
    EXPECT_EQ(PlayerProfile::get().getResourceAmount(gameAPI::resource::Type::Gold), 900u);
    EXPECT_EQ(ranks("n"), std::vector<std::string>{"me:0"});
    EXPECT_TRUE(game_test::takeActionTexts().empty()) << "the price is the server's own";

    // Refused: reported, nothing sent, no callback.
    test_support::logs().expectLog(
        test_support::checkReport("!\"Fail to \" \"canCreateAlliance() == CreateErrorType::None\"\" !!!\""));
    feature().createAlliance("Again", record);
    EXPECT_EQ(started(kCreatePath), GS_HANDLE_INVALID);
    EXPECT_EQ(results.size(), 2u);
}

TEST_F(AlliancesFeature, ABestFittingAnswerWithoutAllianceLeavesThePlayerWithoutOne) {
    ASSERT_NO_FATAL_FAILURE(enterAs(3));
    std::vector<bool> results;
    feature().joinBestFittingAlliance([&](bool joined) { results.push_back(joined); });
    EXPECT_FALSE(feature().hasAlliance()) << "from the request on";
    GSProtocol::RequestHandle request = started("/proto_gs_api/alliances/get_best_fitting_alliance");
    ASSERT_NE(request, GS_HANDLE_INVALID);
    answer(request, proto_vantor::alliance::GetBestFittingAllianceResponse());
    frame();
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(feature().hasAlliance());

    feature().joinBestFittingAlliance([&](bool joined) { results.push_back(joined); });
    request = started("/proto_gs_api/alliances/get_best_fitting_alliance");
    ASSERT_NE(request, GS_HANDLE_INVALID);
    answer(request,
           parsed<proto_vantor::alliance::GetBestFittingAllianceResponse>("alliance { " + allianceText("b") + " }"));
    frame();
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_EQ(feature().getPlayer()->getMemberType(), AlliancePlayer::Member);
    EXPECT_TRUE(game_test::takeActionTexts().empty());
}

TEST_F(AlliancesFeature, JoiningAndLeavingRecordTheirActionsAndKeepTheJoinTime) {
    ASSERT_NO_FATAL_FAILURE(enter(1000));
    game_test::EventSink events({Event::AllianceMembersChanged, Event::AllianceLeft});
    // A fetched list takes the player in rank order.
    feature().requestAllianceMembers("x", nullptr, false);
    ASSERT_NO_FATAL_FAILURE(answerMembers("x"));
    feature().joinAlliance(allianceOf(allianceText("x")));
    EXPECT_TRUE(feature().hasAlliance());
    EXPECT_EQ(feature().getJoinedAt(), uint64_t(kNow));
    EXPECT_EQ(ranks("x"), (std::vector<std::string>{"l1:0", "v1:1", "m0:2", "m1:2", "me:2"}));
    EXPECT_EQ(events.count(Event::AllianceMembersChanged), 1u);

    EXPECT_TRUE(feature().leaveAlliance());
    EXPECT_FALSE(feature().hasAlliance());
    EXPECT_EQ(ranks("x"), (std::vector<std::string>{"l1:0", "v1:1", "m0:2", "m1:2"}));
    EXPECT_EQ(events.count(Event::AllianceLeft), 1u);
    EXPECT_EQ(feature().getJoinedAt(), uint64_t(kNow)) << "leaving keeps the join time";
    EXPECT_EQ(game_test::takeActionTexts(), (std::vector<std::string>{"28.5 internal_alliance_id: \"x\"",
                                                                      "28.2 internal_alliance_id: \"x\""}));
    EXPECT_FALSE(feature().leaveAlliance());

    // Without a fetched list nothing is cached for the alliance.
    GSProtocol::testing::setServerTime(kNow + 86400);
    feature().joinAlliance(allianceOf(allianceText("y")));
    EXPECT_TRUE(feature().getAllianceMembers("y").empty());
}

TEST_F(AlliancesFeature, MemberAndLeaderOperationsFollowTheRanks) {
    struct Case {
        const char* name;
        int ownRank; // protocol number
        const char* target;
        std::vector<Action> actions;
    };
    const Case cases[] = {
        {"leader on a vice leader", 1, "v1", {Action::Profile, Action::AppointLeader, Action::Dismiss}},
        {"leader on a member", 1, "m1", {Action::Profile, Action::Dismiss}},
        {"leader on himself", 1, "me", {Action::Profile}},
        {"vice leader on the leader", 2, "l1", {Action::Profile}},
        {"vice leader on a member: the leader alone dismisses", 2, "m1", {Action::Profile}},
        {"member on a member", 3, "m1", {Action::Profile}},
        {"leader on a stranger", 1, "zz", {Action::Profile}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(enterAs(c.ownRank));
        feature().requestAllianceMembers("own", nullptr, false);
        ASSERT_NO_FATAL_FAILURE(answerMembers("own", c.ownRank));
        EXPECT_EQ(feature().getMemberActions("own", c.target), c.actions);
        EXPECT_EQ(feature().getMemberActions("other", c.target), std::vector<Action>{Action::Profile});
    }

    ASSERT_NO_FATAL_FAILURE(enterAs(1));
    feature().requestAllianceMembers("own", nullptr, false);
    ASSERT_NO_FATAL_FAILURE(answerMembers("own", 1));
    game_test::EventSink events({Event::AllianceMembersChanged});
    // Wrong ranks change nothing.
    EXPECT_FALSE(feature().promoteMember("own", "v1"));
    EXPECT_FALSE(feature().demoteMember("own", "m1"));
    EXPECT_FALSE(feature().appointLeader("own", "m1"));
    EXPECT_FALSE(feature().dismissMember("own", "zz", 1));
    EXPECT_TRUE(game_test::takeActionTexts().empty());
    EXPECT_EQ(events.count(Event::AllianceMembersChanged), 0u);

    // 500 war points dismissed from 300 leave 0.
    EXPECT_TRUE(feature().dismissMember("own", "m1", 2));
    EXPECT_EQ(feature().getOwnAlliance()->getWarPoints(), 0u);
    EXPECT_TRUE(feature().promoteMember("own", "m0"));
    // The new leader leads alone: the old one's own entry follows.
    EXPECT_TRUE(feature().appointLeader("own", "v1"));
    EXPECT_EQ(feature().getPlayer()->getMemberType(), AlliancePlayer::ViceLeader);
    EXPECT_EQ(ranks("own"), (std::vector<std::string>{"v1:0", "me:1", "m0:1"}));
    EXPECT_EQ(events.count(Event::AllianceMembersChanged), 3u);
    EXPECT_EQ(game_test::takeActionTexts(),
              (std::vector<std::string>{
                  "28.3 internal_alliance_id: \"own\" kicked_member_id: \"m1\" kick_reason: 2",
                  "28.4 internal_alliance_id: \"own\" target_member_id: \"m0\" member_type: 2",
                  "28.6 internal_alliance_id: \"own\" target_member_id: \"v1\""}));
    EXPECT_FALSE(feature().dismissMember("own", "m0", 1)) << "no longer the leader";
}

TEST_F(AlliancesFeature, AdmissionRecordsOnlyWhatChangedWithOneSettingsEvent) {
    ASSERT_NO_FATAL_FAILURE(enterAs(1));
    game_test::EventSink events({Event::AllianceSettingsChanged});
    EXPECT_TRUE(feature().setAdmission(Alliance::Open, 0));
    EXPECT_EQ(events.count(Event::AllianceSettingsChanged), 0u);
    EXPECT_TRUE(feature().setAdmission(Alliance::Open, 5000));
    EXPECT_EQ(events.count(Event::AllianceSettingsChanged), 1u);
    EXPECT_EQ(game_test::takeActionTexts(),
              (std::vector<std::string>{
                  "28.1 action_type: 4 internal_alliance_id: \"own\" required_power_for_join: 5000"}));
    EXPECT_TRUE(feature().setAdmission(Alliance::ByRequest, 10));
    EXPECT_EQ(events.count(Event::AllianceSettingsChanged), 2u);
    const auto both = game_test::takeActionTexts();
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0], "28.1 action_type: 5 internal_alliance_id: \"own\" join_type: 3");
    EXPECT_TRUE(feature().setDescription("Hold"));
    EXPECT_TRUE(feature().setDescription("Hold"));
    EXPECT_EQ(game_test::takeActionTexts().size(), 1u);

    ASSERT_NO_FATAL_FAILURE(enterAs(2));
    EXPECT_FALSE(feature().setAdmission(Alliance::Closed, 1));
    EXPECT_FALSE(feature().setSocialLink("x"));
    EXPECT_TRUE(game_test::takeActionTexts().empty());
}

TEST_F(AlliancesFeature, TheMemberCacheCountsOnlyFetchedListsAndLateAnswersKeepTheNewAlliance) {
    ASSERT_NO_FATAL_FAILURE(enterAs(1));
    // A lookup inserts an empty list, which is not fetched: members still come.
    EXPECT_EQ(feature().getMemberActions("own", "m1"), std::vector<Action>{Action::Profile});
    int done = 0;
    EXPECT_NE(feature().requestAllianceMembers(
                  "own", [&] { ++done; }, false),
              0u);
    ASSERT_NO_FATAL_FAILURE(answerMembers("own"));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(feature().getAllianceMembersCount("own"), 4u);
    EXPECT_EQ(feature().requestAllianceMembers(
                  "own", [&] { ++done; }, false),
              0u);
    EXPECT_EQ(done, 2);

    // The player leaves and joins another alliance while the answer travels.
    feature().requestAllianceMembers("own", nullptr, true);
    const GSProtocol::RequestHandle late = started(kInfoPath);
    ASSERT_NE(late, GS_HANDLE_INVALID);
    ASSERT_TRUE(feature().leaveAlliance());
    GSProtocol::testing::setServerTime(kNow + 100);
    installAlliance("");
    feature().joinAlliance(allianceOf(allianceText("new", 1, 7)));
    answer(late,
           parsed<proto_vantor::GetAllianceInfoResponse>("alliance { " + allianceText("own", 1, 999) + " }"));
    frame();
    EXPECT_EQ(feature().getOwnAlliance()->getInternalId(), "new");
    EXPECT_EQ(feature().getOwnAlliance()->getWarPoints(), 7u);

    test_support::logs().expectLog("mAlliancesMembers.count(internalAllianceId) > 0");
    EXPECT_EQ(feature().getAllianceMembersCount("never"), 0u);
    EXPECT_TRUE(feature().getAllianceMembers("never").empty());
}

TEST_F(AlliancesFeature, AMemberAnswerPastTheLargestAllianceKeepsItsFirstMembersWithOneReport) {
    ASSERT_NO_FATAL_FAILURE(enterAs(1));
    feature().requestAllianceMembers("own", nullptr, true);
    const GSProtocol::RequestHandle request = started(kInfoPath);
    ASSERT_NE(request, GS_HANDLE_INVALID);
    const int max = static_cast<int>(Alliances::getMaxMemberCount());
    std::string members;
    for (int i = 0; i < max + 3; ++i)
        members += memberText("m" + std::to_string(i), 3, static_cast<uint32_t>(100 + i));
    const std::string report = test_support::checkReport("!\"response.members_size()\" \" greater than \" \"maxMembers\"");
    test_support::logs().expectLog(report);
    answer(request, parsed<proto_vantor::GetAllianceInfoResponse>(members));
    frame();
    EXPECT_EQ(test_support::logs().count(report), 1u);
    const std::vector<gameAPI::AlienProfile>& kept = feature().getAllianceMembers("own");
    ASSERT_EQ(kept.size(), static_cast<size_t>(max));
    EXPECT_EQ(std::string(kept.back().getAccountId().data()), "m" + std::to_string(max - 1)) << "the answer's first, earliest last";
}

TEST_F(AlliancesFeature, ARestartedSessionForgetsTheRequestsOfTheFeatureItReplaces) {
    ASSERT_NO_FATAL_FAILURE(enter(1000));
    bool called = false;
    EXPECT_NE(feature().requestAllianceMembers(
                  "x", [&] { called = true; }, false),
              0u);
    feature().createAlliance("Iron", [&](bool, Create) { called = true; });
    const GSProtocol::RequestHandle members = started(kInfoPath);
    ASSERT_NE(members, GS_HANDLE_INVALID);
    // As a restart does: a new session whose full enter makes a new feature.
    gameAPI::context::stop();
    gameAPI::context::start();
    answer(members, parsed<proto_vantor::GetAllianceInfoResponse>(memberText("m1", 3, 5)));
    frame();
    const GSProtocol::RequestHandle create = started(kCreatePath);
    if (create != GS_HANDLE_INVALID)
        answer(create, parsed<proto_vantor::alliance::CreateAllianceResponse>("alliance { " +
                                                                              allianceText("n") + " }"));
    frame();
    mEntered = false;
    ASSERT_NO_FATAL_FAILURE(enter(1000));
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_FALSE(called);
    EXPECT_FALSE(feature().hasAlliance());
    EXPECT_TRUE(feature().getAllianceMembers("x").empty());
    EXPECT_EQ(PlayerProfile::get().getResourceAmount(gameAPI::resource::Type::Gold), 1000u);
}

TEST_F(AlliancesFeature, TheLeaderFixtureFillsTheOwnAllianceAndItsMembersInRankOrder) {
    game_test::installBundleConfig(6, "alliance");
    enterOwner(game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("alliance_leader.textproto"));
    mEntered = true;
    GSProtocol::testing::setServerTime(1767225600);
    ASSERT_TRUE(feature().hasAlliance());
    EXPECT_TRUE(feature().isInAllianceWar());
    const auto own = feature().getOwnAlliance();
    EXPECT_EQ(own->getInstanceType(), 2);
    EXPECT_EQ(own->getMaxMemberCount(), 50);
    EXPECT_EQ(feature().getPlayer()->getMemberType(), AlliancePlayer::Leader);
    EXPECT_EQ(Alliances::getCreationPrice().getAmount(gameAPI::resource::Type::Gold), 10000u);
    EXPECT_EQ(Alliances::getJoinRewards().getResources().getAmount(gameAPI::resource::Type::Gold), 100u);

    feature().requestAllianceMembers("all-1", nullptr, false);
    const GSProtocol::RequestHandle request = started(kInfoPath);
    ASSERT_NE(request, GS_HANDLE_INVALID);
    answer(request,
           game_test::ownerFixture<proto_vantor::GetAllianceInfoResponse>("alliance_leader_members.textproto"));
    frame();
    EXPECT_EQ(ranks("all-1"), (std::vector<std::string>{"acc-7f3a9c:0", "acc-000002:1", "acc-000003:2",
                                                       "acc-000005:2", "acc-000004:2"}));
    EXPECT_EQ(own->getWarPoints(), 1250u) << "the own alliance refreshed";
    EXPECT_EQ(own->getTitle(), "Iron Wolves");
    EXPECT_EQ(feature().getMemberActions("all-1", "acc-000002"),
              (std::vector<Action>{Action::Profile, Action::AppointLeader, Action::Dismiss}));
}

// The profile computes the power for its own screens only; joining weighs
// the units' power though no screen asked for it yet.
TEST_F(AlliancesFeature, JoiningWeighsTheUnitsPowerBeforeAnyScreenComputedIt) {
    // The owner's units as the bundle rates them.
    for (const auto& [index, name] : {std::pair<unsigned, const char*>{56, "units"}, {65, "units_stats"}})
        game_test::installBundleConfig(index, name);
    enterOwner(game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("alliance_free.textproto"));
    mEntered = true;
    GSProtocol::testing::setServerTime(1767800000);
    EXPECT_EQ(feature().canJoinAlliance(allianceOf(allianceText("x") + " required_power_for_join: 1")),
              Join::None);
    const uint64_t power = PlayerProfile::get().getPower();
    ASSERT_GT(power, 0u);
    EXPECT_EQ(feature().canJoinAlliance(
                  allianceOf(allianceText("x") + " required_power_for_join: " + std::to_string(power + 1))),
              Join::MinPower);
}

TEST_F(AlliancesFeature, TheCooldownFixtureWaitsADayFromTheLastJoin) {
    game_test::installBundleConfig(6, "alliance");
    enterOwner(game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("no_alliance_cooldown.textproto"));
    mEntered = true;
    EXPECT_FALSE(feature().hasAlliance());
    EXPECT_EQ(feature().getKnownAlliancesCount(), 0u);
    for (const auto& [now, running] : {std::pair<int64_t, bool>{1767225600, true}, {1767308399, true},
                                       {1767308400, false}}) {
        GSProtocol::testing::setServerTime(now);
        EXPECT_EQ(feature().canJoinBestFittingAlliance() == Join::Cooldown, running) << now;
        EXPECT_EQ(feature().canCreateAlliance() == Create::Cooldown, running) << now;
    }
}

} // namespace
