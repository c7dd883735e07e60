// The research center raising parameter researches: the price spent, the
// secondary damage research following the damage one, and the quest that
// counts the researches at the level reached.
#include "sources/CommonApi/ParameterResearch/ParameterResearches.h"
#include "sources/Features/WarBase/Api/Buildings/ResearchCenterBuilding.h"
#include "tests/sources/Features/WarBase/Api/war_base_fixture.h"

#include <algorithm>
#include <cstdlib>

namespace {

using namespace war_base_test;
using war_base::api::ResearchCenterBuilding;
using Attribute = gameAPI::Unit::Attribute;
using Key = gameAPI::ParameterResearch::Info;

// Five researches at level 4, USSR tank HP at 3 and armor at 10, with the
// research center.
constexpr const char* kResearchBase = R"(
profile {
  player_info { account_id: "acc-1" name: "P1" }
  resources { resource_type: GOLD amount: 1000 }
}
parameter_researches { key { parameter: HP unit_class: TANK faction: USSR } level: 3 }
parameter_researches { key { parameter: HP unit_class: INFANTRY faction: USSR } level: 4 }
parameter_researches { key { parameter: ARMOR unit_class: TANK faction: USSR } level: 10 }
parameter_researches { key { parameter: ARMOR unit_class: INFANTRY faction: USSR } level: 4 }
parameter_researches { key { parameter: ARMOR unit_class: TANK faction: GERMANY } level: 4 }
parameter_researches { key { parameter: ARMOR unit_class: INFANTRY faction: GERMANY } level: 4 }
parameter_researches { key { parameter: HP unit_class: TANK faction: GERMANY } level: 4 }
war_base {
  buildings { id: 1 level: 5 place: 1000 building_type: HEADQUARTERS }
  buildings { id: 2 level: 1 place: 1 building_type: RESEARCH_CENTER }
  buildings_base_uid: 3
  builders_count: 2
  unlocked_places: [1]
  is_unlocked: true
}
action_base_uid: 1
apply_actions_delay_ms: 0
)";

class WarBaseResearch : public WarBaseTest {
protected:
    void SetUp() override {
        WarBaseTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(game_test::installConfigPlist(64, "../warbase/configs/units_researches"));
    }
    ResearchCenterBuilding& center() {
        return *static_cast<ResearchCenterBuilding*>(enterBase(kResearchBase).getBuilding(2));
    }
    static uint32_t levelOf(const Key& key) {
        return PlayerProfile::getParameterResearches().get(key).getLevel();
    }

    static constexpr auto kTank = gameAPI::Unit::Type::Tank;
    static constexpr auto kUssr = gameAPI::Unit::Faction::Ussr;
};

TEST_F(WarBaseResearch, DamageRaisesItsSecondaryToo) {
    ResearchCenterBuilding& building = center();
    const Key dps{Attribute::Dps, kTank, kUssr};
    const Key secondary{Attribute::DpsSecondary, kTank, kUssr};
    ASSERT_EQ(building.canUpgradeResearch(dps, 0), ResearchCenterBuilding::ResearchOk);
    ASSERT_TRUE(building.upgradeResearch(dps));
    EXPECT_EQ(levelOf(dps), 1u);
    EXPECT_EQ(levelOf(secondary), 1u);
    EXPECT_EQ(PlayerProfile::getResources().getAmount(Resource::Gold), 990u) << "one price for both";
    game_test::takePendingBatch();
}

TEST_F(WarBaseResearch, ReachingLevelFourCountsTheResearchesThere) {
    ResearchCenterBuilding& building = center();
    Timeline timeline;
    const Key hp{Attribute::Hp, kTank, kUssr};
    ASSERT_TRUE(building.upgradeResearch(hp));
    // 126 + 4: "upgrade_researches_to_level_4", with the seven now at 4 or above.
    const std::vector<std::string> lines = timeline.take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "q130 7"), lines.end()) << testing::PrintToString(lines);

    game_test::takePendingBatch();

    // Level 11 is past the counted levels: no quest.
    ASSERT_TRUE(building.upgradeResearch({Attribute::Armor, kTank, kUssr}));
    for (const std::string& line : timeline.take()) {
        const int quest = line[0] == 'q' ? std::atoi(line.c_str() + 1) : 0;
        EXPECT_FALSE(quest >= 127 && quest <= 137) << line;
    }
    EXPECT_EQ(building.canUpgradeResearch({Attribute::Armor, kTank, kUssr}, 0),
              ResearchCenterBuilding::ResearchMaxLevel);
    game_test::takePendingBatch();
}

} // namespace
