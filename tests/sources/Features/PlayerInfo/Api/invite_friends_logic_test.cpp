// The invite-friends feature in an entered context over small
// "invited_players" configs: availability by switch and campaign progress,
// the kept friends and their rewards, the invite link through a scripted
// platform slot, and the inviter read from attribution data.
#include "sources/Features/PlayerInfo/Api/InviteFriendsLogic.h"

#include "TolmarEngine/native/platform.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/owner_fixture.h"
#include "tests/support/game/wrapper_harness.h"

#include <google/protobuf/text_format.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using player_info::api::InviteFriendsLogic;
using Callback = InviteFriendsLogic::LinkCallback;

constexpr const char* kInvalidCountry = "!\"Invalid \" \"gameAPI::Country\" \" enum value!!!\"";

// The platform slot: the parameters asked with, and the completion kept for
// the test to run, as the shell runs it later on the main queue.
struct ScriptedPlatform {
    static int generate(const char* params, platform::InviteLinkCallback onDone) {
        asked.push_back(params);
        completion = onDone;
        return accepts ? 1 : 0;
    }
    static void finish(bool success, const char* text) {
        ASSERT_NE(completion, nullptr);
        const platform::InviteLinkCallback done = completion;
        completion = nullptr;
        done(success ? 1 : 0, String(text));
    }
    static inline std::vector<std::string> asked;
    static inline platform::InviteLinkCallback completion = nullptr;
    static inline bool accepts = true;
};

class InviteFriends : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        InviteFriendsLogic::registerFeature();
        ScriptedPlatform::asked.clear();
        ScriptedPlatform::completion = nullptr;
        ScriptedPlatform::accepts = true;
        platform::install::generateInviteLink(&ScriptedPlatform::generate);
        game_test::installConfigPlist(InviteFriendsLogic::kConfig, "invited_players");
        ASSERT_NO_FATAL_FAILURE(beginSession());
    }
    void TearDown() override {
        platform::install::generateInviteLink(nullptr);
        ContextTest::TearDown();
        InviteFriendsLogic::registerFeature(false);
    }
    // Enters as "me" with `invited` (an invited_players text).
    void enter(const std::string& invited = "") {
        proto_vantor::OwnerEnterResponse response;
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
            "profile { player_info { account_id: \"me\" create_timestamp: 1764201600 } } " + invited,
            &response));
        ASSERT_NO_FATAL_FAILURE(enterOwner(response));
        game_test::takePendingBatch();
    }
    // Moves the campaign and tells of the won mission, as a battle would.
    static void winMission(uint32_t stageIndex, uint32_t mission) {
        game_test::FakeCampaign* campaign = game_test::FakeCampaign::get();
        campaign->setCurrentStageIndex(stageIndex);
        campaign->moveToMission(mission);
    }
    static InviteFriendsLogic& feature() { return *InviteFriendsLogic::get(); }
    // A callback the test keeps, writing what it hears into `into`.
    static std::shared_ptr<Callback> hearing(std::vector<std::string>& into) {
        return std::make_shared<Callback>([&into](String link) { into.push_back(link.data()); });
    }
    // The pending owner actions, as text.
    static std::string actions() { return game_test::takePendingBatch().ShortDebugString(); }
    void becomeAvailable() {
        winMission(1, 3);
        feature().refreshAvailability();
        ASSERT_TRUE(feature().isAvailable());
    }
};

TEST_F(InviteFriends, AvailabilityFollowsTheSwitchTheConditionAndTheCampaign) {
    const struct {
        const char* name;
        const char* body;
        bool reportsCountry;
    } closed[] = {
        {"switched off", "<key>invited_players_enabled</key><false/>", false},
        {"no condition", "<key>invited_players_enabled</key><true/>", false},
        {"stage 0",
         "<key>invited_players_enabled</key><true/><key>feature_unlock_condition</key><dict>"
         "<key>campaign_stage</key><integer>0</integer></dict>",
         true},
    };
    test_support::logs().expectLog(kInvalidCountry);
    ASSERT_NO_FATAL_FAILURE(enter());
    for (const auto& c : closed) {
        SCOPED_TRACE(c.name);
        game_test::installConfigText(InviteFriendsLogic::kConfig, c.body);
        const size_t reports = test_support::logs().count(kInvalidCountry);
        winMission(40, 9);
        feature().refreshAvailability();
        EXPECT_FALSE(feature().isAvailable());
        EXPECT_EQ(test_support::logs().count(kInvalidCountry) - reports, c.reportsCountry ? 1u : 0u);
    }

    // Stage 2 (index 1), mission 3.
    game_test::installConfigPlist(InviteFriendsLogic::kConfig, "invited_players");
    winMission(1, 2);
    feature().refreshAvailability();
    EXPECT_FALSE(feature().isAvailable());
    // Until the page asks again the old answer stands.
    winMission(1, 3);
    EXPECT_FALSE(feature().isAvailable());
    feature().refreshAvailability();
    EXPECT_TRUE(feature().isAvailable());
    game_test::installConfigText(InviteFriendsLogic::kConfig, "<key>invited_players_enabled</key><false/>");
    feature().refreshAvailability();
    EXPECT_TRUE(feature().isAvailable()) << "without a won mission nothing is recomputed";
}

TEST_F(InviteFriends, ThreeFriendsAreKeptAndEachRewardIsCollectedOnce) {
    // Four friends, the first one's reward collected.
    const proto_vantor::OwnerEnterResponse owner =
        game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("invited.textproto");
    ASSERT_EQ(owner.invited_players().invited_players_size(), 4);
    ASSERT_NO_FATAL_FAILURE(enter("invited_players { " + owner.invited_players().ShortDebugString() + " }"));
    EXPECT_EQ(feature().getInvitedFriendsCount(), 3u);
    EXPECT_STREQ(feature().getInvitedFriendProfile(2).getAccountId().data(), "friend-3");
    EXPECT_TRUE(feature().isRewardCollected(0));
    EXPECT_TRUE(feature().hasRewardToCollect());
    EXPECT_EQ(InviteFriendsLogic::getReward(2).getNumItems(), 1u);
    EXPECT_TRUE(InviteFriendsLogic::getReward(3).isEmpty());

    feature().collectReward(1);
    feature().collectReward(2);
    EXPECT_FALSE(feature().hasRewardToCollect());
    const std::string sent = actions();
    EXPECT_NE(
        sent.find("collect_reward_for_invited_player { player_id: \"me\" invited_player_id: \"friend-2\" }"),
        std::string::npos)
        << sent;
    EXPECT_NE(sent.find("invited_player_id: \"friend-3\""), std::string::npos) << sent;

    test_support::logs().expectLog("!\"Fail to \" \"canCollectReward(index)\"\" !!!\"");
    test_support::logs().expectLog("!\"Fail to \" \"index < mInvitedFriendsInfos.size()\"\" !!!\"");
    feature().collectReward(1);
    feature().collectReward(3);
    EXPECT_EQ(actions(), "");
    EXPECT_TRUE(feature().getInvitedFriendProfile(3).getAccountId().empty());
    EXPECT_FALSE(feature().isRewardCollected(3));
}

TEST_F(InviteFriends, WithoutFriendsNothingIsToCollect) {
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_FALSE(feature().hasRewardToCollect());
    EXPECT_EQ(feature().getUpdateTimestamp(), 1764201600);
}

TEST_F(InviteFriends, TheLinkIsMadeOnceAndOnlyTheLatestCallerHearsIt) {
    ASSERT_NO_FATAL_FAILURE(enter());
    test_support::logs().expectLog("!\"Fail to \" \"isAvailable()\"\" !!!\"");
    std::vector<std::string> early;
    feature().generateInviteLink(hearing(early));
    EXPECT_TRUE(ScriptedPlatform::asked.empty()) << "refused while unavailable";
    ASSERT_NO_FATAL_FAILURE(becomeAvailable());

    std::vector<std::string> first;
    std::vector<std::string> second;
    const auto firstCallback = hearing(first);
    const auto secondCallback = hearing(second);
    feature().generateInviteLink(firstCallback);
    feature().generateInviteLink(secondCallback);
    ASSERT_EQ(ScriptedPlatform::asked, (std::vector<std::string>{"{\"tolmar_account_id\":\"me\"}"}));
    ScriptedPlatform::finish(true, "https://invite/me");
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, (std::vector<std::string>{"https://invite/me"}));

    std::vector<std::string> later;
    feature().generateInviteLink(hearing(later));
    EXPECT_EQ(later, (std::vector<std::string>{"https://invite/me"}));
    EXPECT_EQ(ScriptedPlatform::asked.size(), 1u) << "the kept link asks the platform no more";
}

TEST_F(InviteFriends, ARefusedOrFailedLinkAnswersEmpty) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_NO_FATAL_FAILURE(becomeAvailable());
    ScriptedPlatform::accepts = false;
    std::vector<std::string> refused;
    feature().generateInviteLink(hearing(refused));
    EXPECT_EQ(refused, (std::vector<std::string>{""}));

    ScriptedPlatform::accepts = true;
    std::vector<std::string> failed;
    const auto callback = hearing(failed);
    feature().generateInviteLink(callback);
    test_support::logs().expectLog("Fail to generate invite link: 'no network'");
    ScriptedPlatform::finish(false, "no network");
    EXPECT_EQ(failed, (std::vector<std::string>{""}));

    // A caller that went away is not called; a fresh request tries again.
    std::vector<std::string> gone;
    feature().generateInviteLink(hearing(gone));
    ScriptedPlatform::finish(true, "https://invite/late");
    EXPECT_TRUE(gone.empty());
    EXPECT_EQ(ScriptedPlatform::asked.size(), 3u);
}

TEST_F(InviteFriends, TheInviterIsReportedOnceAndOnlyInTheAccountIdForm) {
    const struct {
        const char* name;
        std::string data;
        const char* saved;
    } cases[] = {
        {"another source", R"({"media_source":"ads","tolmar_account_id":"inviter-1"})", nullptr},
        {"no marker text", R"({"tolmar_account_id":"inviter-1"})", nullptr},
        {"own id", R"({"media_source":"af_app_invites","tolmar_account_id":"me"})", nullptr},
        {"a slash", R"({"media_source":"af_app_invites","tolmar_account_id":"a/b"})", nullptr},
        {"65 characters",
         R"({"media_source":"af_app_invites","tolmar_account_id":")" + std::string(65, 'a') + "\"}", nullptr},
        {"valid", R"({"media_source":"af_app_invites","tolmar_account_id":"inviter_1-X"})", "inviter_1-X"},
        {"later data", R"({"media_source":"af_app_invites","tolmar_account_id":"second"})", "inviter_1-X"},
    };
    bool entered = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game_analytics::_onConversionDataReceived(platform::NonOrganicInstall, c.data.c_str());
        if (!entered) {
            ASSERT_NO_FATAL_FAILURE(enter());
            entered = true;
        } else {
            feature()._checkConversionData();
        }
        const plist::Elem saved = feature().getSavedData("inviter_id");
        EXPECT_EQ(saved.isValid() ? std::string(saved.getString()) : "", c.saved ? c.saved : "");
        const std::string sent = actions();
        const bool reported = std::string(c.name) == "valid";
        EXPECT_EQ(
            sent.find(
                "track_invited_player_joined { player_id: \"inviter_1-X\" invited_player_id: \"me\" }") !=
                std::string::npos,
            reported)
            << sent;
        if (!reported)
            EXPECT_EQ(sent.find("track_invited_player_joined"), std::string::npos) << sent;
    }
}

TEST_F(InviteFriends, DataMissingAtLoadIsLookedForOnceTenSecondsLater) {
    ASSERT_NO_FATAL_FAILURE(enter());
    frames.advance(5.0);
    frame();
    game_analytics::_onConversionDataReceived(
        platform::NonOrganicInstall, R"({"media_source":"af_app_invites","tolmar_account_id":"inv"})");
    ASSERT_GE(frames.pumpUntil([] { return feature().getSavedData("inviter_id").isValid(); }, 600), 0);
    EXPECT_NE(actions().find("track_invited_player_joined"), std::string::npos);
}

TEST_F(InviteFriends, DataArrivingAfterTheRetryWaitsForTheNextLoad) {
    ASSERT_NO_FATAL_FAILURE(enter());
    for (int i = 0; i < 4; ++i) {
        frames.advance(6.0);
        frame();
    }
    game_analytics::_onConversionDataReceived(
        platform::NonOrganicInstall, R"({"media_source":"af_app_invites","tolmar_account_id":"inv"})");
    for (int i = 0; i < 4; ++i) {
        frames.advance(6.0);
        frame();
    }
    EXPECT_FALSE(feature().getSavedData("inviter_id").isValid());
}

} // namespace
