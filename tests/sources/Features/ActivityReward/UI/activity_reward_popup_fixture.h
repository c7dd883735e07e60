// The activity reward popups' tests over an entered owner with a day of
// slots (collected, open or waiting), the popup stage, a recorder of the
// reward popup, and finders of the cards and their controls. Main thread of
// the test only.
#pragma once

#include "sources/Features/ActivityReward/UI/ActivityRewardPopup.h"

#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/ActivityReward/Api/ActivityReward.h"
#include "sources/Features/ActivityReward/UI/ActivityRewardBonusPopup.h"
#include "sources/Features/ActivityReward/UI/activity_reward_ui_lib.h"
#include "sources/Features/RewardsLogic/UI/Popups/RewardPopup.h"
#include "sources/Tools/UI/requests_ui_indicator.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/popup_stage.h"
#include "tests/support/game/recording_popup.h"

#include <google/protobuf/text_format.h>

#include <string>
#include <vector>

namespace activity_reward_ui_test {

using activity_reward::api::ActivityReward;

inline constexpr int64_t kNow = 1'700'000'000;
inline constexpr const char* kGold =
    "reward_items { reward_item_type: RESOURCE resource_info { resource_type: GOLD amount: 10 } }";

class RecordingPopup : public PopupPage {
public:
    static std::vector<std::string>& opened() {
        static std::vector<std::string> names;
        return names;
    }
    bool _validateCreationParam(Params&) override {
        opened().push_back(getName());
        return true;
    }
};
inline PopupCreator<game_test::RecordingPopupFor<rewards_logic::ui::RewardPopup, RecordingPopup>>
    gRewardPopup{"RewardPopup"};

enum class Slot { Collected, Open, Waiting };

class ActivityRewardPopupTest : public game_test::PopupStageTest<game_test::ContextTest> {
protected:
    void SetUp() override {
        PopupStageTest::SetUp();
        ActivityReward::registerFeature();
        GSProtocol::testing::setServerTime(kNow);
        ASSERT_NO_FATAL_FAILURE(beginSession());
        ASSERT_NO_FATAL_FAILURE(startStage({"summon"}));
        activity_reward::ui::registerPopups();
        RecordingPopup::opened().clear();
    }
    void TearDown() override {
        stopStage();
        ActivityReward::registerFeature(false);
        PopupStageTest::TearDown();
    }

    void enter(const std::vector<Slot>& slots, bool bonusBought = false, int64_t dayEnd = kNow + 3600,
               int64_t discountEnd = 0) {
        proto_vantor::OwnerEnterResponse response;
        proto_vantor::ActivityReward* message = response.mutable_activity_reward();
        message->set_discount_available_until(static_cast<uint32_t>(discountEnd));
        message->set_discount_value(20);
        message->set_cooldown(60);
        message->set_is_bonus_reward_purchased(bonusBought);
        message->set_update_datetime(static_cast<uint32_t>(dayEnd));
        for (Slot state : slots) {
            proto_vantor::ActivityRewardSlot* slot = message->add_slots();
            ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(kGold, slot->mutable_reward()));
            ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(kGold, slot->mutable_bonus_reward()));
            slot->mutable_reward()->set_is_collected(state == Slot::Collected);
            slot->set_collect_at(static_cast<uint32_t>(state == Slot::Waiting ? kNow + 120 : kNow - 10));
        }
        enterOwner(response);
        GSProtocol::testing::setServerTime(kNow);
    }
    PopupPage* show() {
        EXPECT_TRUE(PopupPage::show("ActivityRewardPopup", nullptr));
        // Past the show effect, which holds the input.
        runFrames(90);
        return page_manager::getPopupsCount() ? dynamic_cast<PopupPage*>(page_manager::getPopup(0, true)) : nullptr;
    }
    void runFrames(int count) {
        for (int i = 0; i < count; ++i)
            frame();
    }
    // The cards in build order: free 0, bonus 0, free 1, ...
    static std::vector<UIElement*> cards(PopupPage* popup) {
        std::vector<UIElement*> found;
        std::vector<UIElement*> pending{popup->getRoot()->getChildByPath("Screen.Content")};
        while (!pending.empty()) {
            UIElement* elem = pending.back();
            pending.pop_back();
            if (elem->getChild("CollectedMark")) {
                found.push_back(elem);
                continue;
            }
            std::vector<UIElement*> children;
            for (UIElement* child = elem->getFirstChild(); child; child = child->getNext())
                children.push_back(child);
            pending.insert(pending.end(), children.rbegin(), children.rend());
        }
        return found;
    }
    // What sits below a card: "collect", "clock" or "".
    static std::string control(UIElement* card) {
        if (card->getChild("CollectBtn"))
            return card->getChild("Clock") ? "both" : "collect";
        return card->getChild("Clock") ? "clock" : "";
    }
    // The first label under the element: its key when bound, else its text.
    static std::string keyUnder(const UIElement* elem) {
        if (const UIPLocalizable* key = elem->findProp<UIPLocalizable>())
            return key->getKey();
        if (const UIPText* text = elem->findProp<UIPText>(); text && !text->getText().empty())
            return text->getText();
        for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext())
            if (std::string key = keyUnder(child); !key.empty())
                return key;
        return "";
    }
    void expectBonusPopup(bool discount) {
        ASSERT_NO_FATAL_FAILURE(enter({Slot::Open}, false, kNow + 7200, discount ? kNow + 3600 : 0));
        ASSERT_TRUE(PopupPage::show(activity_reward::ui::ActivityRewardBonusPopup::getPageName(), nullptr));
        runFrames(90);
        ASSERT_EQ(page_manager::getPopupsCount(), 1u);
        auto* popup = dynamic_cast<PopupPage*>(page_manager::getPopup(0, true));
        EXPECT_EQ(popup->getRoot()->getChildByPath("Skin.Paper.Content.Prices") != nullptr, discount);
        EXPECT_EQ(keyUnder(popup->getRoot()->getChildByPath("Skin.Button")),
                  discount ? "IDS_DAILY_SUPPLY_BONUS_ACTIVATE" : "$1.99");
        // The store is not reachable here: the purchase cannot start and the popup stays.
        test_support::tap(popup->getRoot()->getChildByPath("Skin.Button"));
        runFrames(5);
        EXPECT_FALSE(ActivityReward::get()->isPurchasing());
        EXPECT_EQ(page_manager::getPopupsCount(), 1u);
    }
    void expectControls(const std::vector<Slot>& slots, bool bought, const std::vector<std::string>& controls,
                        const char* mainKey) {
        ASSERT_NO_FATAL_FAILURE(enter(slots, bought));
        PopupPage* popup = show();
        ASSERT_NE(popup, nullptr);
        std::vector<std::string> shown;
        for (UIElement* card : cards(popup))
            shown.push_back(control(card));
        EXPECT_EQ(shown, controls);
        EXPECT_TRUE(cards(popup)[0]->getChild("CollectedMark")->isVisible());
        EXPECT_FALSE(cards(popup)[1]->getChild("CollectedMark")->isVisible());
        EXPECT_FLOAT_EQ(cards(popup)[0]->getAlpha(), 0.5f);
        UIElement* main = popup->getRoot()->findChild("MainBtn");
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(keyUnder(main), mainKey);
    }
};

} // namespace activity_reward_ui_test
