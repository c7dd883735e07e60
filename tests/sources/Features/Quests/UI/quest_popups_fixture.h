// The quest list popups' tests over the "quests_basic" owner at server time
// 1000000 with its three safes, a scripted ads platform whose ad quests'
// cool-downs the test sets, the popup stage with the popups' atlases,
// and finders of what the popups show. Main thread of the test only.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/ui/PagePrerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPBar.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Quests/Api/QuestsLogic.h"
#include "sources/Features/Quests/UI/RestartingAndCampaignQuestsPopup.h"
#include "sources/Features/Quests/UI/StoryQuestsChapterRewardPopup.h"
#include "sources/Features/Quests/UI/StoryQuestsPopup.h"
#include "sources/Features/Quests/UI/quests_popups.h"
#include "sources/Features/RewardsLogic/Api/RewardsLogic.h"
#include "sources/Features/RewardsLogic/UI/Popups/reward_popups.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/ui_quests_markers.h"
#include "sources/Tools/UI/ui_rewards_queue.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/owner_fixture.h"
#include "tests/support/game/popup_stage.h"
#include "tests/support/game/video_ads_stage.h"
#include "tests/support/game/wrapper_harness.h"

#include <google/protobuf/text_format.h>

#include <memory>
#include <string>
#include <vector>

namespace quest_popups_test {

using quests::api::QuestsLogic;
using Type = gameAPI::QuestEvent::Type;
using AggregatorType = quests::api::Quest::AggregatorType;

inline constexpr int64_t kNow = 1000000;

// The element's localization key, else its plain text (a label whose key
// has no string shows the key itself).
inline std::string keyOf(const UIElement* elem) {
    if (!elem)
        return "";
    if (const UIPLocalizable* key = elem->findProp<UIPLocalizable>(); key && !key->getKey().empty())
        return key->getKey();
    const UIPText* text = elem->findProp<UIPText>();
    return text ? text->getText() : "";
}
// The first element at or under `elem` with the key.
inline const UIElement* withKey(const UIElement* elem, const std::string& key) {
    if (!elem)
        return nullptr;
    if (keyOf(elem) == key)
        return elem;
    for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext())
        if (const UIElement* found = withKey(child, key))
            return found;
    return nullptr;
}
// The elements at or under `elem` of that name.
inline size_t countNamed(const UIElement* elem, const std::string& name) {
    if (!elem)
        return 0;
    size_t count = elem->getName() == name;
    for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext())
        count += countNamed(child, name);
    return count;
}
// A localized element's parameter; empty when it has none of that tag.
inline std::string paramOf(const UIElement* elem, const std::string& tag) {
    const UIPLocalizable* key = elem ? elem->findProp<UIPLocalizable>() : nullptr;
    if (key)
        for (const UIPLocalizable::FormatParam& param : key->getParams())
            if (param.tag == tag)
                return param.value;
    return "";
}

class QuestPopupsTest : public game_test::PopupStageTest<game_test::ContextTest> {
protected:
    void SetUp() override {
        PopupStageTest::SetUp();
        // The real reward popup, where this program records none of its own.
        if (!PagePrerequisites::findByName("RewardPopup"))
            rewards_logic::ui::registerPopups();
        QuestsLogic::registerFeature();
        rewards_logic::api::RewardsLogic::registerFeature();
        mAds = std::make_unique<game_test::VideoAdsStage>();
        GSProtocol::testing::setServerTime(kNow);
        ASSERT_NO_FATAL_FAILURE(beginSession());
        game_test::VideoAdsStage::configure(
            {{"rewarded_features_settings", {{"ad_quests", {{"cooldowns", {adCooldown()}}}}}}});
        const proto_vantor::OwnerEnterResponse state = ownerState();
        ASSERT_NO_FATAL_FAILURE(enterOwner(state));
        GSProtocol::testing::setServerTime(kNow);
        ASSERT_NO_FATAL_FAILURE(mAds->load("ad_quests_video { video_ids: [\"q1\"] last_ad_timestamp: " +
                                           std::to_string(kNow - lastAdAgo()) + " }"));
        // The lists load again on the fixture's clock, the ad quests now
        // that a video is ready.
        proto_vantor::PartialUpdateResponse again;
        *again.mutable_quests() = state.quests();
        *again.mutable_vip_safes() = state.vip_safes();
        QuestsLogic::get()->partialUpdate(again);
        game_test::takePendingBatch();
        ASSERT_NO_FATAL_FAILURE(startStage(
            {"quests_popups", "idle_quests", "activity_event", "summon", "medal_cards", "warbase_hud"}));
        quests::ui::registerQuestsPopups();
        quests::ui::registerPopups();
        rewards_logic::ui::registerPopups();
        // Toasts wait for a page to show on.
        PageStateEvent shown{&mPage, 0};
        event::send<game_event::Id::PageState>(&shown);
        ui_rewards_queue::clear();
        ui_rewards_queue::clearTitle();
    }
    void TearDown() override {
        InGameNotification::destroy();
        InGameNotification::init();
        stopStage();
        ui_rewards_queue::clear();
        quests::api::StoryQuestsLogic::testing::resetTasksButtonMark();
        mAds.reset();
        rewards_logic::api::RewardsLogic::registerFeature(false);
        QuestsLogic::registerFeature(false);
        PopupStageTest::TearDown();
        // The popups' open sounds stay out of the next suite's count.
        audio::testing::reset();
    }

    // A change of "quests_basic" in text format, or none.
    virtual const char* ownerChange() const { return nullptr; }
    virtual const char* adCooldown() const { return "1h"; }
    // How long ago the last ad quest's video was watched.
    virtual int64_t lastAdAgo() const { return 0; }
    virtual uint32_t unitSlots() const { return 10; }

    proto_vantor::OwnerEnterResponse ownerState() const {
        auto response = game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("quests_basic.textproto");
        if (ownerChange())
            EXPECT_TRUE(google::protobuf::TextFormat::MergeFromString(ownerChange(), &response));
        EXPECT_TRUE(google::protobuf::TextFormat::MergeFromString(
            "units { base_uid: 100 unit_slots: " + std::to_string(unitSlots()) +
                " } commanders { base_uid: 100 commander_slots: 5 } "
                "inventory { equipments { base_uid: 100 } medals { base_uid: 100 } }",
            response.mutable_profile()));
        return response;
    }

    static QuestsLogic& quests() { return *QuestsLogic::get(); }
    static PopupPage* top() {
        return page_manager::getPopupsCount() ? dynamic_cast<PopupPage*>(page_manager::getPopup(0, true))
                                              : nullptr;
    }
    static std::string topName() { return top() ? top()->getName() : std::string("<none>"); }
    // The last toast asked for, shown or waiting.
    static std::string lastToast() {
        const InGameNotification* toasts = InGameNotification::get();
        if (!toasts)
            return "";
        if (!toasts->getQueue().empty())
            return toasts->getQueue().back().text.data();
        return toasts->getState() == InGameNotification::Idle ? "" : toasts->getCurrentItem().text.data();
    }
    void runFrames(int count) {
        for (int i = 0; i < count; ++i)
            frame();
    }
    quests::ui::RestartingAndCampaignQuestsPopup* openQuests(AggregatorType tab) {
        // Past the show effect, which holds the input.
        return showFor<quests::ui::RestartingAndCampaignQuestsPopup>(Page::Params(tab), 90);
    }
    static UIElement* at(const BasePage* popup, const char* path) {
        return popup && popup->getRoot() ? popup->getRoot()->getChildByPath(path) : nullptr;
    }
    static UIElement* named(const BasePage* popup, const std::string& name) {
        return popup && popup->getRoot() ? popup->getRoot()->findChild(name.c_str()) : nullptr;
    }
    // A finger on the element's centre, through the page manager.
    static void press(const UIElement* elem) {
        ASSERT_NE(elem, nullptr);
        test_support::tap(elem);
    }
    // The captions of the entries the next reward popup lists.
    static std::vector<std::string> queuedCaptions() {
        std::vector<std::string> captions;
        for (const ui_rewards_queue::Entry& entry : ui_rewards_queue::getRewards())
            captions.push_back(entry.caption);
        return captions;
    }
    // The collect_quest_reward actions since the last call, as
    // "<aggregator type> <quest index> <vip>".
    static std::vector<std::string> rewardActions() {
        std::vector<std::string> found;
        const proto_vantor::ApplyOwnerActionRequest batch = game_test::takePendingBatch();
        for (const proto_vantor::OwnerUserAction& action : batch.actions())
            if (action.uncategorized_actions().has_collect_quest_reward()) {
                const auto& reward = action.uncategorized_actions().collect_quest_reward();
                found.push_back(std::to_string(reward.aggregator_type()) + " " +
                                std::to_string(reward.quest_index()) + " " +
                                std::to_string(reward.is_vip_reward()));
            }
        return found;
    }

    Page mPage;
    std::unique_ptr<game_test::VideoAdsStage> mAds;
};

} // namespace quest_popups_test
