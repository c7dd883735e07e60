// The activity event popups' tests over the entered event of
// tests/fixtures/owner/activity_event.textproto: the popup stage with the
// event's atlas, a scripted store selling the passes, a recorder of the
// reward popup, and finders of elements and their texts. Main thread of the
// test only.
#pragma once

#include "sources/Features/ActivityEvent/UI/ActivityEventBuyPassPopup.h"
#include "sources/Features/ActivityEvent/UI/ActivityEventMain/ActivityEventMainPopup.h"
#include "sources/Features/ActivityEvent/UI/activity_event_ui_library.h"

#include "TolmarEngine/native/common/game_center.h"
#include "TolmarEngine/native/common/purchase.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Features/RewardsLogic/UI/Popups/RewardPopup.h"
#include "sources/Features/RewardsLogic/UI/RewardPopup.h"
#include "sources/Tools/UI/ui_rewards_queue.h"
#include "tests/sources/Features/ActivityEvent/Api/activity_event_fixture.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/popup_stage.h"
#include "tests/support/game/recording_popup.h"

#include <string>
#include <vector>

namespace activity_event_ui_test {

using namespace activity_event_test;
using activity_event::ui::ActivityEventBuyPassPopup;
using activity_event::ui::ActivityEventMainPopup;
using QuestInfo = activity_event::api::ActivityEventQuests::QuestInfo;
using Aggregator = activity_event::api::ActivityEventQuests::AggregatorType;

// What a popup opened by name was shown with.
struct Opened {
    std::string name;
    Page::Params params;
};

class RecordingPopup : public PopupPage {
public:
    static std::vector<Opened>& opened() {
        static std::vector<Opened> popups;
        return popups;
    }
    bool _validateCreationParam(Params& params) override {
        opened().push_back({getName(), params});
        return true;
    }
};
inline PopupCreator<game_test::RecordingPopupFor<rewards_logic::ui::RewardPopup, RecordingPopup>>
    gRewardPopup{"RewardPopup"};

inline UIElement* find(const Page* popup, const char* path) {
    const auto* page = dynamic_cast<const PopupPage*>(popup);
    return page ? page->getRoot()->getChildByPath(path) : nullptr;
}
inline std::string text(const UIElement* elem) {
    const UIPText* prop = elem ? elem->findProp<UIPText>() : nullptr;
    return prop ? prop->getText() : "";
}
inline std::string key(const UIElement* elem) {
    const UIPLocalizable* prop = elem ? elem->findProp<UIPLocalizable>() : nullptr;
    return prop ? prop->getKey() : "";
}
inline std::vector<std::string> childNames(const UIElement* elem) {
    std::vector<std::string> names;
    for (const UIElement* child = elem ? elem->getFirstChild() : nullptr; child; child = child->getNext())
        names.emplace_back(child->getName().data());
    return names;
}
// The header's tab button labelled `tabKey`; null when it has none.
inline UIElement* tabButton(const Page* popup, const char* tabKey) {
    UIElement* tabs = find(popup, "Screen.Header.EventTabs");
    for (UIElement* button = tabs ? tabs->getFirstChild() : nullptr; button; button = button->getNext())
        if (key(button->getChild("Text")) == tabKey)
            return button;
    return nullptr;
}
inline uint32_t textColor(const UIElement* elem) {
    const UIPText* prop = elem ? elem->findProp<UIPText>() : nullptr;
    return prop ? prop->getColor() : 0;
}

class ActivityEventUITest : public game_test::PopupStageTest<ActivityEventTest> {
protected:
    void SetUp() override {
        PopupStageTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(startStage({"activity_event"}));
        activity_event::ui::registerPopups();
        RecordingPopup::opened().clear();
        gStoreCalls().clear();
        platform::install::getNetworkStatus([] { return 1; });
        platform::install::startPurchase([](const char* productId, const char*, platform::PurchaseCallback) {
            gStoreCalls().emplace_back(productId);
            return true;
        });
        game_center::loggedInStatusChanged(true, false);
    }
    void TearDown() override {
        game_center::loggedInStatusChanged(false, false);
        ui_rewards_queue::clear();
        ui_rewards_queue::clearTitle();
        stopStage();
        PopupStageTest::TearDown();
    }

    static std::vector<std::string>& gStoreCalls() {
        static std::vector<std::string> calls;
        return calls;
    }
    static void storeAnswer(const char* item, bool bought) {
        purchase::Response response;
        response.kind = bought ? purchase::Response::KindBought : purchase::Response::KindFailed;
        response.itemName = item;
        response.productId = item;
        event::send<event::Id::PurchaseFinished>(&response);
    }

    // The main popup of the entered event (30) or its summon variant (31),
    // past its opening.
    ActivityEventMainPopup* openMain(int32_t featureType = 30) {
        return showFor<ActivityEventMainPopup>(Page::Params(featureType), 90);
    }
    ActivityEventBuyPassPopup* openPass(Pass level, int32_t featureType = 30) {
        return showFor<ActivityEventBuyPassPopup>(
            Page::Params(UniParam<1024u>(ActivityEventBuyPassPopup::PopupParam{featureType, level})), 90);
    }

    // A task of the daily group unless told.
    static QuestInfo task(const char* id, uint32_t counter, uint32_t condition, bool completed,
                          bool collected, uint32_t points = 10, uint32_t bonus = 5) {
        QuestInfo info;
        info.uid = id;
        info.aggregatorType = activity_event::api::ActivityEventQuests::AggregatorType::Daily;
        info.type = gameAPI::QuestEvent::Type(0);
        info.counter = counter;
        info.condition = condition;
        info.points = points;
        info.bonusPoints = bonus;
        info.isCompleted = completed;
        info.isCollected = collected;
        return info;
    }
};

} // namespace activity_event_ui_test
