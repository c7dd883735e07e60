// The power the fixture server gives the other players it sends
// (tests/server/squad_power.py) is the one the game computes for them on the
// bundle's configs: each profile's, as an alliance's member rows show it, and
// its squad's, as an arena's rows do.
#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/CommonApi/PlayerInfo/AlienProfile.h"
#include "sources/CommonApi/Units/UnitBonuses.h"
#include "sources/Context/Protocol/Proto/alien_profile.pb.h"
#include "sources/Context/Protocol/Proto/attack.pb.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/support/base/paths.h"
#include "tests/support/game/commander_configs.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace other_players_power_test {

struct Case {
    const char* what;
    const char* profile;
};

// Each kind's stats, class coefficients, level and tier coefficients, and
// what units wear: every slot, emblems of a playable faction and none, medals
// of both slots, a grade past the highest and protocol tiers on either side
// of the reordered ten; commanders past the four counted, two of one kind.
const Case kCases[] = {
    {"one unit of each class at special, common and late levels",
     R"pb(equipped_units { unit { unit_id: 11 unit_info { unit_type: T_34 unit_tier: RARE_UNIT level: 10 } } }
          equipped_units { unit { unit_id: 12 unit_info { unit_type: USSR_INFANTRY unit_tier: EPIC_PLUS_UNIT
                                                          level: 57 } } }
          equipped_units { unit { unit_id: 13 unit_info { unit_type: SU_76 unit_tier: ASCENDED_PLUS_3_UNIT
                                                          level: 400 } } }
          equipped_units { unit { unit_id: 14 unit_info { unit_type: PANZER_IV unit_tier: ASCENDED_3_UNIT
                                                          level: 1000 } } })pb"},
    {"a league factor raises the main attributes",
     R"pb(single_arena_league_bonus: 1.234
          equipped_units { unit { unit_id: 21 unit_info { unit_type: KV_1 unit_tier: LEGENDARY_UNIT level: 31 } } }
          equipped_units { unit { unit_id: 22 unit_info { unit_type: PANTHER unit_tier: COMMON_UNIT level: 1 } } })pb"},
    {"equipment in every slot, with an emblem and without",
     R"pb(equipped_units {
            unit { unit_id: 31 unit_info { unit_type: T_34 unit_tier: COMMON_UNIT level: 12 } }
            equipments { equipment_info { equip_type: TANK_TRACK tier: COMMON_EQUIPMENT grade: 1 faction: USSR
                                          is_modified_with_emblem: true } count: 1 equipment_id: 901 }
            equipments { equipment_info { equip_type: TANK_HEAD tier: EPIC_EQUIPMENT grade: 3 faction: GERMANY }
                         equipment_id: 902 }
            equipments { equipment_info { equip_type: TANK_BODY tier: ASCENDED_PLUS_EQUIPMENT grade: 2
                                          faction: AMERICA is_modified_with_emblem: true } equipment_id: 903 }
            equipments { equipment_info { equip_type: TANK_WEAPON tier: CRUDE_EQUIPMENT grade: 3 }
                         equipment_id: 904 }
          }
          equipped_units {
            unit { unit_id: 32 unit_info { unit_type: USSR_INFANTRY unit_tier: RARE_UNIT level: 8 } }
            equipments { equipment_info { equip_type: INFANTRY_WEAPON tier: HEROIC_EQUIPMENT grade: 2
                                          faction: UNITED_KINGDOM is_modified_with_emblem: true }
                         equipment_id: 905 }
          })pb"},
    {"medals of both slots",
     R"pb(equipped_units {
            unit { unit_id: 41 unit_info { unit_type: SU_76 unit_tier: EPIC_UNIT level: 20 } }
            medals { medal_info { medal_type: ARTA_ORDEN_ATK_1 tier: RARE_PLUS_MEDAL grade: 2 } count: 1
                     medal_id: 951 }
            medals { medal_info { medal_type: ARTA_ORDEN_DEF_1 tier: ASCENDED_PLUS_MEDAL grade: 7 } count: 1
                     medal_id: 952 }
          }
          equipped_units {
            unit { unit_id: 42 unit_info { unit_type: T_34 unit_tier: HEROIC_PLUS_UNIT level: 44 } }
            medals { medal_info { medal_type: TANK_ORDEN_ATK_2 tier: LEGENDARY_MEDAL } count: 1 medal_id: 953 }
          })pb"},
    {"six commanders, two of one kind, at special and common levels",
     R"pb(equipped_units { unit { unit_id: 51 unit_info { unit_type: KV_1 unit_tier: COMMON_UNIT level: 2 } } }
          commanders { commander_id: 61 info { type: G_ZHUKOV tier: COMMON_COMMANDER level: 5 } }
          commanders { commander_id: 62 info { type: G_ZHUKOV tier: EPIC_COMMANDER level: 40 } }
          commanders { commander_id: 63 info { type: E_ROMMEL tier: RARE_COMMANDER level: 12 } }
          commanders { commander_id: 64 info { type: B_MONTGOMERY tier: COMMON_COMMANDER level: 1 } }
          commanders { commander_id: 65 info { type: D_EISENHOWER tier: RARE_PLUS_COMMANDER level: 330 } }
          commanders { commander_id: 66 info { type: K_ROKOSSOVSKY tier: COMMON_COMMANDER level: 4 } })pb"},
};

class OtherPlayersPower : public game_test::CommanderConfigTest {
protected:
    void SetUp() override {
        CommanderConfigTest::SetUp();
        // The server reads the bundle's configs.
        for (const auto& [index, name] : {std::pair<unsigned, const char*>{14, "commanders_config"},
                                          {16, "commanders_stats"},
                                          {56, "units"},
                                          {57, "units_equipment"},
                                          {58, "units_equipment_stats"},
                                          {62, "units_medals"},
                                          {63, "units_medals_stats"},
                                          {65, "units_stats"}})
            game_test::installBundleConfig(index, name);
        gameAPI::Unit::initSystem(100);
        gameAPI::Commander::initSystem(500);
        gameAPI::power_calc::init();
    }
};

TEST_F(OtherPlayersPower, TheServersPowersAreTheGames) {
    oracle::TempDir files;
    std::string command = oracle::python() + " " + test_support::sourceDir() +
                          "/tests/server/squad_power.py --python-modules " + test_support::binaryDir() +
                          "/fixture_server_py";
    std::vector<proto_vantor::AlienProfile> profiles;
    for (const Case& c : kCases) {
        proto_vantor::AlienProfile& message = profiles.emplace_back();
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(c.profile, &message)) << c.what;
        const std::string path = files.file(std::to_string(profiles.size()));
        oracle::writeFile(path, message.SerializeAsString());
        command += " " + path;
    }
    const oracle::Result server = oracle::run(command);
    ASSERT_EQ(server.status, 0) << server.out;
    std::istringstream lines(server.out);
    for (size_t i = 0; i < profiles.size(); ++i) {
        const proto_vantor::AlienProfile& message = profiles[i];
        uint64_t profilePower = 0, squadPower = 0;
        ASSERT_TRUE(lines >> profilePower >> squadPower) << kCases[i].what;

        gameAPI::AlienProfile profile;
        ASSERT_TRUE(profile.load(message));
        EXPECT_EQ(profile.getPower(), profilePower) << kCases[i].what;

        proto_vantor::AttackUnitsInfo units;
        for (const proto_vantor::EquippedUnit& unit : message.equipped_units())
            *units.add_equipped_units()->mutable_equipped_unit() = unit;
        *units.mutable_commanders() = message.commanders();
        gameAPI::Squad squad;
        ASSERT_TRUE(squad.load(units, gameAPI::UnitBonuses::createFromAlienProfile(message)));
        EXPECT_EQ(squad.getPower(), squadPower) << kCases[i].what;
        EXPECT_GT(squadPower, 0u) << kCases[i].what;
    }
}

} // namespace other_players_power_test
