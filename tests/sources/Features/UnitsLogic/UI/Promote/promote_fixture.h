// The promote popups over the promote owner (units_promote.textproto): rare
// units rise on two rare donors of their faction, the popups' atlas is in,
// the rating arena stands and the start hint was given long ago. Main thread
// of the test only.
#pragma once

#include "sources/Features/Arenas/RatingArena/Api/Logics/RatingArenaBattleLogic.h"
#include "sources/Features/UnitsLogic/UI/Promote/PromotePopup.h"
#include "tests/sources/Features/UnitsLogic/UI/Info/unit_info_popup_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace promote_test {

// Units of units_promote.textproto.
constexpr uint32_t kMaster = 1, kKv1 = 2, kSu76 = 3, kLocked = 4, kGerman = 5, kCommon = 6, kKv1Low = 7,
                   kInfantry = 8;
constexpr unsigned kUnitsSummonConfig = 66;

class PromoteTest : public unit_info_test::UnitInfoTest {
protected:
    proto_vantor::OwnerEnterResponse ownerState() override {
        return game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("units_promote.textproto");
    }
    // The commanders' fixture records the reset popup's name.
    void registerPopups() override {}
    void SetUp() override {
        UnitInfoTest::SetUp();
        units_logic::ui::registerPromotePopup();
        ASSERT_TRUE(Material::loadAtlas("units_promote", "packs/features/units_promote", file::stData));
        setRareFuse(2);
        arena = rating_arena::api::RatingArenaBattleLogic::testing::create();
        units_logic::ui::PromotePopup::testing::resetHintCheck();
        units_logic::api::UnitsLogic::get()->clearSavedData("hint_uids", "arsenal");
        // Most tests choose a master: the hint stays out of their way.
        setHintRecord({91, 92, 93});
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        rating_arena::api::RatingArenaBattleLogic::testing::remove();
        if (app::getInitCount() > 0)
            Material::unloadAtlas("units_promote");
        UnitInfoTest::TearDown();
    }

    // Rare units rise on `count` rare donors of their faction.
    static void setRareFuse(int count) {
        const std::string rare = "units_fuse_settings.rare";
        game_test::setConfigString(kUnitsSummonConfig, rare, "tier", "rare");
        game_test::setConfigInt(kUnitsSummonConfig, rare, "count", count);
    }
    static void setHintRecord(const std::vector<int64_t>& uids) {
        units_logic::api::UnitsLogic::get()->setSavedArray(uids, "hint_uids", "arsenal");
    }
    static std::vector<int64_t> hintRecord() {
        return units_logic::api::UnitsLogic::get()->getSavedArray("hint_uids", "arsenal");
    }

    rating_arena::api::RatingArenaBattleLogic* arena = nullptr;
};

} // namespace promote_test
