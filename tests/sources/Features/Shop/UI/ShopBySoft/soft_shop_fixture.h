// The soft shop's tests: an entered Shop whose soft shops a test writes as
// protocol text, the shop building's level on the war base stand-in, the
// popup stage with the shop's atlases, a recorder of the reward popup, and
// readers of the popups' trees. Main thread of the test only.
#pragma once

#include "sources/Features/Shop/UI/ShopBySoft/ShopBySoftChooseAmountPopup.h"
#include "sources/Features/Shop/UI/ShopBySoft/ShopBySoftCompatibleUnitsPopup.h"
#include "sources/Features/Shop/UI/ShopBySoft/ShopBySoftConfirmPopup.h"
#include "sources/Features/Shop/UI/ShopBySoft/ShopBySoftPopup.h"

#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/shop.pb.h"
#include "sources/Features/RewardsLogic/UI/Popups/RewardPopup.h"
#include "sources/Features/Shop/Api/Logics/ShopBySoft.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/sources/Features/Shop/Api/offers_fixture.h"
#include "tests/sources/Features/Shop/Api/shop_fixture.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/popup_stage.h"
#include "tests/support/game/recording_popup.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace soft_shop_test {

using shop::api::ShopBySoft;
using ShopType = ShopBySoft::ShopType;
using gameAPI::resource::Type;

// A popup the shop opens by name, with its parameter, kept open.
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

inline PopupCreator<game_test::RecordingPopupFor<rewards_logic::ui::RewardPopup, RecordingPopup>>
    gRewardPopup{"RewardPopup", {0, 0}};

// A slot of `amount` steel for `cost` of `payWith`, `available` left.
inline std::string steelSlot(int index, int cost = 10, int available = 5, const char* payWith = "MONEY",
                             int discount = 0) {
    return "slots { cost: " + std::to_string(cost) + " resource_type: " + payWith +
           " discount: " + std::to_string(discount) + " index: " + std::to_string(index) +
           " available_count: " + std::to_string(available) +
           " reward { reward_items { reward_item_type: RESOURCE resource_info { resource_type: STEEL amount: "
           "7 } }" +
           (available == 0 ? " is_collected: true" : "") + " } } ";
}

inline std::string slots(int count, int available = 5) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += steelSlot(i, 10, available);
    return text;
}

// "locked_slots_info" of `count` entries of 5 oil, opening at shop levels
// 11, 12, ...
inline std::string lockedSlots(int count) {
    std::string text = "<key>locked_slots_info</key><array>";
    for (int i = 0; i < count; ++i)
        text += "<dict><key>reward_type</key><string>resource</string><key>resource_info</key><dict>"
                "<key>resource_type</key><string>oil</string><key>count</key><integer>5</integer></dict>"
                "<key>shop_level</key><integer>" +
                std::to_string(11 + i) + "</integer></dict>";
    return text + "</array>";
}

// The element at `path` below the popup's root; null when absent.
template <class Popup> UIElement* find(const Popup* popup, const char* path) {
    return popup->getRoot()->getChildByPath(path);
}

class SoftShopTest : public game_test::PopupStageTest<shop_test::ShopContextTest> {
protected:
    void SetUp() override {
        PopupStageTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(game_test::installModelConfigs());
        ASSERT_NO_FATAL_FAILURE(game_test::installUnitConfigs());
        ASSERT_NO_FATAL_FAILURE(game_test::installCommanderConfigs());
        // Six locked entries for the main shop and three for the arena shop.
        ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(50, lockedSlots(6)));
        ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(46, lockedSlots(3)));
        ASSERT_NO_FATAL_FAILURE(enterWith({{ShopType::Main, slots(3)}}));
        ASSERT_NO_FATAL_FAILURE(startStage({"soft_shop", "ui_library_extras"}, true));
        shop::ui::registerSoftShopPopups();
        RecordingPopup::opened().clear();
    }
    void TearDown() override {
        stopStage();
        PopupStageTest::TearDown();
    }

    static game_test::FakeWarBase* base() { return game_test::FakeWarBase::get(); }
    static ShopBySoft& shops() { return *ShopBySoft::get(); }

    // Enters with each (type, Shop fields) shop; headquarters and shop
    // building at 10, money and gold 1000.
    void enterWith(const std::vector<std::pair<ShopType, std::string>>& shopsText) {
        proto_vantor::OwnerEnterResponse owner;
        for (const auto& [type, fields] : shopsText) {
            proto_vantor::Shop* shop = owner.mutable_shops()->add_shops();
            ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(fields, shop)) << fields;
            shop->set_shop_type(ShopBySoft::shopTypeToProto(type));
        }
        ASSERT_NO_FATAL_FAILURE(enter(owner));
        base()->setHQLevel(10);
        base()->setMaxBuildingLevel(ShopBySoft::kShopBuildingType, 10);
        setStock(Type::Money, 1000);
        setStock(Type::Gold, 1000);
    }
    static void setStock(Type type, uint64_t amount) {
        PlayerProfile::get().setResourceAmount({type, amount});
    }

    template <class T> T* top() { return dynamic_cast<T*>(page_manager::getPopup(0, true)); }

    shop::ui::ShopBySoftPopup* openShop(const Page::Params& params = Page::Params()) {
        return showFor<shop::ui::ShopBySoftPopup>(params, 60);
    }

    static void click(UIElement* button) {
        ASSERT_NE(button, nullptr);
        button->sendEvent(button, UIPButton::kType, UIPButton::Click, 0);
    }
};

} // namespace soft_shop_test
