// The equipment popups over the entered equipment owner state: the
// equipment and units features, a USSR tank (11) and USSR infantry (12)
// wearing a common head (41), a crude tank weapon (43) and a rare body at its
// last step (44), a modified unworn head at common grade 2 (40), stats with a
// USSR armour bonus, the game's fonts, the UI library with the popups'
// atlases, the page bases' hooks and the sound banks. Main thread of the
// test only.
#pragma once

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "platform/fmod/fmod.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/EquipLogic/UI/Popups/equip_popups.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "sources/Tools/Sound/sfx_manager.h"
#include "tests/support/base/paths.h"
#include "tests/support/game/equip_medals_fixture.h"
#include "tests/support/game/game_fonts.h"
#include "tests/support/game/ui_library_start.h"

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

constexpr int kUIEffectsQueue = 12;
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
inline const char* const kAtlases[] = {"warbase_hud", "warbase_popups", "upgrade_popups", "commanders"};

// Heads, bodies and tank weapons with a USSR armour bonus at every tier.
inline const std::string kStats = [] {
    std::string grades;
    for (int grade = 0; grade < 3; ++grade)
        grades += "<dict><key>hp</key><real>" + std::to_string(10 + 10 * grade) +
                  "</real><key>faction_bonuses</key><dict><key>ussr</key><dict><key>armor</key><real>" +
                  std::to_string(1 + grade) + "</real></dict></dict></dict>";
    std::string tiers;
    for (const char* tier : {"crude", "common", "rare"})
        tiers += std::string("<key>") + tier + "</key><array>" + grades + "</array>";
    std::string kinds;
    for (const char* kind : {"infantry_head", "infantry_body", "tank_weapon"})
        kinds += std::string("<key>") + kind + "</key><dict>" + tiers + "</dict>";
    return "<key>faction_bonus</key><integer>10</integer><key>equipment</key><dict>" + kinds + "</dict>";
}();

class EquipPopups : public game_test::EquipMedalsTest {
protected:
    void adjustStart(app::InitParams& params) override {
        game_test::linkBundleWithFonts(mBundle);
        std::snprintf(params.dataPath, sizeof(params.dataPath), "%s", mBundle.path().c_str());
    }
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
        ASSERT_NO_FATAL_FAILURE(game_test::loadGameFonts());
        ASSERT_NO_FATAL_FAILURE(game_test::startUILibrary());
        for (const char* atlas : kAtlases)
            ASSERT_TRUE(
                Material::loadAtlas(atlas, (std::string("packs/features/") + atlas).c_str(), file::stData));
        ASSERT_TRUE(vary::createQueue(kUIEffectsQueue, {512, 0.001f, 10.0f, "VARY_UI_EFFECTS_QUEUE"}));
        UIAffectorsWrapper::init(kUIEffectsQueue);
        PopupPage::installToolkitHooks();
        equip_logic::ui::keepPopups();
        banksLoaded() = 0;
        event::regHandler<event::Id::SoundBanksLoaded, onBanksLoaded>();
        PacksManager::init();
        sfx_manager::init();
        // The banks load on a worker thread: real time on a busy machine.
        ASSERT_GE(frames.pumpUntilReal([] { return banksLoaded() != 0; }), 0);
        setOwned(ResourceType::Money, 100000);
        // Put on as the player does: the units keep what they wear.
        auto* units = units_logic::api::UnitsLogic::get();
        ASSERT_TRUE(units->putOnEquips(kInfantry, {kWornHead, kWornLastStep}));
        ASSERT_TRUE(units->putOnEquips(kTank, {kWornCrudeWeapon}));
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        event::unregHandler<event::Id::SoundBanksLoaded, onBanksLoaded>();
        sfx_manager::shutdown();
        PacksManager::shutdown();
        PopupPage::removeToolkitHooks();
        UIAffectorsWrapper::shutdown();
        vary::removeQueue(kUIEffectsQueue);
        if (app::getInitCount() > 0)
            for (const char* atlas : kAtlases)
                Material::unloadAtlas(atlas);
        game_test::stopUILibrary();
        EquipMedalsTest::TearDown();
        audio::testing::reset();
    }
    static int& banksLoaded() {
        static int count = 0;
        return count;
    }
    static void onBanksLoaded() { ++banksLoaded(); }

    void run(int count) {
        for (int i = 0; i < count; ++i)
            frame();
    }
    // Shows the popup by name and lets its opening end; the top popup.
    template <class T> T* show(const Page::Params& params) {
        if (!PopupPage::show(T::getPageName(), params, nullptr))
            return nullptr;
        run(30);
        return dynamic_cast<T*>(page_manager::getPopup(0, true));
    }
    static UIElement* at(const PopupPage* popup, const char* path) {
        return popup->getRoot()->getChildByPath(path);
    }
    static std::string text(const UIElement* elem) {
        const UIPText* prop = elem ? elem->findProp<UIPText>() : nullptr;
        return prop ? prop->getText() : std::string("<none>");
    }
    static std::vector<std::string> played() {
        std::vector<std::string> out;
        for (const auto& instance : audio::testing::instances())
            if (instance.path.rfind("event:/Equipment/", 0) == 0)
                out.push_back(instance.path.substr(std::string("event:/Equipment/").size()));
        return out;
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

private:
    oracle::TempDir mBundle;
};

} // namespace equip_popups_test
