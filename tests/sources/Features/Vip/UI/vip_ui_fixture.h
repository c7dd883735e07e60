// The VIP screens' tests over an entered owner with eight VIP levels, the
// popup stage with the VIP atlas, and recorders of the reward popup and the
// premium shop the screens open by name. Main thread of the test only.
#pragma once

#include "sources/Features/Vip/UI/VipInfoPopup.h"
#include "sources/Features/Vip/UI/VipNewLevelPopup.h"
#include "sources/Features/Vip/UI/vip_ui_library.h"

#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "platform/fmod/fmod.h"
#include "sources/Context/Protocol/Proto/investments.pb.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/RewardsLogic/UI/Popups/RewardPopup.h"
#include "sources/Features/Shop/Api/Shop.h"
#include "sources/Features/Shop/UI/ShopByHard/ShopByHardPopup.h"
#include "sources/Features/Shop/UI/ShopByHardPopupParams.h"
#include "sources/Features/Vip/Api/Vip.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/popup_stage.h"
#include "tests/support/game/recording_popup.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vip_ui_test {

using vip::api::Vip;
using vip::ui::VipInfoPopup;
using vip::ui::VipNewLevelPopup;

inline constexpr int64_t kNow = 1'700'000'000;
inline constexpr unsigned kVipConfig = 68;
inline constexpr uint32_t kMaxLevel = 8;

// How a popup the VIP screens open by name was opened.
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
    gRewardPopup{"RewardPopup"};
inline PopupCreator<game_test::RecordingPopupFor<shop::ui::ShopByHardPopup, RecordingPopup>> gShopByHardPopup{
    "ShopByHardPopup"};

// Levels 0 to 8; fast rewards from level 2 (more at 4), free summons from 3,
// nothing at level 1.
inline std::string vipConfig() {
    std::string levels;
    for (uint32_t level = 0; level <= kMaxLevel; ++level)
        levels +=
            "<dict><key>exp_required</key><integer>" + std::to_string(level * 100) + "</integer></dict>";
    return "<key>levels</key><array>" + levels +
           "</array><key>abilities</key><dict>"
           "<key>fast_reward</key><array><integer>0</integer><integer>0</integer><integer>1</integer>"
           "<integer>1</integer><integer>2</integer></array>"
           "<key>free_summon</key><array><integer>0</integer><integer>0</integer><integer>0</integer>"
           "<integer>3</integer></array></dict>";
}

class VipUITest : public game_test::PopupStageTest<game_test::ContextTest> {
protected:
    void SetUp() override {
        PopupStageTest::SetUp();
        Vip::registerFeature();
        shop::api::Shop::registerFeature();
        GSProtocol::testing::setServerTime(kNow);
        ASSERT_NO_FATAL_FAILURE(beginSession());
        ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(kVipConfig, vipConfig()));
        ASSERT_NO_FATAL_FAILURE(startStage({"vip_ui", "units_ui", "ui_library_extras"}));
        vip::ui::registerPopups();
        RecordingPopup::opened().clear();
    }
    void TearDown() override {
        stopStage();
        shop::api::Shop::registerFeature(false);
        Vip::registerFeature(false);
        PopupStageTest::TearDown();
        audio::testing::reset();
    }

    struct Enter {
        uint32_t level = 0;
        // One 100-gold reward per level from 1, collected or not.
        std::vector<bool> collected = std::vector<bool>(kMaxLevel, false);
        bool buyer = true;
        // Seconds the super contract still runs; 0 for none.
        int64_t superLeft = 0;
    };
    void enter(const Enter& state) {
        proto_vantor::OwnerEnterResponse response;
        proto_vantor::VipLevel* vipLevel = response.mutable_profile()->mutable_vip_level();
        vipLevel->set_level(state.level);
        vipLevel->set_points(state.level * 100);
        response.mutable_profile()->mutable_player_info()->set_is_buyer(state.buyer);
        for (bool collected : state.collected) {
            proto_vantor::rewards::Reward* reward = vipLevel->add_rewards();
            ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
                "reward_items { reward_item_type: RESOURCE resource_info { resource_type: GOLD amount: 100 } "
                "}",
                reward));
            reward->set_is_collected(collected);
        }
        if (state.superLeft != 0) {
            proto_vantor::Contract* contract = response.mutable_investments()->add_contracts();
            contract->set_contract_type(proto_vantor::ContractType(2));
            contract->set_purchase_key("contract_super");
            contract->set_finish_timestamp(static_cast<uint32_t>(kNow + state.superLeft));
            contract->set_duration(30 * 86400);
        }
        enterOwner(response);
        ASSERT_NE(Vip::get(), nullptr);
        ASSERT_EQ(Vip::get()->getLevel(), state.level);
    }

    VipInfoPopup* openInfo(const Page::Params& params = Page::Params()) {
        VipInfoPopup* popup = showFor<VipInfoPopup>(params, 30);
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    static UIElement* at(const BasePage* page, const char* path) {
        UIElement* elem = page && page->getRoot() ? page->getRoot()->getChildByPath(path) : nullptr;
        EXPECT_NE(elem, nullptr) << path;
        return elem;
    }
    // The level of the info popup's window, from its z order (level x 100 + 10).
    static std::string shownLevel(const BasePage* page) {
        UIElement* skin = at(page, "Screen.Skin");
        return skin ? std::to_string((skin->getZOrder() - 10) / 100) : "<none>";
    }
    static void forEach(UIElement* elem, const std::function<void(UIElement*)>& visit) {
        if (!elem)
            return;
        visit(elem);
        for (UIElement* child = elem->getFirstChild(); child; child = child->getNext())
            forEach(child, visit);
    }
    // The keys of the texts under `elem`, in tree order: a key the string
    // tables lack is shown as written.
    static std::vector<std::string> keysUnder(UIElement* elem) {
        std::vector<std::string> keys;
        forEach(elem, [&](UIElement* e) {
            if (const UIPLocalizable* text = e->findProp<UIPLocalizable>())
                keys.push_back(text->getKey());
            else if (const UIPText* plain = e->findProp<UIPText>();
                     plain && plain->getText().rfind("IDS_", 0) == 0)
                keys.push_back(plain->getText());
        });
        return keys;
    }
    static std::string textOf(const UIElement* elem) {
        const UIPText* text = elem ? elem->findProp<UIPText>() : nullptr;
        return text ? text->getText() : "<none>";
    }
    static bool markerShown(UIElement* arrow) {
        UIElement* marker = arrow ? arrow->getChild("Notification") : nullptr;
        return marker && marker->findProp<UIPNotification>()->isLit();
    }
    void tap(UIElement* elem) {
        ASSERT_NE(elem, nullptr);
        test_support::tap(elem);
        run(3);
    }
    static UIElement* getButton(UIElement* list) {
        UIElement* found = nullptr;
        forEach(list ? list->getChild("LevelReward") : nullptr, [&](UIElement* e) {
            if (!found && e->getName() == "Button" && e->hasProp<UIPButton>())
                found = e;
        });
        return found;
    }
};

} // namespace vip_ui_test
