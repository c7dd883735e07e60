// The possibility checker over the equipment-and-medal owner with two units
// wearing its pieces: a unit's gear differing from the best, and worn
// equipment and medals whose next step can be paid, for a piece, a unit and
// the strongest units, with the levels that skip a unit.
#include "sources/Features/NotificationsLogic/Api/possibility_checker.h"

#include "sources/Features/Shop/Api/Logics/ShopBySoft.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "tests/support/game/equip_medals_fixture.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <utility>

namespace possibility_checker_gear_test {

using gameAPI::resource::Type;

bool check(uint32_t possibility, int id = -1) {
    return notifications_logic::api::possibility_checker::check(possibility, id);
}

// 1001 wears the common head 12 and the infantry medal 65; 1002 the rare tank
// weapon 30.
constexpr int kInfantry = 1001, kTank = 1002;
constexpr int kHead = 12, kMedal = 65;

class PossibilityCheckerGear : public game_test::EquipMedalsTest {
protected:
    void registerFeatures(bool registered) override {
        // The units' powers read the model's stats.
        if (registered)
            game_test::installModelConfigs();
        equip_logic::api::EquipLogic::registerFeature(registered);
        medal_logic::api::MedalLogic::registerFeature(registered);
        units_logic::api::UnitsLogic::registerFeature(registered);
    }
    proto_vantor::OwnerEnterResponse ownerState() override {
        // Read as the enter builds the units: epic units wear medals.
        game_test::configDict(62, "").addString("unlock_unit_tier", "epic");
        proto_vantor::OwnerEnterResponse state = EquipMedalsTest::ownerState();
        state.mutable_summon()->set_current_faction(proto_vantor::USSR);
        // One weapon of the two on the tank, as a slot holds one; the
        // infantry wears the infantry medal, whose stats the configs hold.
        proto_vantor::Inventory& inventory = *state.mutable_profile()->mutable_inventory();
        for (proto_vantor::Equipment& equip : *inventory.mutable_equipments()->mutable_equipments())
            if (equip.equipment_id() == 32)
                equip.clear_on_unit_id();
        for (proto_vantor::Medal& medal : *inventory.mutable_medals()->mutable_medals()) {
            if (medal.medal_id() == 66)
                medal.clear_on_unit_id();
            if (medal.medal_id() == kMedal)
                medal.set_on_unit_id(kInfantry);
        }
        proto_vantor::Units* units = state.mutable_profile()->mutable_units();
        units->set_unit_slots(40);
        for (const auto& [uid, type] :
             {std::pair{kInfantry, proto_vantor::USSR_INFANTRY}, std::pair{kTank, proto_vantor::PANZER_IV}}) {
            proto_vantor::Unit* unit = units->add_units();
            unit->set_unit_id(uid);
            unit->mutable_unit_info()->set_unit_type(type);
            unit->mutable_unit_info()->set_unit_tier(proto_vantor::EPIC_UNIT);
            unit->mutable_unit_info()->set_level(20);
        }
        return state;
    }
    static void setLevel(int uid, uint32_t level) { PlayerProfile::getUnit(uid, true)->setLevel(level); }
};

TEST_F(PossibilityCheckerGear, AUnitAboveLevelOneLightsWhileItsGearDiffersFromTheBest) {
    // A free rare head beats the infantry's common one; the tank wears its best.
    EXPECT_TRUE(check(16, kInfantry));
    EXPECT_FALSE(check(16, kTank));
    EXPECT_TRUE(check(17));
    setLevel(kInfantry, 1);
    EXPECT_FALSE(check(16, kInfantry)) << "level 1 is skipped";
    EXPECT_FALSE(check(17));
    setLevel(kInfantry, 20);
    units_logic::api::UnitsLogic& units = *units_logic::api::UnitsLogic::get();
    ASSERT_TRUE(units.autoEquip(kInfantry));
    units.autoPutOnMedals(kInfantry);
    EXPECT_FALSE(check(16, kInfantry));
    EXPECT_FALSE(check(17));
    EXPECT_FALSE(check(16, 777)) << "no such unit";
}

TEST_F(PossibilityCheckerGear, WornPiecesLightWhileTheirNextStepIsPaidOnUnitsAboveLevelTen) {
    const struct {
        uint32_t possibility;
        int id;
    } rows[] = {
        {18, kHead}, {19, kInfantry}, {19, kTank}, {20, -1}, {21, kMedal}, {22, kInfantry}, {23, -1},
    };
    for (const auto& row : rows)
        EXPECT_FALSE(check(row.possibility, row.id)) << row.possibility << " " << row.id << " without money";
    setOwned(Type::Money, 10000);
    for (const auto& row : rows)
        EXPECT_TRUE(check(row.possibility, row.id)) << row.possibility << " " << row.id;
    EXPECT_FALSE(check(22, kTank)) << "no medal worn";
    EXPECT_FALSE(check(18, 10)) << "not worn";
    EXPECT_FALSE(check(21, 60)) << "not worn";
    EXPECT_FALSE(check(18, 777)) << "no such piece";

    setLevel(kInfantry, 10);
    for (const auto& [possibility, id] :
         {std::pair{18, kHead}, {19, kInfantry}, {21, kMedal}, {22, kInfantry}})
        EXPECT_FALSE(check(possibility, id)) << possibility << " at level 10";
    EXPECT_FALSE(check(23)) << "only the infantry wears a medal";
    EXPECT_TRUE(check(20)) << "the tank";
}

TEST_F(PossibilityCheckerGear, TheStrongestUnitsAreAsManyAsTheirConfigsSay) {
    setOwned(Type::Money, 10000);
    game_test::configDict(57, "").addInt("hud_notif_heroes_count", 0);
    EXPECT_FALSE(check(20));
    EXPECT_TRUE(check(23)) << "its own config";
    game_test::configDict(62, "").addInt("hud_notif_heroes_count", 0);
    EXPECT_FALSE(check(23));
}

// Fifteen level-30 panzers besides the two, none wearing anything; the
// main soft shop's slot 0 sells a rare infantry head, slot 1 only gold.
class PossibilityCheckerSoftShop : public PossibilityCheckerGear {
protected:
    static constexpr uint32_t kPanzers = 2001, kPanzerCount = 15;

    void SetUp() override {
        PossibilityCheckerGear::SetUp();
        shop::api::ShopBySoft::testing::create();
        proto_vantor::Shop shop;
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
            "shop_type: MAIN_SHOP slots { cost: 10 resource_type: MONEY index: 0 available_count: 1 reward { "
            "reward_items { reward_item_type: EQUIPMENT equipment_info { equipment_info { equip_type: "
            "INFANTRY_HEAD tier: RARE_EQUIPMENT grade: 1 faction: USSR } } } } } slots { cost: 10 "
            "resource_type: MONEY index: 1 available_count: 1 reward { reward_items { reward_item_type: "
            "RESOURCE "
            "resource_info { resource_type: GOLD amount: 5 } } } }",
            &shop));
        ASSERT_TRUE(shop::api::ShopBySoft::get()->load(shop));
    }
    void TearDown() override {
        shop::api::ShopBySoft::testing::remove();
        PossibilityCheckerGear::TearDown();
    }
    proto_vantor::OwnerEnterResponse ownerState() override {
        proto_vantor::OwnerEnterResponse state = PossibilityCheckerGear::ownerState();
        for (uint32_t uid = kPanzers; uid < kPanzers + kPanzerCount; ++uid) {
            proto_vantor::Unit* unit = state.mutable_profile()->mutable_units()->add_units();
            unit->set_unit_id(uid);
            unit->mutable_unit_info()->set_unit_type(proto_vantor::PANZER_IV);
            unit->mutable_unit_info()->set_unit_tier(proto_vantor::EPIC_UNIT);
            unit->mutable_unit_info()->set_level(30);
        }
        return state;
    }
    static int slot(int index) { return int(shop::api::ShopBySoft::ShopType::Main) << 16 | index; }
};

TEST_F(PossibilityCheckerSoftShop, TheShopsEquipmentBeatsAPieceWornByOneOfTheFifteenStrongest) {
    EXPECT_FALSE(check(50, slot(1))) << "no equipment sold";
    // The infantry at level 2, the weakest of seventeen; the others' heads
    // are empty.
    setLevel(kInfantry, 2);
    EXPECT_FALSE(check(50, slot(0)));
    // Three panzers at level 1 no longer count: the infantry is among the
    // fifteen.
    for (uint32_t uid = kPanzers; uid < kPanzers + 3; ++uid)
        setLevel(int(uid), 1);
    EXPECT_TRUE(check(50, slot(0)));
    PlayerProfile::getUnit(kInfantry, true)->setTier(gameAPI::Unit::Tier::RarePlus);
    EXPECT_FALSE(check(50, slot(0))) << "below epic";
}

} // namespace possibility_checker_gear_test
