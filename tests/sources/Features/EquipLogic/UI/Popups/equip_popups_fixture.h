// The equipment popups over the entered equipment owner state: the
// equipment and units features, a USSR tank (11) and USSR infantry (12)
// wearing a common head (41), a crude tank weapon (43) and a rare body at its
// last step (44), a modified unworn head at common grade 2 (40), stats with a
// USSR armour bonus, and the popup stage with the popups' atlases. Main
// thread of the test only.
#pragma once

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "platform/fmod/fmod.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/EquipLogic/UI/Popups/equip_popups.h"
#include "sources/Features/RewardsLogic/UI/Popups/RewardPopup.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Features/WarBase/UI/Popups/ProductionAndModify/ModifyConfirmPopup.h"
#include "tests/support/game/equip_medals_fixture.h"
#include "tests/support/game/popup_stage.h"
#include "tests/support/game/recording_popup.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace equip_popups_test {

using gameAPI::Equip;
using ResourceType = gameAPI::resource::Type;

using equip_logic::ui::UpgradeEquipPopup;
using gameAPI::Equip;
using ResourceType = gameAPI::resource::Type;

constexpr auto kCommonToken = ResourceType::CommonUpgradeToken;
constexpr auto kRareToken = ResourceType::RareUpgradeToken;
// A modified, unworn USSR head at common grade 2; a plain one at grade 0.
constexpr uint32_t kModified = 40;
constexpr uint32_t kPlainCommon = 10;
constexpr uint32_t kWornHead = 41;
constexpr uint32_t kWornCrudeWeapon = 43;
constexpr uint32_t kWornLastStep = 44;
constexpr uint32_t kTank = 11;
constexpr uint32_t kInfantry = 12;

// Heads, bodies and tank weapons with a USSR armour bonus at every tier, up
// to the first numbered one.
inline const std::string kStats = [] {
    const auto grades = [](int count) {
        std::string list;
        for (int grade = 0; grade < count; ++grade)
            list += "<dict><key>hp</key><real>" + std::to_string(10 + 10 * grade) +
                    "</real><key>faction_bonuses</key><dict><key>ussr</key><dict><key>armor</key><real>" +
                    std::to_string(1 + grade) + "</real></dict></dict></dict>";
        return list;
    };
    std::string tiers;
    for (const char* tier : {"crude", "common", "rare"})
        tiers += std::string("<key>") + tier + "</key><array>" + grades(3) + "</array>";
    for (const char* tier : {"ascended", "ascended_plus", "ascended_plus_1"})
        tiers += std::string("<key>") + tier + "</key><array>" + grades(6) + "</array>";
    std::string kinds;
    for (const char* kind : {"infantry_head", "infantry_body", "tank_weapon"})
        kinds += std::string("<key>") + kind + "</key><dict>" + tiers + "</dict>";
    return "<key>faction_bonus</key><integer>10</integer><key>equipment</key><dict>" + kinds + "</dict>";
}();

// What a popup the equipment popups open by name was given; the recording
// popup stands in for the modification and reward popups.
struct Opened {
    std::string name;
    unsigned uid = 0;
    std::vector<gameAPI::RewardItem> items;
};

class RecordingPopup : public PopupPage {
public:
    static std::vector<Opened>& opened() {
        static std::vector<Opened> list;
        return list;
    }
    bool _validateCreationParam(Params& params) override {
        Opened entry{getName(), 0, {}};
        if (params.holds<unsigned>())
            entry.uid = params.getValue<unsigned>();
        if (params.holds<gameAPI::Reward>())
            entry.items = params.getValue<gameAPI::Reward>().getEquipments();
        opened().push_back(entry);
        return true;
    }
};

inline PopupCreator<game_test::RecordingPopupFor<war_base::ui::ModifyConfirmPopup, RecordingPopup>>
    gModifyConfirmPopupCreator{"ModifyConfirmPopup", {3, 3}};
inline PopupCreator<game_test::RecordingPopupFor<rewards_logic::ui::RewardPopup, RecordingPopup>>
    gRewardPopupCreator{"RewardPopup", {3, 3}};

class EquipPopups : public game_test::PopupStageTest<game_test::EquipMedalsTest> {
protected:
    void registerFeatures(bool registered) override {
        equip_logic::api::EquipLogic::registerFeature(registered);
        units_logic::api::UnitsLogic::registerFeature(registered);
    }
    proto_vantor::OwnerEnterResponse ownerState() override {
        proto_vantor::OwnerEnterResponse response = EquipMedalsTest::ownerState();
        EXPECT_TRUE(google::protobuf::TextFormat::MergeFromString(
            "profile { inventory { equipments {"
            " equipments { equipment_info { equip_type: INFANTRY_HEAD tier: COMMON_EQUIPMENT grade: 2"
            "   faction: USSR is_modified_with_emblem: true } count: 1 equipment_id: 40 }"
            " equipments { equipment_info { equip_type: INFANTRY_HEAD tier: COMMON_EQUIPMENT grade: 1"
            "   faction: USSR } count: 1 equipment_id: 41 }"
            " equipments { equipment_info { equip_type: TANK_WEAPON tier: CRUDE_EQUIPMENT faction: USSR }"
            "   count: 1 equipment_id: 43 }"
            " equipments { equipment_info { equip_type: INFANTRY_BODY tier: RARE_EQUIPMENT grade: 1"
            "   faction: USSR } count: 1 equipment_id: 44 } } }"
            " units { base_uid: 100 unit_slots: 10"
            "  units { unit_id: 11 unit_info { unit_type: T_34 unit_tier: COMMON_UNIT level: 1 } }"
            "  units { unit_id: 12 unit_info { unit_type: USSR_INFANTRY unit_tier: COMMON_UNIT level: 1 } } "
            "} }"
            " summon { current_faction: USSR faction_update_timestamp: 999000 }",
            &response));
        return response;
    }
    void SetUp() override {
        EquipMedalsTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(58, kStats));
        game_test::sendConfigsApplied({58});
        ASSERT_NO_FATAL_FAILURE(
            startStage({"warbase_hud", "warbase_popups", "upgrade_popups", "commanders"}));
        equip_logic::ui::registerPopups();
        setOwned(ResourceType::Money, 100000);
        // Put on as the player does: the units keep what they wear.
        auto* units = units_logic::api::UnitsLogic::get();
        ASSERT_TRUE(units->putOnEquips(kInfantry, {kWornHead, kWornLastStep}));
        ASSERT_TRUE(units->putOnEquips(kTank, {kWornCrudeWeapon}));
    }
    void TearDown() override {
        stopStage();
        EquipMedalsTest::TearDown();
        audio::testing::reset();
    }

    // Shows the popup by name and lets its opening end; the top popup.
    template <class T> T* show(const Page::Params& params) { return showFor<T>(params, 30); }
    static UIElement* at(const PopupPage* popup, const char* path) {
        return popup->getRoot()->getChildByPath(path);
    }
    static std::string text(const UIElement* elem) {
        const UIPText* prop = elem ? elem->findProp<UIPText>() : nullptr;
        return prop ? prop->getText() : std::string("<none>");
    }
    // Every element under the top popup, depth first.
    static void forEachInTop(const std::function<void(UIElement*)>& visit) {
        const auto* top = dynamic_cast<const PopupPage*>(page_manager::getPopup(0, true));
        std::function<void(UIElement*)> walk = [&](UIElement* elem) {
            for (UIElement* child = elem->getFirstChild(); child; child = child->getNext()) {
                visit(child);
                walk(child);
            }
        };
        if (top)
            walk(top->getRoot());
    }
};

} // namespace equip_popups_test
