// The tournament popups' tests: both tournament logics entered over the
// bundle's configs, the popup stage, a scripted store selling the passes, a recorder
// of the reward popup and finders of elements, keys and images. Main thread
// of the test only.
#pragma once

#include "TolmarEngine/native/common/game_center.h"
#include "TolmarEngine/native/common/purchase.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/RewardsLogic/UI/Popups/RewardPopup.h"
#include "sources/Features/TournamentsLogic/UI/tournaments_logic_ui_lib.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/popup_stage.h"
#include "tests/support/game/recording_popup.h"
#include "tests/support/game/tournament_state.h"
#include "tests/support/game/wrapper_harness.h"

#include <functional>
#include <string>
#include <vector>

namespace tournaments_ui_test {

using namespace tournament_test;
using tournaments_logic::ui::lib::TournamentType;

inline constexpr int64_t kNow = 1'700'000'000;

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

inline std::vector<std::string>& storeCalls() {
    static std::vector<std::string> calls;
    return calls;
}

// The first prop of type P at `elem` or below it, in tree order.
template <class P> const P* firstProp(const UIElement* elem) {
    if (!elem)
        return nullptr;
    if (const P* prop = elem->findProp<P>())
        return prop;
    for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext())
        if (const P* prop = firstProp<P>(child))
            return prop;
    return nullptr;
}
inline std::string key(const UIElement* elem) {
    const UIPLocalizable* prop = firstProp<UIPLocalizable>(elem);
    return prop ? prop->getKey() : "";
}
inline std::string text(const UIElement* elem) {
    const UIPText* prop = firstProp<UIPText>(elem);
    return prop ? prop->getText() : "";
}
// Every element below `root` (itself included) that `match` accepts.
inline std::vector<const UIElement*> collect(const UIElement* root,
                                             const std::function<bool(const UIElement*)>& match) {
    std::vector<const UIElement*> found;
    std::function<void(const UIElement*)> walk = [&](const UIElement* elem) {
        if (match(elem))
            found.push_back(elem);
        for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext())
            walk(child);
    };
    if (root)
        walk(root);
    return found;
}
inline bool showsImage(const UIElement* elem, const char* material) {
    const UIPImage* image = elem->findProp<UIPImage>();
    return image && image->getMaterial() && image->getMaterial()->getName() == material;
}
inline size_t countImages(const UIElement* root, const char* material) {
    return collect(root, [material](const UIElement* elem) { return showsImage(elem, material); }).size();
}
// The localization keys below `root`, in tree order.
inline std::vector<std::string> keys(const UIElement* root) {
    std::vector<std::string> found;
    for (const UIElement* elem :
         collect(root, [](const UIElement* e) { return e->findProp<UIPLocalizable>(); }))
        found.push_back(elem->findProp<UIPLocalizable>()->getKey());
    return found;
}

class TournamentsUITest : public game_test::PopupStageTest<game_test::ContextTest> {
protected:
    void SetUp() override {
        PopupStageTest::SetUp();
        BeginnersTournamentsLogic::registerFeature();
        ChampionsTournamentsLogic::registerFeature();
        for (auto [config, name] :
             {std::pair{BeginnersTournamentsLogic::kConfig, "beginner_tournament"},
              std::pair{BeginnersTournamentsLogic::kBonusConfig, "beginner_tournament_bonus"},
              std::pair{ChampionsTournamentsLogic::kConfig, "champions_tournament"},
              std::pair{ChampionsTournamentsLogic::kBonusConfig, "champions_tournament_bonus"}})
            ASSERT_NO_FATAL_FAILURE(game_test::installBundleConfig(config, name));
        GSProtocol::testing::setServerTime(kNow);
        ASSERT_NO_FATAL_FAILURE(beginSession());
        proto_vantor::OwnerEnterResponse owner;
        owner.mutable_profile()->mutable_player_info()->set_account_id("own");
        ASSERT_NO_FATAL_FAILURE(enterOwner(owner));
        GSProtocol::testing::setServerTime(kNow);
        game_test::takePendingBatch();
        ASSERT_NO_FATAL_FAILURE(
            startStage({"tournaments", "campaign_faction_screens", "warbase_popups", "economy"}));
        tournaments_logic::ui::lib::keepPopups();
        RecordingPopup::opened().clear();
        storeCalls().clear();
        for (const char* item : {"general_pass_champions_tournament", "kru_newbie_tournament_2"})
            game_test::configDict(2, std::string("items.") + item).addString("def_price", "$4.99");
        game_test::sendConfigsApplied({2});
        platform::install::getNetworkStatus([] { return 1; });
        platform::install::startPurchase([](const char* productId, const char*, platform::PurchaseCallback) {
            storeCalls().emplace_back(productId);
            return true;
        });
        game_center::loggedInStatusChanged(true, false);
    }
    void TearDown() override {
        game_center::loggedInStatusChanged(false, false);
        platform::install::startPurchase(nullptr);
        platform::install::getNetworkStatus(nullptr);
        stopStage();
        PopupStageTest::TearDown();
        ChampionsTournamentsLogic::registerFeature(false);
        BeginnersTournamentsLogic::registerFeature(false);
    }

    static void finishStore(const char* item, bool bought) {
        purchase::Response answer;
        answer.kind = bought ? purchase::Response::KindBought : purchase::Response::KindFailed;
        answer.itemName = item;
        answer.productId = answer.itemName;
        event::send<event::Id::PurchaseFinished>(&answer);
    }
    // Shows a popup of a tournament kind past its opening; the top popup, or
    // null when none opened.
    PopupPage* open(const char* name, TournamentType type, PopupListener* listener = nullptr) {
        if (!PopupPage::show(name, Page::Params(UniParam<1024u>(type)), listener))
            return nullptr;
        run(90);
        return top();
    }
    static PopupPage* top() {
        return page_manager::getPopupsCount() ? dynamic_cast<PopupPage*>(page_manager::getPopup(0, true))
                                              : nullptr;
    }
    static UIElement* find(const PopupPage* popup, const char* path) {
        return popup ? popup->getRoot()->getChildByPath(path) : nullptr;
    }
    // The champions event after its end, before its deadline.
    static champions_proto::ChampionsTournamentEvent championsFinished(uint32_t ownPlace, bool pass = false) {
        champions_proto::ChampionsTournamentEvent message = championsEvent(-60, 40, ownPlace);
        message.set_is_premium_purchased(pass);
        return message;
    }
};

} // namespace tournaments_ui_test
