// The units feature's equipment and medal operations over the units-inventory
// owner: swaps, stack splits and merges, all-or-nothing take-offs, best sets
// with their tie rules, medal fitting and unlock, and the tier order.
#include "sources/CommonApi/Inventory/Inventory.h"
#include "sources/CommonApi/Units/power_calc.h"
#include "sources/Context/Protocol/protocol.h"
#include "tests/sources/Features/UnitsLogic/Api/units_fixture.h"
#include "tests/support/game/config_plists.h"

#include <gtest/gtest.h>

namespace units_test {
namespace {

using Actions = std::vector<std::string>;
using Records = std::vector<game_test::EventSink::Record>;

// The fixture's units and items (tests/fixtures/owner/units_inventory.textproto).
constexpr uint32_t kHead = 101, kOtherHead = 102, kBodyStack = 103, kWornBody = 104, kTrack = 105;
constexpr uint32_t kAttackMedal = 201, kFreeDefence = 203, kBritishMedal = 204, kFreeAttack = 205;

constexpr int kEquipEvent = 184, kMedalsEvent = 185;
constexpr int kUseEquipment = 101, kUseMedal = 103;

class UnitItemsTest : public UnitsTest {
protected:
    void SetUp() override {
        UnitsTest::SetUp();
        ASSERT_NE(feature(), nullptr);
        gameAPI::power_calc::init();
        // Bodies, tracks and medals of equal power within their slots, so
        // that only the tie rules choose.
        setHp(kEquipmentStats, "equipment.tank_body", "common", 50);
        setHp(kEquipmentStats, "equipment.tank_track", "crude", 20);
        for (const char* tier : {"common", "rare"})
            setHp(kMedalsStats, "medals.tank_orden_atk_2", tier, 10);
        setHp(kMedalsStats, "medals.tank_orden_def_3", "common", 10);
        items = std::make_unique<game_test::EventSink>(std::initializer_list<game_event::Id>{
            game_event::Id::UnitEquipmentChanged, game_event::Id::UnitMedalsChanged});
        mPosted = postedCount();
    }
    void TearDown() override {
        items.reset();
        UnitsTest::TearDown();
        gameAPI::power_calc::shutdown();
    }
    proto_vantor::OwnerEnterResponse ownerState() override { return unitsInventoryOwner(); }

    static size_t postedCount() { return gameAPI::protocol::testing::applyRequestsInFlight().size(); }
    // Whether actions were flushed to the server since they were last taken.
    bool flushed() const { return postedCount() != mPosted; }
    // The owner actions recorded since the last call, sent or pending.
    Actions actions() {
        Actions all;
        const auto& inFlight = gameAPI::protocol::testing::applyRequestsInFlight();
        for (size_t i = mPosted; i < inFlight.size(); ++i) {
            proto_vantor::ApplyOwnerActionRequest batch;
            EXPECT_TRUE(batch.ParseFromString(gs_test::sentEnvelope(inFlight[i]).serialized_message()));
            for (const proto_vantor::OwnerUserAction& action : batch.actions())
                all.push_back(describe(action));
        }
        for (const std::string& action : takeActions())
            all.push_back(action);
        mPosted = postedCount();
        return all;
    }
    static std::string describe(const proto_vantor::OwnerUserAction& action) {
        const game_test::RecordedAction recorded = game_test::describe(action);
        return std::to_string(recorded.category) + "." + std::to_string(recorded.member) + " " +
               recorded.fields;
    }

    static api::UnitsLogic& units() { return *feature(); }
    static std::shared_ptr<gameAPI::Equip> equip(uint32_t uid) {
        return PlayerProfile::getInventory().getEquip(uid);
    }
    static std::shared_ptr<gameAPI::Medal> medal(uint32_t uid) {
        return PlayerProfile::getInventory().getMedal(uid);
    }
    static std::shared_ptr<Unit> unit(uint32_t uid) { return PlayerProfile::getUnit(uid, true); }
    static constexpr unsigned kEquipmentStats = 58, kMedalsStats = 63;
    // Grade 0 of a tier of an item kind gets `hp` and nothing else.
    static void setHp(unsigned config, const std::string& kind, const char* tier, float hp) {
        plist::Elem tiers = game_test::configDict(config, kind);
        tiers.removeElem(tier);
        tiers.addArray(tier).addDict(nullptr).addFloat("hp", hp);
    }

    std::unique_ptr<game_test::EventSink> items;

private:
    size_t mPosted = 0;
};

TEST_F(UnitItemsTest, PieceWornElsewhereSwapsWithTheSlotsPieceNeitherStacked) {
    ASSERT_TRUE(units().putOnEquips(kEpicT34, {kOtherHead}));

    EXPECT_EQ(unit(kEpicT34)->getEquipUid(Unit::EquipSlot::Head), kOtherHead);
    EXPECT_EQ(unit(kRareT34)->getEquipUid(Unit::EquipSlot::Head), kHead);
    EXPECT_EQ(equip(kOtherHead)->getOnUnitId(), kEpicT34);
    EXPECT_EQ(equip(kHead)->getOnUnitId(), kRareT34);
    EXPECT_EQ(equip(kHead)->getCount(), 1u);
    EXPECT_EQ(equip(kOtherHead)->getCount(), 1u);
    EXPECT_TRUE(flushed());
    EXPECT_EQ(actions(), (Actions{"5.2 unit_id: 1 equipment_ids: 102"}));
    EXPECT_EQ(items->takeEngine(), (Records{{kEquipEvent, kEpicT34}}));
    EXPECT_EQ(items->takeQuests(), (Records{{kUseEquipment, 1}}));
}

TEST_F(UnitItemsTest, StackSplitsOnPutOnAndMergesOnTakeOff) {
    const size_t entries = PlayerProfile::getInventory().getEquips().size();
    ASSERT_TRUE(units().putOnEquips(kCommonKv1, {kBodyStack}));
    EXPECT_EQ(equip(kBodyStack)->getCount(), 1u);
    EXPECT_EQ(equip(kBodyStack)->getOnUnitId(), kCommonKv1);
    ASSERT_EQ(PlayerProfile::getInventory().getEquips().size(), entries + 1);
    const auto rest = PlayerProfile::getInventory().getEquips().back();
    EXPECT_EQ(rest->getCount(), 2u);
    EXPECT_EQ(rest->getOnUnitId(), 0u);
    EXPECT_TRUE(rest->isStackOf(equip(kBodyStack)->getInfo()));

    // The worn body joins the free stack of 2; the lower uid stays.
    const uint32_t restUid = rest->getUID();
    ASSERT_GT(restUid, kWornBody);
    ASSERT_TRUE(units().takeOffEquip(kEpicT34, kWornBody));
    EXPECT_EQ(equip(restUid), nullptr);
    EXPECT_EQ(equip(kWornBody)->getCount(), 3u);
    EXPECT_EQ(equip(kWornBody)->getOnUnitId(), 0u);
    EXPECT_EQ(unit(kEpicT34)->getEquipUid(Unit::EquipSlot::Body), 0u);
    EXPECT_EQ(actions(), (Actions{"5.2 unit_id: 3 equipment_ids: 103", "5.3 equipment_ids: 104"}));
    EXPECT_EQ(items->takeEngine(), (Records{{kEquipEvent, kCommonKv1}, {kEquipEvent, kEpicT34}}));
}

TEST_F(UnitItemsTest, TakeOffListIsAllOrNothing) {
    const std::vector<uint32_t> worn{kHead, kWornBody};
    ASSERT_EQ(units().getEquipUIDs(kEpicT34), worn);
    struct Case {
        const char* name;
        std::vector<uint32_t> list;
    } cases[] = {
        {"an unknown uid after a worn piece", {kHead, 999}},
        {"a piece another unit wears", {kWornBody, kOtherHead}},
        {"a free piece", {kHead, kTrack}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logs().expectLog("Unit 1 does not wear item " + std::to_string(c.list.back()));
        EXPECT_FALSE(units().takeOffEquips(kEpicT34, c.list));
        EXPECT_EQ(units().getEquipUIDs(kEpicT34), worn);
        EXPECT_EQ(equip(kHead)->getOnUnitId(), kEpicT34);
        EXPECT_EQ(equip(kOtherHead)->getOnUnitId(), kRareT34);
        EXPECT_TRUE(actions().empty());
    }
    logs().expectLog("Unit 1 does not wear item 205");
    EXPECT_FALSE(units().takeOffMedals(kEpicT34, {kAttackMedal, kFreeAttack}));
    EXPECT_EQ(medal(kAttackMedal)->getOnUnitId(), kEpicT34);
    EXPECT_TRUE(actions().empty());

    EXPECT_TRUE(units().takeOffEquips(kEpicT34, worn));
    EXPECT_TRUE(units().getEquipUIDs(kEpicT34).empty());
    EXPECT_TRUE(flushed());
    EXPECT_EQ(actions(), (Actions{"5.3 equipment_ids: 101 equipment_ids: 104"}));
    EXPECT_TRUE(items->takeEngine().empty()) << "a list take-off sends no event";
}

// Heads: 101 worn, 102 worn by the other t_34.
// Bodies: the free stack 103 and the worn 104 are equal. Tracks: 105 and 106
// are equal and free. The only weapon is German.
TEST_F(UnitItemsTest, BestSetTieRulesAndAutoEquip) {
    EXPECT_EQ(units().getBestEquipUIDs(kEpicT34), (std::vector<uint32_t>{kHead, kWornBody, kTrack}))
        << "another unit's head is not free; the worn body wins its tie; the lower track uid wins";
    EXPECT_FALSE(units().isBestEquipped(kEpicT34));

    ASSERT_TRUE(units().autoEquip(kEpicT34));
    EXPECT_EQ(actions(), (Actions{"5.2 unit_id: 1 equipment_ids: 105"})) << "only the track moves";
    EXPECT_TRUE(units().isBestEquipped(kEpicT34));

    ASSERT_TRUE(units().autoEquip(kEpicT34));
    EXPECT_TRUE(actions().empty());
    EXPECT_FALSE(flushed());
    EXPECT_EQ(items->takeEngine(), (Records{{kEquipEvent, kEpicT34}}));

    EXPECT_EQ(units().getBestEquipUIDs(kRareT34).front(), kOtherHead) << "its own head";
    EXPECT_TRUE(units().getBestEquipUIDs(999).empty());
    EXPECT_FALSE(units().isBestEquipped(999));
    EXPECT_FALSE(units().autoEquip(999));
    EXPECT_FALSE(units().putOnEquips(kEpicT34, {}));

    logs().expectLog("eqUID != eqOnUnitUID");
    EXPECT_TRUE(units().putOnEquips(kEpicT34, {kHead})) << "already worn: reported, nothing moves";
    EXPECT_EQ(units().getEquipUIDs(kEpicT34), (std::vector<uint32_t>{kHead, kWornBody, kTrack}));
}

// The best set is kept between questions: a free piece graded up in place,
// then removed, changes the answer each time.
TEST_F(UnitItemsTest, TheBestSetFollowsPiecesChangedInPlace) {
    constexpr uint32_t kOtherTrack = 106;
    ASSERT_TRUE(units().autoEquip(kEpicT34));
    ASSERT_TRUE(units().isBestEquipped(kEpicT34));
    const auto other = equip(kOtherTrack);
    ASSERT_TRUE(other);
    game_test::configDict(kEquipmentStats, "equipment.tank_track")
        .getElem("crude")
        .addDict(nullptr)
        .addFloat("hp", 30);
    other->setGrade(1);
    ASSERT_GT(other->getPower(0.f), equip(kTrack)->getPower(0.f));
    EXPECT_FALSE(units().isBestEquipped(kEpicT34));
    EXPECT_EQ(units().getBestEquipUIDs(kEpicT34), (std::vector<uint32_t>{kHead, kWornBody, kOtherTrack}));
    PlayerProfile::getInventory().removeEquip(kOtherTrack, other->getCount());
    EXPECT_TRUE(units().isBestEquipped(kEpicT34));
}

TEST_F(UnitItemsTest, TakeOffAllSkipsEmptySlots) {
    EXPECT_TRUE(units().takeOffAllEquips(kEpicT34));
    EXPECT_EQ(actions(), (Actions{"5.3 equipment_ids: 101 equipment_ids: 104"}));
    EXPECT_FALSE(units().takeOffAllEquips(kEpicT34)) << "nothing left";
    EXPECT_TRUE(actions().empty());
    EXPECT_EQ(items->takeEngine(), (Records{{kEquipEvent, kEpicT34}}));

    EXPECT_TRUE(units().takeOffAllMedals(kEpicT34));
    EXPECT_EQ(medal(kAttackMedal)->getOnUnitId(), 0u);
    EXPECT_FALSE(flushed()) << "medal take-offs wait for the next batch";
    EXPECT_EQ(actions(), (Actions{"12.2 medal_ids: 201"}));
    EXPECT_EQ(items->takeEngine(), (Records{{kMedalsEvent, kEpicT34}}));
}

TEST_F(UnitItemsTest, WrongFactionMedalEndsPutOnAfterTheFirstIsWorn) {
    EXPECT_FALSE(units().putOnMedals(kEpicT34, {kFreeAttack, kBritishMedal}));
    EXPECT_EQ(unit(kEpicT34)->getMedalUid(Unit::MedalSlot::Attack), kFreeAttack);
    EXPECT_EQ(medal(kBritishMedal)->getOnUnitId(), 0u);
    EXPECT_EQ(medal(kAttackMedal)->getOnUnitId(), 0u) << "the slot's medal went back";
    EXPECT_FALSE(flushed());
    EXPECT_EQ(actions(), (Actions{"12.1 unit_id: 1 medal_ids: 205"}));
    EXPECT_TRUE(items->takeEngine().empty()) << "no 185 after a refused medal";
    EXPECT_EQ(items->takeQuests(), (Records{{kUseMedal, 1}}));

    ASSERT_TRUE(units().putOnMedals(kEpicT34, {kFreeDefence}));
    EXPECT_EQ(units().getMedalUIDs(kEpicT34), (std::vector<uint32_t>{kFreeDefence, kFreeAttack}));
    EXPECT_EQ(items->takeEngine(), (Records{{kMedalsEvent, kEpicT34}}));
}

TEST_F(UnitItemsTest, BestMedalsNeedTheUnlockTierOfNameAndUnit) {
    game_test::setConfigString(62, "", "unlock_unit_tier", "rare");
    EXPECT_EQ(units().getBestMedalUIDs(kEpicT34), (std::vector<uint32_t>{kFreeDefence, kAttackMedal}))
        << "the worn attack medal wins the ties; the defence medal another unit wears is not free";
    EXPECT_FALSE(units().isBestMedalsPutOn(kEpicT34));
    ASSERT_TRUE(units().autoPutOnMedals(kEpicT34));
    EXPECT_EQ(actions(), (Actions{"12.1 unit_id: 1 medal_ids: 203"}));
    EXPECT_TRUE(units().isBestMedalsPutOn(kEpicT34));

    for (uint32_t below : {kCommonKv1, kT26}) {
        SCOPED_TRACE(below);
        EXPECT_TRUE(units().getBestMedalUIDs(below).empty());
        EXPECT_TRUE(units().isBestMedalsPutOn(below));
    }
    EXPECT_TRUE(units().isBestMedalsPutOn(999));
}

TEST_F(UnitItemsTest, ListsByTierKeepSlotOrderWithinATier) {
    // Slots 0..3 hold tiers epic_plus, rare, epic_plus, common.
    EXPECT_EQ(units().getEquipUIDs(kEpicKv1), (std::vector<uint32_t>{111, 112, 113, 114}));
    EXPECT_EQ(units().getEquipsByTier(kEpicKv1), (std::vector<uint32_t>{114, 112, 111, 113}));
    EXPECT_EQ(units().getMedalsByTier(kRareT34), (std::vector<uint32_t>{206}));
    EXPECT_TRUE(units().getEquipsByTier(999).empty());
}

} // namespace
} // namespace units_test
