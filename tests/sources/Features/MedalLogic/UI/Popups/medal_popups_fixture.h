// The medal popups over the entered equipment-and-medal owner: the medal and
// units features, the game's fonts, the UI library with the medal atlases,
// the page bases' hooks, the sound banks, a USSR tank and a USSR infantry
// unit, and recorders of the popups the medal popups open by name. Main
// thread of the test only.
#pragma once

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "platform/fmod/fmod.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/MedalLogic/UI/Popups/medal_popups.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "sources/Tools/Sound/sfx_manager.h"
#include "tests/support/base/paths.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/equip_medals_fixture.h"
#include "tests/support/game/game_fonts.h"
#include "tests/support/game/ui_library_start.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace medal_popups_test {

using gameAPI::Medal;
using gameAPI::Unit;

// What a popup opened by name was given: its name and, for the payloads the
// medal popups send, what they carry.
struct Opened {
    std::string name;
    std::shared_ptr<Medal> medal;
    size_t rewardItems = 0;
    std::vector<gameAPI::RewardItem> medals;
};

class RecordingPopup : public PopupPage {
public:
    static std::vector<Opened>& opened() {
        static std::vector<Opened> list;
        return list;
    }
    bool _validateCreationParam(Params& params) override {
        Opened entry{getName(), nullptr, 0, {}};
        if (params.holds<std::shared_ptr<Medal>>())
            entry.medal = params.getValue<std::shared_ptr<Medal>>();
        if (params.holds<gameAPI::Reward>()) {
            entry.rewardItems = params.getValue<gameAPI::Reward>().getNumItems();
            entry.medals = params.getValue<gameAPI::Reward>().getMedals();
        }
        opened().push_back(entry);
        return true;
    }
};

inline PopupCreator<RecordingPopup> gRewardPopupCreator{"RewardPopup", {3, 3}};

// Grades 0 to 2 of the owner's medal types at the tiers it holds.
inline const std::string kMedalStats = [] {
    std::string grades;
    for (int grade = 0; grade < 3; ++grade)
        grades += "<dict><key>hp</key><real>" + std::to_string(10 + grade) +
                  "</real><key>dps</key><real>5</real></dict>";
    std::string tiers;
    for (const char* tier : {"common", "rare", "rare_plus", "epic"})
        tiers += std::string("<key>") + tier + "</key><array>" + grades + "</array>";
    return "<key>medals</key><dict><key>tank_orden_atk_2</key><dict>" + tiers +
           "</dict><key>infantry_orden_atk_4</key><dict>" + tiers + "</dict></dict>";
}();
// Precise shot works from rare on.
inline const char* const kAbilities =
    "<key>precise_shot</key><dict><key>medal_levels</key><dict>"
    "<key>rare</key><dict><key>crit_coef</key><real>0.2</real></dict></dict></dict>";

constexpr int kUIEffectsQueue = 12;
// Tank attack medals (USSR) and an infantry attack medal of the owner state.
constexpr auto kTankAttack = static_cast<Medal::Type>(7);
constexpr auto kInfantryAttack = static_cast<Medal::Type>(22);

class MedalPopups : public game_test::MedalFeatureTest {
protected:
    void adjustStart(app::InitParams& params) override {
        game_test::linkBundleWithFonts(mBundle);
        std::snprintf(params.dataPath, sizeof(params.dataPath), "%s", mBundle.path().c_str());
    }
    void registerFeatures(bool registered) override {
        MedalFeatureTest::registerFeatures(registered);
        units_logic::api::UnitsLogic::registerFeature(registered);
    }
    // Two units in the units feature's state: a USSR tank (11) and USSR
    // infantry (12).
    proto_vantor::OwnerEnterResponse ownerState() override {
        proto_vantor::OwnerEnterResponse response = MedalFeatureTest::ownerState();
        EXPECT_TRUE(google::protobuf::TextFormat::MergeFromString(
            "profile { units { base_uid: 100 unit_slots: 10"
            "  units { unit_id: 11 unit_info { unit_type: T_34 unit_tier: COMMON_UNIT level: 1 } }"
            "  units { unit_id: 12 unit_info { unit_type: USSR_INFANTRY unit_tier: COMMON_UNIT level: 1 } } "
            "} }"
            "summon { current_faction: USSR faction_update_timestamp: 999000 }",
            &response));
        return response;
    }
    void SetUp() override {
        MedalFeatureTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(63, kMedalStats));
        ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(3, kAbilities));
        game_test::sendConfigsApplied({3, 63});
        ASSERT_NO_FATAL_FAILURE(game_test::loadGameFonts());
        ASSERT_NO_FATAL_FAILURE(game_test::startUILibrary());
        for (const char* atlas : {"medal_cards", "summon", "warbase_hud"})
            ASSERT_TRUE(
                Material::loadAtlas(atlas, (std::string("packs/features/") + atlas).c_str(), file::stData));
        ASSERT_TRUE(vary::createQueue(kUIEffectsQueue, {512, 0.001f, 10.0f, "VARY_UI_EFFECTS_QUEUE"}));
        UIAffectorsWrapper::init(kUIEffectsQueue);
        PopupPage::installToolkitHooks();
        // As the game root does, so that the popups' creators are linked.
        medal_logic::ui::keepPopups();
        banksLoaded() = 0;
        event::regHandler<event::Id::SoundBanksLoaded, onBanksLoaded>();
        PacksManager::init();
        sfx_manager::init();
        // The banks load on their own thread: wait for them, not for a number of frames.
        ASSERT_GE(frames.pumpUntilReal([] { return banksLoaded() == 1; }), 0);
        // Every medal type takes precise shot, but the infantry attack medal.
        plist::Elem abilities = game_test::configDict(62, "ability_by_type");
        for (int type = 0; type < static_cast<int>(Medal::Type::Num); ++type)
            if (Medal::Type(type) != kInfantryAttack)
                abilities.addString(Medal::typeToString(Medal::Type(type)), "precise_shot");
        abilities.addString(Medal::typeToString(kInfantryAttack), "no_such_ability");
        RecordingPopup::opened().clear();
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
            for (const char* atlas : {"warbase_hud", "summon", "medal_cards"})
                Material::unloadAtlas(atlas);
        game_test::stopUILibrary();
        MedalFeatureTest::TearDown();
        audio::testing::reset();
    }

    static int& banksLoaded() {
        static int count = 0;
        return count;
    }
    static void onBanksLoaded() { ++banksLoaded(); }

    static std::shared_ptr<Unit> unit(uint32_t uid) { return PlayerProfile::getUnit(uid, true); }
    static units_logic::api::UnitsLogic& units() { return *units_logic::api::UnitsLogic::get(); }

    void run(int frames) {
        for (int i = 0; i < frames; ++i)
            frame();
    }
    // Shows the popup by name and lets its opening end; the top popup.
    template <class T> T* show(const Page::Params& params) {
        if (!PopupPage::show(T::getPageName(), params, nullptr))
            return nullptr;
        run(3);
        return dynamic_cast<T*>(page_manager::getPopup(0, true));
    }
    static bool isOpen(const char* name) {
        const Page* top = page_manager::getPopup(0, true);
        return top && top->getName() == name;
    }
    // The sound events played since the test began.
    static std::vector<std::string> played() {
        std::vector<std::string> out;
        for (const auto& instance : audio::testing::instances())
            if (instance.path.rfind("event:/Equipment/", 0) == 0)
                out.push_back(instance.path.substr(std::string("event:/Equipment/").size()));
        return out;
    }

    const uint32_t mTank = 11;
    const uint32_t mInfantry = 12;

private:
    oracle::TempDir mBundle;
};

} // namespace medal_popups_test
