// The quest lists popup over the "quests_basic" owner entered through real
// libcurl at the loopback fixture server: each collect tapped in a tab
// reaches the server once, as protoc reads the batches it recorded.
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/Quests/Api/QuestsLogic.h"
#include "sources/Features/Quests/UI/RestartingAndCampaignQuestsPopup.h"
#include "sources/Features/Quests/UI/quests_popups.h"
#include "sources/Features/RewardsLogic/UI/Popups/RewardPopup.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/popup_loopback.h"
#include "tests/support/game/quests_fixture.h"
#include "tests/support/game/recording_popup.h"

#include <iterator>
#include <string>
#include <vector>

namespace quest_popups_integration {
namespace {

using quests::api::QuestsLogic;
using quests::ui::RestartingAndCampaignQuestsPopup;
using AggregatorType = quests::api::Quest::AggregatorType;

using Type = gameAPI::QuestEvent::Type;

constexpr int64_t kRenewedUntil = 4'000'000'000;
constexpr const char* kAtlases[] = {"quests_popups", "idle_quests", "activity_event", "summon"};

// Stands for the reward popup, whose cards are not what this test reads.
class RewardRecorder : public PopupPage {};
PopupCreator<game_test::RecordingPopupFor<rewards_logic::ui::RewardPopup, RewardRecorder>> gRewardPopup{
    "RewardPopup"};

class QuestPopupsLoopback : public game_test::PopupLoopback {
protected:
    void SetUp() override {
        PopupLoopback::SetUp();
        QuestsLogic::registerFeature();
        ASSERT_TRUE(server.scenario("quests_basic.textproto"));
        // The owner's restarting lists are past their renewal on the server's
        // clock: each asks for its new quests, and both get these.
        proto_vantor::GetQuestsResponse renewal;
        *renewal.mutable_quests()->mutable_daily_quests() =
            game_test::restartingQuests({{Type::KillTank, 3, 5, 3, 0, 10}}, kRenewedUntil);
        *renewal.mutable_quests()->mutable_weekly_quests() =
            game_test::restartingQuests({{Type::SummonUnit, 2, 12, 0, 0, 10}}, kRenewedUntil);
        for (int list = 0; list < 2; ++list)
            ASSERT_TRUE(
                server.script({{"path", "/proto_gs_api/owner/get_quests"},
                               {"result_b64", test_support::encodeBase64(renewal.SerializeAsString())}}));
        ASSERT_NO_FATAL_FAILURE(startPopupUi({std::begin(kAtlases), std::end(kAtlases)}));
        quests::ui::registerQuestsPopups();
        ASSERT_NO_FATAL_FAILURE(startContext());
        ASSERT_NO_FATAL_FAILURE(enterOwner());
    }
    void TearDown() override {
        PopupLoopback::TearDown();
        QuestsLogic::registerFeature(false);
    }

    void tapCollect(RestartingAndCampaignQuestsPopup* popup, uint32_t uid) {
        UIElement* button = popup->getRoot()->findChild(("quest_" + std::to_string(uid) + "_btn").c_str());
        ASSERT_NE(button, nullptr) << uid;
        test_support::tap(button);
        // The reward popup opened over the quests popup goes, as the player
        // closes it.
        if (auto* reward = dynamic_cast<PopupPage*>(page_manager::findPopup("RewardPopup")))
            reward->closeImmediately();
        for (int i = 0; i < 3; ++i)
            frames.frame();
    }
};

TEST_F(QuestPopupsLoopback, EachCollectReachesTheServerOnce) {
    // The renewed daily quest 5 and the owner's campaign quest 22 are
    // finished.
    ASSERT_TRUE(pumpUntil([] {
        const quests::api::Quest* quest = QuestsLogic::get()->getDailyQuests().findQuest(5);
        return quest && quest->isFinished() && !QuestsLogic::get()->getWeeklyQuests().isRequestPending();
    }));
    ASSERT_TRUE(PopupPage::show(RestartingAndCampaignQuestsPopup::kPageName,
                                Page::Params(AggregatorType::Campaign), nullptr));
    for (int i = 0; i < 90; ++i)
        frames.frame();
    auto* popup = dynamic_cast<RestartingAndCampaignQuestsPopup*>(page_manager::getPopup(0, true));
    ASSERT_NE(popup, nullptr);
    ASSERT_NO_FATAL_FAILURE(tapCollect(popup, 22));
    popup->_onSelectTab(AggregatorType::Daily);
    ASSERT_NO_FATAL_FAILURE(tapCollect(popup, 5));

    gameAPI::protocol::flushUserActions();
    std::string actions;
    ASSERT_TRUE(pumpUntil([&] {
        actions.clear();
        for (const auto& record : recordsOf(game_test::kApplyPath)) {
            const auto text = proto_test::Protoc::decode("proto_vantor.ApplyOwnerActionRequest",
                                                         "owner.proto", messageOf(record));
            actions += text.value_or("");
        }
        return actions.find("quest_index: 5") != std::string::npos;
    }));
    size_t collects = 0;
    for (size_t at = actions.find("collect_quest_reward {"); at != std::string::npos;
         at = actions.find("collect_quest_reward {", at + 1))
        ++collects;
    EXPECT_EQ(collects, 2u) << actions;
    EXPECT_NE(actions.find("quest_index: 22"), std::string::npos) << actions;
    EXPECT_TRUE(QuestsLogic::get()->getCampaignQuests().findQuest(22)->getReward().isCollected());
}

} // namespace
} // namespace quest_popups_integration
