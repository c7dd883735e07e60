// The battle pass popups' tests over an entered owner: the passes loaded from
// season messages on the virtual clock, the popup stage with the passes'
// atlas, a scripted store selling the premium track, and finders of what
// they show. Main thread of the test only.
#pragma once

#include "TolmarEngine/native/ui/PagePrerequisites.h"
#include "sources/Features/Quests/UI/BattlePassAndTempQuestsPopup.h"
#include "sources/Features/Quests/UI/BattlePassBuyPointsPopup.h"

#include "TolmarEngine/native/common/game_center.h"
#include "TolmarEngine/native/common/purchase.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Features/RewardsLogic/Api/RewardsLogic.h"
#include "sources/Features/RewardsLogic/UI/Popups/reward_popups.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/sources/Features/Quests/Api/battle_pass_script.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/popup_stage.h"
#include "tests/support/game/wrapper_harness.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace battle_pass_ui_test {

using battle_pass::api::BattlePass;
using quests::ui::BattlePassAndTempQuestsPopup;
using quests::ui::BattlePassBuyPointsPopup;
using FeatureType = gameAPI::Feature::Type;
using Programme = ui_event_tool::Type;

inline constexpr int64_t kNow = 1'700'000'000;
inline constexpr uint32_t kDay = 86400;

inline std::string textOf(const UIElement* elem) {
    const UIPText* text = elem ? elem->findProp<UIPText>() : nullptr;
    return text ? text->getText() : "";
}
// The localization key, or for a key the test string tables lack, the text
// that shows it as written.
inline std::string keyOf(const UIElement* elem) {
    const UIPLocalizable* key = elem ? elem->findProp<UIPLocalizable>() : nullptr;
    if (key)
        return key->getKey();
    const std::string text = textOf(elem);
    return text.rfind("IDS_", 0) == 0 ? text : "";
}
// The parameter value of `tag` of the element's localized text.
inline std::string paramOf(const UIElement* elem, const std::string& tag) {
    const UIPLocalizable* key = elem ? elem->findProp<UIPLocalizable>() : nullptr;
    if (key)
        for (const UIPLocalizable::FormatParam& param : key->getParams())
            if (param.tag == tag)
                return param.value;
    return "";
}
// Every element under `elem` (itself included) that `match` accepts.
inline std::vector<UIElement*> findAll(UIElement* elem, const std::function<bool(const UIElement*)>& match) {
    std::vector<UIElement*> found;
    if (!elem)
        return found;
    if (match(elem))
        found.push_back(elem);
    for (UIElement* child = elem->getFirstChild(); child; child = child->getNext())
        for (UIElement* below : findAll(child, match))
            found.push_back(below);
    return found;
}
inline std::vector<UIElement*> withKey(UIElement* elem, const std::string& key) {
    return findAll(elem, [&](const UIElement* e) { return keyOf(e) == key; });
}
// Taps the button that is `elem` or holds it.
inline void tap(UIElement* elem) {
    while (elem && !elem->hasProp<UIPButton>())
        elem = elem->getParent();
    ASSERT_NE(elem, nullptr);
    elem->sendEvent(elem, UIPButton::kType, UIPButton::Click, 0);
}

// A season as running() makes it, with the free rewards of `collected`
// taken and the premium bought when told.
inline proto_vantor::BattlePass season(uint32_t secondsLeft, std::initializer_list<uint32_t> conditions,
                                       uint32_t points, std::initializer_list<int> collected = {},
                                       bool premium = false) {
    proto_vantor::BattlePass message = battle_pass_test::running(secondsLeft, conditions, points);
    for (int index : collected)
        message.mutable_checkpoints(index)->mutable_reward()->set_is_collected(true);
    message.set_is_premium(premium);
    message.set_start_timestamp(static_cast<uint32_t>(kNow - 29 * int64_t(kDay)));
    return message;
}

class BattlePassPopupTest : public game_test::PopupStageTest<game_test::ContextTest> {
protected:
    void SetUp() override {
        PopupStageTest::SetUp();
        // The real reward popup, where this program records none of its own.
        if (!PagePrerequisites::findByName("RewardPopup"))
            rewards_logic::ui::registerPopups();
        battle_pass_test::registerPasses();
        rewards_logic::api::RewardsLogic::registerFeature();
        ASSERT_NO_FATAL_FAILURE(battle_pass_test::installConfig());
        GSProtocol::testing::setServerTime(kNow);
        ASSERT_NO_FATAL_FAILURE(beginSession());
        ASSERT_NO_FATAL_FAILURE(startStage({"battle_pass"}));
        quests::ui::registerBattlePassPopups();
        ASSERT_NO_FATAL_FAILURE(enterOwner());
        GSProtocol::testing::setServerTime(kNow);
        game_test::takePendingBatch();
    }
    void TearDown() override {
        game_center::loggedInStatusChanged(false, false);
        platform::install::startPurchase(nullptr);
        platform::install::getNetworkStatus(nullptr);
        stopStage();
        rewards_logic::api::RewardsLogic::registerFeature(false);
        battle_pass_test::registerPasses(false);
        PopupStageTest::TearDown();
    }

    static BattlePass& pass(FeatureType type = FeatureType::BattlePass) {
        return *battle_pass_test::pass(type);
    }
    static void load(const proto_vantor::BattlePass& message, FeatureType type = FeatureType::BattlePass) {
        ASSERT_NO_FATAL_FAILURE(battle_pass_test::load(type, message));
    }
    // The store sells every pass's premium track at "$4.99"; its answers
    // come from storeAnswer.
    static std::vector<std::string>& storeCalls() {
        static std::vector<std::string> calls;
        return calls;
    }
    static void openStore() {
        storeCalls().clear();
        for (const char* item : {"krubattlepass", "vozidireri", "kru_battlepass_gold_1"})
            game_test::configDict(2, std::string("items.") + item).addString("def_price", "$4.99");
        game_test::sendConfigsApplied({2});
        platform::install::getNetworkStatus([] { return 1; });
        platform::install::startPurchase([](const char* productId, const char*, platform::PurchaseCallback) {
            storeCalls().emplace_back(productId);
            return true;
        });
        game_center::loggedInStatusChanged(true, false);
    }
    static void storeAnswer(const std::string& item, bool bought) {
        purchase::Response response;
        response.kind = bought ? purchase::Response::KindBought : purchase::Response::KindFailed;
        response.itemName = item;
        response.productId = item;
        event::send<event::Id::PurchaseFinished>(&response);
    }

    static size_t postedCount() { return gameAPI::protocol::testing::applyRequestsInFlight().size(); }
    // The owner actions of the batches posted after the first `before`, the
    // pending one posted too.
    static std::vector<proto_vantor::OwnerUserAction> actionsSince(size_t before) {
        gameAPI::protocol::flushUserActions();
        const auto& inFlight = gameAPI::protocol::testing::applyRequestsInFlight();
        std::vector<proto_vantor::OwnerUserAction> actions;
        for (size_t i = before; i < inFlight.size(); ++i) {
            proto_vantor::ApplyOwnerActionRequest batch;
            EXPECT_TRUE(batch.ParseFromString(gs_test::sentEnvelope(inFlight[i]).serialized_message()));
            actions.insert(actions.end(), batch.actions().begin(), batch.actions().end());
        }
        return actions;
    }

    BattlePassAndTempQuestsPopup* openPopup(Programme type = Programme::BattlePass) {
        return showFor<BattlePassAndTempQuestsPopup>(Page::Params(UniParam<1024u>(type)), 90);
    }
    static PopupPage* top() {
        return page_manager::getPopupsCount() ? dynamic_cast<PopupPage*>(page_manager::getPopup(0, true))
                                              : nullptr;
    }
    static UIElement* content(PopupPage* popup) { return popup->getRoot()->getChild("Content"); }
    static UIElement* track(PopupPage* popup) { return content(popup)->findChild("Track"); }
    // The checkpoint or day columns of the track, in their order.
    static std::vector<UIElement*> columns(PopupPage* popup) {
        return findAll(track(popup), [](const UIElement* e) { return e->getName() == "Column"; });
    }
};

} // namespace battle_pass_ui_test
