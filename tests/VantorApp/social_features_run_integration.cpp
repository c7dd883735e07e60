// A headless run of the game root against the loopback fixture server on
// the typical base owner: the leaderboards, the notifications logic and the
// invitation of friends are made and loaded with the other features, no
// feature reports a failed load, and the invite link comes from the
// partner's scripted answer through the shell, on the main queue.
#include "platform/sdk/sdk.h"
#include "sources/Context/context.h"
#include "sources/Features/NotificationsLogic/Api/NotificationsLogic.h"
#include "sources/Features/PlayerInfo/Api/InviteFriendsLogic.h"
#include "sources/Features/Tops/Api/Tops.h"
#include "tests/VantorApp/root_run.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <memory>
#include <string>

namespace social_features_run {

// Two seconds of frames at the run's 0.05 s step.
constexpr int kTwoSeconds = 40;

struct RunRecord {
    int framesEntered = -1;
    bool tops = false;
    bool notifications = false;
    bool invite = false;
    bool topsNotLoaded = false;
    bool inviteAvailable = false;
    std::string link;
    bool linkHeard = false;
};
RunRecord gRun;
std::shared_ptr<player_info::api::InviteFriendsLogic::LinkCallback> gLinkCallback;

void watchFrame(float) {
    if (gameAPI::context::getMode() != gameAPI::context::Mode::Owner)
        return;
    ++gRun.framesEntered;
    if (gRun.framesEntered < kTwoSeconds)
        return;
    player_info::api::InviteFriendsLogic* invite = player_info::api::InviteFriendsLogic::get();
    if (gRun.framesEntered == kTwoSeconds) {
        const tops::api::Tops* tops = tops::api::Tops::get();
        const notifications_logic::api::NotificationsLogic* notifications =
            notifications_logic::api::NotificationsLogic::get();
        gRun.tops = tops && tops->isLoaded();
        gRun.notifications = notifications && notifications->isLoaded();
        gRun.invite = invite && invite->isLoaded();
        gRun.topsNotLoaded = tops && tops->getTopData(tops::api::Tops::TopType::CampaignProgress).state ==
                                         tops::api::Tops::TopState::NotLoaded;
        gRun.inviteAvailable = invite && invite->isAvailable();
        if (gRun.inviteAvailable) {
            gLinkCallback =
                std::make_shared<player_info::api::InviteFriendsLogic::LinkCallback>([](String link) {
                    gRun.link = link.data();
                    gRun.linkHeard = true;
                });
            invite->generateInviteLink(gLinkCallback);
        }
    }
    if (gRun.linkHeard || !gRun.inviteAvailable || gRun.framesEntered >= 2 * kTwoSeconds)
        std::raise(SIGTERM);
}

constexpr VantorViewController::GameHooks kGameHooks = game_run::FrameWatch<watchFrame>::kHooks;

class SocialFeaturesRun : public game_run::RootRun {};

TEST_F(SocialFeaturesRun, TheTypicalBaseLoadsTheThreeFeatures) {
    gRun = RunRecord();
    test_support::logs().expectLog("GameCenter login failed with error");
    test_support::logs().expectLog("info.campaign_info().current_stage() > 0");
    test_support::logs().expectLog("!\"Invalid battle scale!\"");
    ASSERT_TRUE(server.scenario("enter_base_typical.textproto"));
    ASSERT_TRUE(server.setServerTime(1767225600));
    sdk::partner::testing::nextInviteLink("https://invite/typical");
    EXPECT_EQ(run(kGameHooks), 0);
    gLinkCallback.reset();
    ASSERT_GE(gRun.framesEntered, kTwoSeconds) << "the owner was never entered";
    EXPECT_TRUE(gRun.tops);
    EXPECT_TRUE(gRun.notifications);
    EXPECT_TRUE(gRun.invite);
    EXPECT_TRUE(gRun.topsNotLoaded);
    ASSERT_TRUE(gRun.inviteAvailable) << "the base is past the second country's first mission";
    EXPECT_TRUE(gRun.linkHeard);
    EXPECT_EQ(gRun.link, "https://invite/typical");
    const auto calls = sdk::Recorder::calls("partner");
    const bool asked = std::any_of(calls.begin(), calls.end(), [](const sdk::Call& call) {
        return call.op == "generateInviteLink" && !call.args.empty() &&
               call.args[0].find("tolmar_account_id") != std::string::npos;
    });
    EXPECT_TRUE(asked) << "the partner was asked for a link carrying the account id";
    EXPECT_FALSE(test_support::logs().contains("failed to load!"));
}

} // namespace social_features_run
