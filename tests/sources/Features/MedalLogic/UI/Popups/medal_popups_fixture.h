// The medal popups over the entered equipment-and-medal owner: the medal and
// units features, the popup stage with the medal atlases, a USSR tank and a
// USSR infantry unit, and recorders of the popups the medal popups open by
// name. Main thread of the test only.
#pragma once

#include "TolmarEngine/native/ui/page_manager.h"
#include "platform/fmod/fmod.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/MedalLogic/UI/Popups/medal_popups.h"
#include "sources/Features/RewardsLogic/UI/Popups/RewardPopup.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/equip_medals_fixture.h"
#include "tests/support/game/popup_stage.h"
#include "tests/support/game/recording_popup.h"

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

inline PopupCreator<game_test::RecordingPopupFor<rewards_logic::ui::RewardPopup, RecordingPopup>>
    gRewardPopupCreator{"RewardPopup", {3, 3}};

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

// Tank attack medals (USSR) and an infantry attack medal of the owner state.
constexpr auto kTankAttack = static_cast<Medal::Type>(7);
constexpr auto kInfantryAttack = static_cast<Medal::Type>(22);

class MedalPopups : public game_test::PopupStageTest<game_test::MedalFeatureTest> {
protected:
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
        ASSERT_NO_FATAL_FAILURE(startStage({"medal_cards", "summon", "warbase_hud"}));
        // As the game root does, so that the popups' creators are linked.
        medal_logic::ui::registerPopups();
        // Every medal type takes precise shot, but the infantry attack medal.
        plist::Elem abilities = game_test::configDict(62, "ability_by_type");
        for (int type = 0; type < static_cast<int>(Medal::Type::Num); ++type)
            if (Medal::Type(type) != kInfantryAttack)
                abilities.addString(Medal::typeToString(Medal::Type(type)), "precise_shot");
        abilities.addString(Medal::typeToString(kInfantryAttack), "no_such_ability");
        RecordingPopup::opened().clear();
    }
    void TearDown() override {
        stopStage();
        MedalFeatureTest::TearDown();
        audio::testing::reset();
    }

    static std::shared_ptr<Unit> unit(uint32_t uid) { return PlayerProfile::getUnit(uid, true); }
    static units_logic::api::UnitsLogic& units() { return *units_logic::api::UnitsLogic::get(); }

    // Shows the popup by name and lets its opening end; the top popup.
    template <class T> T* show(const Page::Params& params) { return showFor<T>(params, 3); }
    static bool isOpen(const char* name) {
        const Page* top = page_manager::getPopup(0, true);
        return top && top->getName() == name;
    }
    const uint32_t mTank = 11;
    const uint32_t mInfantry = 12;
};

} // namespace medal_popups_test
