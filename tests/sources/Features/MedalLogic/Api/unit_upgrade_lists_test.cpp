// The units feature's lists of worn items that can be upgraded or modified
// now, asked of the real equipment and medal logics over their small configs:
// each list keeps what its logic allows and follows the player's resources.
#include "sources/Features/MedalLogic/Api/MedalLogic.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "tests/support/game/equip_medals_fixture.h"

namespace {

using gameAPI::Unit;
using Type = gameAPI::resource::Type;
using Uids = std::vector<uint32_t>;

// A t_34 and a panzer_iv; the lists read slots, not whether a piece fits.
constexpr uint32_t kTank = 1001, kPanzer = 1002;

class UnitUpgradeListsTest : public game_test::EquipMedalsTest {
protected:
    void registerFeatures(bool registered) override {
        equip_logic::api::EquipLogic::registerFeature(registered);
        medal_logic::api::MedalLogic::registerFeature(registered);
        units_logic::api::UnitsLogic::registerFeature(registered);
        if (registered)
            quests::api::QuestsLogic::testing::create();
        else
            quests::api::QuestsLogic::testing::remove();
    }
    void SetUp() override {
        EquipMedalsTest::SetUp();
        // The owner state names wearers it does not hold: start every unit bare.
        for (const auto& equip : PlayerProfile::getInventory().getEquips())
            equip->removeFromUnit();
        for (const auto& medal : PlayerProfile::getInventory().getMedals())
            medal->removeFromUnit();
        proto_vantor::Units units;
        units.set_unit_slots(10);
        for (const auto& [uid, name] :
             {std::pair{kTank, Unit::Name::T34}, std::pair{kPanzer, Unit::Name::PanzerIv}}) {
            proto_vantor::Unit* unit = units.add_units();
            unit->set_unit_id(uid);
            unit->mutable_unit_info()->set_unit_type(Unit::nameToProto(name));
            unit->mutable_unit_info()->set_unit_tier(Unit::tierToProto(Unit::Tier::Rare));
            unit->mutable_unit_info()->set_level(1);
        }
        PlayerProfile::getUnitsInventory().load(units, &PlayerProfile::getInventory());
        holdNoTokens();
        setOwned(Type::Money, 0);
        ASSERT_NE(units_logic::api::UnitsLogic::get(), nullptr);
    }
    // The units feature loads its summon state too.
    proto_vantor::OwnerEnterResponse ownerState() override {
        proto_vantor::OwnerEnterResponse owner = EquipMedalsTest::ownerState();
        owner.mutable_summon()->set_current_faction(proto_vantor::USSR);
        owner.mutable_summon()->set_faction_update_timestamp(kNow + 86400);
        return owner;
    }
    static units_logic::api::UnitsLogic& units() { return *units_logic::api::UnitsLogic::get(); }
};

TEST_F(UnitUpgradeListsTest, EquipmentListsFollowTheEquipmentLogic) {
    // Head 10 needs 60 points: the free heads 11 and 13 give them for 40 money.
    ASSERT_TRUE(units().putOnEquips(kTank, {10}));
    EXPECT_TRUE(units().getUpgradableEquips(kTank).empty());
    setOwned(Type::Money, 40);
    EXPECT_EQ(units().getUpgradableEquips(kTank), Uids{10});

    // The rare German weapon: emblems decide, money does not.
    ASSERT_TRUE(units().putOnEquips(kPanzer, {30}));
    setOwned(Type::FactionEmblemGermany, 0);
    EXPECT_TRUE(units().getModifiableEquips(kPanzer).empty()) << "emblems missing";
    setOwned(Type::FactionEmblemGermany, 5);
    setOwned(Type::Money, 0);
    EXPECT_EQ(units().getModifiableEquips(kPanzer), Uids{30}) << "emblems paid, money missing";
    setOwned(Type::Money, 200);
    EXPECT_EQ(units().getModifiableEquips(kPanzer), Uids{30});
    ASSERT_TRUE(units().putOnEquips(kPanzer, {32}));
    EXPECT_TRUE(units().getModifiableEquips(kPanzer).empty()) << "crude has no modification price";
    EXPECT_TRUE(units().getUpgradableEquips(999).empty());
}

TEST_F(UnitUpgradeListsTest, MedalListsSplitGradeFromTierSteps) {
    setOwned(Type::Money, 1000);
    // 60 is below its tier's top grade; 63 at rare's top, rising on free medals.
    ASSERT_TRUE(units().putOnMedals(kTank, {60}));
    EXPECT_EQ(units().getGradeUpgradableMedals(kTank), Uids{60});
    EXPECT_TRUE(units().getTierUpgradableMedals(kTank).empty());
    ASSERT_TRUE(units().putOnMedals(kTank, {63}));
    EXPECT_TRUE(units().getGradeUpgradableMedals(kTank).empty());
    EXPECT_EQ(units().getTierUpgradableMedals(kTank), Uids{63});
    setOwned(Type::Money, 0);
    EXPECT_TRUE(units().getTierUpgradableMedals(kTank).empty()) << "the rise is not paid";
    EXPECT_EQ(units().getMedalsByTier(kTank), Uids{63});
}

} // namespace
