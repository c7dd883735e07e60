// The idle quests popups' tests over an entered owner: nine units of the four
// factions, idle quests given as text, the idle quests' safe closed or open,
// recorders of the popups these open, and finders of what they show. Main
// thread of the test only.
#pragma once

#include "sources/Features/IdleQuests/UI/IdleQuestsPopup.h"
#include "sources/Features/IdleQuests/UI/StartIdleQuestPopup.h"

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "platform/fmod/fmod.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/IdleQuests/Api/IdleQuest.h"
#include "sources/Features/IdleQuests/Api/IdleQuestsLogic.h"
#include "sources/Features/RewardsLogic/UI/Popups/RewardPopup.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/props/UIPCustomData.h"
#include "sources/Tools/UI/ui_rewards_queue.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/popup_stage.h"
#include "tests/support/game/recording_popup.h"
#include "tests/support/game/wrapper_harness.h"

#include <google/protobuf/text_format.h>

#include <memory>

#include <string>
#include <vector>

namespace idle_quests_ui_test {

using idle_quests::api::IdleQuestsLogic;
using Uids = std::vector<uint32_t>;

inline constexpr int64_t kNow = 1'700'000'000;
inline constexpr unsigned kConfig = 43;

// 1 and 2 one kind of the USSR, 3 another; 4 and 9 German; 5 to 7 one
// American kind (6 and 7 at one level); 8 British.
inline constexpr const char* kUnits =
    "units { base_uid: 100 unit_slots: 20 "
    "units { unit_id: 1 unit_info { unit_type: T_34 unit_tier: COMMON_UNIT level: 1 } } "
    "units { unit_id: 2 unit_info { unit_type: T_34 unit_tier: EPIC_UNIT level: 1 } } "
    "units { unit_id: 3 unit_info { unit_type: KV_1 unit_tier: LEGENDARY_UNIT level: 2 } } "
    "units { unit_id: 4 unit_info { unit_type: MAUS unit_tier: RARE_UNIT level: 1 } } "
    "units { unit_id: 5 unit_info { unit_type: M7_PRIEST unit_tier: EPIC_UNIT level: 3 } } "
    "units { unit_id: 6 unit_info { unit_type: M7_PRIEST unit_tier: EPIC_UNIT level: 5 } } "
    "units { unit_id: 7 unit_info { unit_type: M7_PRIEST unit_tier: EPIC_UNIT level: 5 } } "
    "units { unit_id: 8 unit_info { unit_type: CENTURION unit_tier: COMMON_UNIT level: 1 } } "
    "units { unit_id: 9 unit_info { unit_type: STG_44_SOLDIERS unit_tier: COMMON_UNIT level: 1 } } }";

inline std::string gold(int amount) {
    return "reward_items { reward_item_type: RESOURCE resource_info { resource_type: GOLD amount: " +
           std::to_string(amount) + " } }";
}

// One quest: finish 0 means not started; `extra` replaces the one-unit
// requirements.
inline std::string quest(uint32_t uid, int64_t finish, const std::string& extra = "",
                         const std::string& units = "", uint32_t duration = 600) {
    return "idle_quests { quest_id: " + std::to_string(uid) +
           " is_active: true finish_timestamp: " + std::to_string(finish) +
           " duration: " + std::to_string(duration) + " points: 7 reward { " + gold(10) + " } vip_reward { " +
           gold(3) + " } " + units + " quest_title: \"q" + std::to_string(uid) + "\" " +
           (extra.empty() ? "units_with_tier: 1 total_units_count: 1 tier_for_units: COMMON_UNIT" : extra) +
           " } ";
}

// A quest of one required unit of the protocol's tier; finish 0 is not
// started.
inline std::unique_ptr<idle_quests::api::IdleQuest> loadQuest(int protoTier, int64_t finish,
                                                              const std::string& reward = gold(10),
                                                              const std::string& title = "q") {
    proto_vantor::IdleQuest message;
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(
        "quest_id: 1 is_active: true duration: 600 units_with_tier: 1 total_units_count: 1 reward { " +
            reward + " } vip_reward { " + gold(3) + " } quest_title: \"" + title + "\"",
        &message));
    message.set_tier_for_units(static_cast<proto_vantor::UnitTier>(protoTier));
    message.set_finish_timestamp(static_cast<uint32_t>(finish));
    auto quest = std::make_unique<idle_quests::api::IdleQuest>();
    EXPECT_TRUE(quest->load(message));
    return quest;
}

inline std::string keyOf(const UIElement* elem) {
    const UIPLocalizable* key = elem ? elem->findProp<UIPLocalizable>() : nullptr;
    return key ? key->getKey() : "";
}
inline std::string textOf(const UIElement* elem) {
    const UIPText* text = elem ? elem->findProp<UIPText>() : nullptr;
    return text ? text->getText() : "";
}
// The first element under `elem` with the localization key.
inline const UIElement* withKey(const UIElement* elem, const std::string& key) {
    if (keyOf(elem) == key)
        return elem;
    for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext())
        if (const UIElement* found = withKey(child, key))
            return found;
    return nullptr;
}

// Records the popups it stands for.
class RecordingPopup : public PopupPage {
public:
    static std::vector<std::string>& opened() {
        static std::vector<std::string> names;
        return names;
    }
    // The reward of the last "RewardPopup" that had one.
    static gameAPI::Reward& lastReward() {
        static gameAPI::Reward reward;
        return reward;
    }
    bool _validateCreationParam(Params& params) override {
        opened().push_back(getName());
        if (params.holds<gameAPI::Reward>())
            lastReward() = params.getValue<gameAPI::Reward>();
        return true;
    }
};
inline PopupCreator<game_test::RecordingPopupFor<rewards_logic::ui::RewardPopup, RecordingPopup>>
    gRewardPopup{"RewardPopup"};

// A closed safe is bought and holds a gold.
enum class Safe { Closed, Open };

class IdleQuestsPopupTest : public game_test::PopupStageTest<game_test::ContextTest> {
protected:
    void SetUp() override {
        PopupStageTest::SetUp();
        IdleQuestsLogic::registerFeature();
        GSProtocol::testing::setServerTime(kNow);
        ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(
            kConfig,
            "<key>points_for_level</key><array><integer>0</integer><integer>10</integer>"
            "<integer>20</integer></array>"
            "<key>demo_requirement_for_autofill</key><dict><key>stage</key><string>france</string>"
            "<key>mission</key><integer>3</integer></dict>"
            "<key>campaign_requirement_for_autofill</key><dict><key>stage</key><string>france</string>"
            "<key>mission</key><integer>6</integer></dict>"));
        ASSERT_NO_FATAL_FAILURE(beginSession());
        ASSERT_NO_FATAL_FAILURE(startStage(
            {"idle_quests", "units_ui", "units_inventory", "vip_ui", "summon", "economy", "commanders"}));
        idle_quests::ui::registerPopups();
        // Toasts wait for a page to show on.
        PageStateEvent shown{&mPage, 0};
        event::send<game_event::Id::PageState>(&shown);
        RecordingPopup::opened().clear();
        RecordingPopup::lastReward() = gameAPI::Reward();
        ui_rewards_queue::clear();
        ui_rewards_queue::clearTitle();
    }
    void TearDown() override {
        // A toast still running would outlive the effects it plays on.
        InGameNotification::destroy();
        InGameNotification::init();
        stopStage();
        IdleQuestsLogic::registerFeature(false);
        PopupStageTest::TearDown();
    }

    void enter(const std::string& quests, Safe safe = Safe::Closed, uint32_t level = 0) {
        proto_vantor::OwnerEnterResponse response;
        ASSERT_TRUE(google::protobuf::TextFormat::MergeFromString(kUnits, response.mutable_profile()));
        ASSERT_TRUE(google::protobuf::TextFormat::MergeFromString(
            quests + "update_at: " + std::to_string(kNow + 86400) + " level: " + std::to_string(level) +
                " points: 4",
            response.mutable_idle_quests()));
        proto_vantor::rewards::VipSafe* box = response.add_vip_safes();
        box->set_vip_safe_type(proto_vantor::rewards::IDLE_QUESTS_VIP_SAFE);
        box->set_is_open(true);
        ASSERT_TRUE(google::protobuf::TextFormat::MergeFromString(gold(1), box->mutable_reward()));
        // An opened safe is one whose content was taken.
        box->mutable_reward()->set_is_collected(safe == Safe::Open);
        enterOwner(response);
        GSProtocol::testing::setServerTime(kNow);
        game_test::takePendingBatch();
        // Every unit reaches the auto-fill's campaign mission.
        game_test::FakeCampaign::get()->setProgress(2, 10);
    }
    Page mPage;

    static IdleQuestsLogic& feature() { return *IdleQuestsLogic::get(); }
    void runFrames(int count) {
        for (int i = 0; i < count; ++i)
            frame();
    }
    template <class T> T* open(const Page::Params& params = Page::Params()) {
        // Past the show effect, which holds the input.
        return showFor<T>(params, 90);
    }
    static PopupPage* top() {
        return page_manager::getPopupsCount() ? dynamic_cast<PopupPage*>(page_manager::getPopup(0, true))
                                              : nullptr;
    }
    // The last toast asked for, shown or waiting.
    static std::string lastToast() {
        const InGameNotification* toasts = InGameNotification::get();
        if (!toasts)
            return "";
        if (!toasts->getQueue().empty())
            return toasts->getQueue().back().text.data();
        return toasts->getState() == InGameNotification::Idle ? "" : toasts->getCurrentItem().text.data();
    }
    // The sound events played since `from`, without their folder.
    static std::vector<std::string> sounds(size_t from) {
        std::vector<std::string> played;
        const auto all = audio::testing::instances();
        for (size_t i = from; i < all.size(); ++i)
            played.push_back(all[i].path.substr(all[i].path.rfind('/') + 1));
        return played;
    }
    static size_t soundCount() { return audio::testing::instances().size(); }
    static size_t postedCount() { return gameAPI::protocol::testing::applyRequestsInFlight().size(); }
    // The owner batches posted after the first `before`, the pending one
    // posted too.
    static std::vector<proto_vantor::ApplyOwnerActionRequest> batchesSince(size_t before) {
        gameAPI::protocol::flushUserActions();
        const auto& inFlight = gameAPI::protocol::testing::applyRequestsInFlight();
        std::vector<proto_vantor::ApplyOwnerActionRequest> batches;
        for (size_t i = before; i < inFlight.size(); ++i) {
            batches.emplace_back();
            EXPECT_TRUE(
                batches.back().ParseFromString(gs_test::sentEnvelope(inFlight[i]).serialized_message()));
        }
        return batches;
    }
    // Each action of those batches as "<category>.<member> <fields>".
    static std::vector<std::string> actionsSince(size_t before) {
        std::vector<std::string> texts;
        for (const proto_vantor::ApplyOwnerActionRequest& batch : batchesSince(before))
            for (const proto_vantor::OwnerUserAction& action : batch.actions()) {
                const game_test::RecordedAction recorded = game_test::describe(action);
                texts.push_back(std::to_string(recorded.category) + "." + std::to_string(recorded.member) +
                                " " + recorded.fields);
            }
        return texts;
    }
};

} // namespace idle_quests_ui_test
