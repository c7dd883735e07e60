// The premium shop's tests: an entered Shop past the tutorial with the
// offers, dollar shops and "shop_main" tabs a test names, the popup stage
// with the shop's atlases, recorders of the popups the shop opens by name,
// and readers of its tree, sounds and owner actions. Main thread of the test
// only.
#pragma once

#include "sources/Features/Shop/UI/ShopByHard/IShopOffersUI.h"
#include "sources/Features/Shop/UI/ShopByHard/ShopByHardPopup.h"
#include "sources/Features/Shop/UI/ShopByHard/ShopOfferConfirmPopup.h"

#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "platform/fmod/fmod.h"
#include "sources/Features/RewardsLogic/UI/Popups/RewardPopup.h"
#include "sources/Features/Shop/Api/Shop.h"
#include "sources/Features/Shop/Api/ShopOffersLogic.h"
#include "sources/Features/Shop/UI/ShopOffers/shop_offers_ui_library.h"
#include "sources/Features/Vip/UI/VipNewLevelPopup.h"
#include "tests/sources/Features/Shop/Api/offers_fixture.h"
#include "tests/sources/Features/Shop/Api/shop_fixture.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/popup_stage.h"
#include "tests/support/game/recording_popup.h"
#include "tests/support/game/wrapper_harness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace shop_by_hard_test {

using shop::ui::ShopByHardPopup;
using Kind = ShopByHardPopup::ShopTypeEnum;

inline constexpr int64_t kEnd = shop_test::kNow + 3600;

// A popup the shop opens by name: its name and parameter, kept open.
struct Opened {
    std::string name;
    Page::Params params;
};

class RecordingPopup : public PopupPage {
public:
    static std::vector<Opened>& opened() {
        static std::vector<Opened> list;
        return list;
    }
    bool _validateCreationParam(Params& params) override {
        opened().push_back({getName(), params});
        return true;
    }
};

// The shop's neighbours that close over it.
inline PopupCreator<game_test::RecordingPopupFor<rewards_logic::ui::RewardPopup, RecordingPopup>>
    gRewardPopup{"RewardPopup", {0, 0}};
inline PopupCreator<game_test::RecordingPopupFor<vip::ui::VipNewLevelPopup, RecordingPopup>>
    gVipNewLevelPopup{"VipNewLevelPopup", {0, 0}};

// Dollar shops whose three sub-shops each sell one slot of `product`.
inline std::string dollarShops(const std::string& product = "coins") {
    const std::string end = "update_at: " + std::to_string(kEnd) + " ";
    auto shop = [&](const char* name, const char* uid) {
        return std::string(name) + " { " + end + "slots { slot_id: '" + uid + "' purchase_product_id: '" + product +
               "' available_count: 1 reward { reward_items { reward_item_type: RESOURCE resource_info { "
               "resource_type: GOLD amount: 10 } } } } } ";
    };
    return "dollar_shops { " + shop("daily_shop", "d") + shop("weekly_shop", "w") + shop("monthly_shop", "m") + "}";
}

// "shop_main" with `tabs` (name, order) and the hidden names.
inline std::string shopMain(const std::vector<std::pair<std::string, int>>& tabs,
                            const std::vector<std::string>& hidden = {}) {
    std::string text = "<key>tabs</key><dict>";
    for (const auto& [name, order] : tabs)
        text += "<key>" + name + "</key><integer>" + std::to_string(order) + "</integer>";
    text += "</dict><key>tabs_visibility</key><dict>";
    for (const std::string& name : hidden)
        text += "<key>" + name + "</key><false/>";
    return text + "</dict>";
}

class ShopByHardTest : public game_test::PopupStageTest<shop_test::ShopContextTest> {
protected:
    void SetUp() override {
        PopupStageTest::SetUp();
        pictures = std::make_unique<shop_test::OfferPictures>(true);
        platform::install::canMakePurchases([] { return true; });
        ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(shop::api::ShopOffersLogic::kShopMainConfig,
                                                             shopMain({{"gold", 2}, {"discount", 1}, {"temp", 0}})));
        ASSERT_NO_FATAL_FAILURE(load(""));
        ASSERT_NO_FATAL_FAILURE(startStage(
            {"premium_shop", "premium_shop_tabs", "premium_shop_gold", "vip_ui", "ui_library_extras"}, true));
        shop::ui::registerPopups();
        shop::ui::lib_offers::installStrip();
        RecordingPopup::opened().clear();
        ShopByHardPopup::setOffersPopupMode(false);
    }
    void TearDown() override {
        stopStage();
        shop::ui::lib_offers::installStrip(false);
        ShopByHardPopup::setOffersPopupMode(false);
        pictures.reset();
        PopupStageTest::TearDown();
        audio::testing::reset();
    }

    // An enter with the owner state `text`, past the tutorial.
    void load(const std::string& text) {
        ASSERT_NO_FATAL_FAILURE(enter(shop_test::ownerState(text)));
        tutorial_logic::api::TutorialLogic* tutorial = tutorial_logic::api::TutorialLogic::get();
        ASSERT_NE(tutorial, nullptr);
        tutorial->setCompleted(true);
    }

    static shop::api::ShopOffersLogic& offers() { return shop::api::Shop::get()->getOffersLogic(); }

    // The shop shown with `params`, its opening effect run out.
    ShopByHardPopup* open(const Page::Params& params = Page::Params()) {
        ShopByHardPopup* shop = showFor<ShopByHardPopup>(params, 90);
        EXPECT_NE(shop, nullptr);
        return shop;
    }

    static UIElement* find(const ShopByHardPopup* shop, const char* path) {
        return shop->getRoot()->getChildByPath(path);
    }

    static void click(UIElement* button) {
        ASSERT_NE(button, nullptr);
        button->sendEvent(button, UIPButton::kType, UIPButton::Click, 0);
    }

    // The kinds of the column in their order.
    static std::vector<Kind> column(ShopByHardPopup& shop) {
        std::vector<Kind> kinds;
        for (const ShopByHardPopup::CreateTabParams& tab : shop._getCreateTabParams())
            kinds.push_back(tab.shopType.shopTypeEnum);
        return kinds;
    }

    // Every owner action posted or pending since the last call, each as
    // "<category>.<member> <fields>"; the posts are cancelled.
    static std::vector<std::string> actionTexts() {
        gameAPI::protocol::flushUserActions();
        const std::vector<GSProtocol::RequestHandle> posted = gameAPI::protocol::testing::applyRequestsInFlight();
        std::vector<std::string> texts;
        for (GSProtocol::RequestHandle handle : posted) {
            proto_vantor::ApplyOwnerActionRequest batch;
            EXPECT_TRUE(batch.ParseFromString(gs_test::sentEnvelope(handle).serialized_message()));
            for (const proto_vantor::OwnerUserAction& action : batch.actions()) {
                const game_test::RecordedAction recorded = game_test::describe(action);
                texts.push_back(std::to_string(recorded.category) + "." + std::to_string(recorded.member) + " " +
                                recorded.fields);
            }
            GSProtocol::cancelRequest(handle);
        }
        return texts;
    }

    // The premium shop's sound events played since the test began.
    static std::vector<std::string> shopSounds() {
        static const std::string kFolder = "event:/Shop/";
        std::vector<std::string> out;
        for (const auto& instance : audio::testing::instances())
            if (instance.path.rfind(kFolder, 0) == 0)
                out.push_back(instance.path.substr(kFolder.size()));
        return out;
    }

    std::unique_ptr<shop_test::OfferPictures> pictures;
};

} // namespace shop_by_hard_test
