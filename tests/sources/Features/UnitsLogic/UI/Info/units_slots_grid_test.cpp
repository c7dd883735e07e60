// The slots of what a unit wears, over the units owner: the grid's places,
// the worn items' read-only or own popups, the pickers of empty slots and
// the medal slots closed below their tier.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "sources/CommonApi/Equip/Equip.h"
#include "sources/CommonApi/Medal/Medal.h"
#include "sources/Features/EquipLogic/UI/Popups/EquipInfoPopup.h"
#include "sources/Features/EquipLogic/UI/Popups/SelectEquipPopup.h"
#include "sources/Features/EquipLogic/UI/equip_logic_ui_lib.h"
#include "sources/Features/MedalLogic/UI/Popups/MedalInfoPopup.h"
#include "sources/Features/MedalLogic/UI/Popups/SelectMedalPopup.h"
#include "sources/Features/MedalLogic/UI/medal_logic_ui_lib.h"
#include "sources/Features/UnitsLogic/UI/Info/units_logic_ui_library_slots.h"
#include "tests/sources/Features/UnitsLogic/UI/Slots/units_slots_fixture.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/card_fixture.h"
#include "tests/support/game/recording_popup.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace units_slots_grid_test {
namespace {

using game_test::own;
using gameAPI::Unit;
namespace lib = units_logic::ui::lib;

using game_test::RecordingPopup;

inline PopupCreator<game_test::RecordingPopupFor<equip_logic::ui::EquipInfoPopup>> gEquipInfo{
    "EquipInfoPopup"};
inline PopupCreator<game_test::RecordingPopupFor<medal_logic::ui::MedalInfoPopup>> gMedalInfo{
    "MedalInfoPopup"};
inline PopupCreator<game_test::RecordingPopupFor<equip_logic::ui::SelectEquipPopup>> gSelectEquip{
    "SelectEquipPopup"};
inline PopupCreator<game_test::RecordingPopupFor<medal_logic::ui::SelectMedalPopup>> gSelectMedal{
    "SelectMedalPopup"};

// Unit 1 wears a head and an attack medal; unit 3 nothing; unit 8 stands at
// the common tier, below the epic tier that opens medals.
constexpr uint32_t kWearing = 1;
constexpr uint32_t kBare = 3;
constexpr uint32_t kBelowMedals = 8;

class SlotsGrid : public units_slots_test::UnitsSlotsTest {
protected:
    proto_vantor::OwnerEnterResponse ownerState() override {
        return game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("units_ui.textproto");
    }
    void SetUp() override {
        UnitsSlotsTest::SetUp();
        // The test stats configs give no levels for what units 1 and 2 wear.
        test_support::logs().expectLog("levelInfo.isValid()");
        game_test::configDict(62, "").addString("unlock_unit_tier", "epic");
        for (const char* atlas : {"units_info", "medal_cards"})
            ASSERT_TRUE(
                Material::loadAtlas(atlas, (std::string("packs/features/") + atlas).c_str(), file::stData));
        RecordingPopup::opened().clear();
    }
    void TearDown() override {
        RecordingPopup::opened().clear();
        if (app::getInitCount() > 0)
            for (const char* atlas : {"medal_cards", "units_info"})
                Material::unloadAtlas(atlas);
        UnitsSlotsTest::TearDown();
    }
    static std::shared_ptr<Unit> unit(uint32_t uid) { return PlayerProfile::getUnit(uid, false); }
    // The popups a tap on the slot opens.
    static std::vector<std::pair<std::string, Page::Params>> tapped(UIElement* slot) {
        RecordingPopup::opened().clear();
        test_support::tapElement(slot);
        return RecordingPopup::opened();
    }
};

TEST_F(SlotsGrid, FourEquipmentSlotsInTwoColumnsAboveTheTwoMedalSlots) {
    auto slots = own(lib::unitSlots(unit(kBare).get(), true, {-90.0f, -115.0f}));
    EXPECT_STREQ(slots->getName().data(), "Slots");
    std::vector<std::pair<std::string, glm::vec2>> places;
    for (const UIElement* slot = slots->getFirstChild(); slot; slot = slot->getNext())
        places.emplace_back(slot->getName().data(), slot->getPos());
    const std::vector<std::pair<std::string, glm::vec2>> expected = {
        {"Slot_3", {0.0f, 0.0f}},     {"Slot_1", {115.0f, 0.0f}},      {"Slot_0", {0.0f, 100.0f}},
        {"Slot_2", {115.0f, 100.0f}}, {"MedalSlot_0", {0.0f, 200.0f}}, {"MedalSlot_1", {115.0f, 200.0f}},
    };
    EXPECT_EQ(places, expected);
}

TEST_F(SlotsGrid, WornItemsOpenTheirOwnPopupOrAReadOnlyOne) {
    const std::shared_ptr<Unit> wearing = unit(kWearing);
    for (const bool interactive : {true, false}) {
        SCOPED_TRACE(interactive);
        auto head = own(lib::_equipSlot(wearing.get(), Unit::EquipSlot::Head, interactive, glm::vec2(0.0f)));
        ASSERT_NE(head->findChild("EquipCard"), nullptr);
        const auto opened = tapped(head.get());
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].first, "EquipInfoPopup");
        if (interactive) {
            ASSERT_TRUE(opened[0].second.holds<std::shared_ptr<gameAPI::Equip>>());
            EXPECT_EQ(opened[0].second.getValue<std::shared_ptr<gameAPI::Equip>>()->getUID(), 101u);
        } else {
            ASSERT_TRUE(opened[0].second.holds<gameAPI::Equip::Info>());
            EXPECT_EQ(opened[0].second.getValue<gameAPI::Equip::Info>().slot, Unit::EquipSlot::Head);
        }
        auto medal =
            own(lib::_medalSlot(wearing.get(), Unit::MedalSlot::Attack, interactive, glm::vec2(0.0f)));
        const auto medalOpened = tapped(medal.get());
        ASSERT_EQ(medalOpened.size(), 1u);
        EXPECT_EQ(medalOpened[0].first, "MedalInfoPopup");
        EXPECT_EQ(medalOpened[0].second.holds<std::shared_ptr<gameAPI::Medal>>(), interactive);
        EXPECT_EQ(medalOpened[0].second.holds<gameAPI::Medal::Info>(), !interactive);
    }
}

TEST_F(SlotsGrid, EmptySlotsOfferThePickersOnlyWhenInteractive) {
    const std::shared_ptr<Unit> bare = unit(kBare);
    auto weapon = own(lib::_equipSlot(bare.get(), Unit::EquipSlot::Weapon, true, glm::vec2(0.0f)));
    EXPECT_NE(weapon->getChild("Plus"), nullptr);
    auto opened = tapped(weapon.get());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, "SelectEquipPopup");
    ASSERT_TRUE(opened[0].second.holds<equip_logic::ui::lib::EquipFilterInfo>());
    const auto filter = opened[0].second.getValue<equip_logic::ui::lib::EquipFilterInfo>();
    EXPECT_EQ(filter.unitUid, kBare);
    EXPECT_EQ(filter.slot, Unit::EquipSlot::Weapon);

    // The T-34 wears only an attack medal.
    const std::shared_ptr<Unit> wearing = unit(kWearing);
    ASSERT_TRUE(wearing->isMedalsUnlocked());
    auto defence = own(lib::_medalSlot(wearing.get(), Unit::MedalSlot::Defence, true, glm::vec2(0.0f)));
    EXPECT_EQ(game_test::material(defence->getChild("Class")), "slot_icon_defense");
    opened = tapped(defence.get());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, "SelectMedalPopup");
    EXPECT_EQ(opened[0].second.getValue<medal_logic::ui::lib::MedalFilterInfo>().slot,
              Unit::MedalSlot::Defence);

    for (UIElement* passive :
         {lib::_equipSlot(bare.get(), Unit::EquipSlot::Weapon, false, glm::vec2(0.0f)),
          lib::_medalSlot(wearing.get(), Unit::MedalSlot::Defence, false, glm::vec2(0.0f))}) {
        auto owned = own(passive);
        EXPECT_EQ(game_test::material(owned.get()), "slot_icon_medal");
        EXPECT_EQ(owned->getFirstChild(), nullptr);
        EXPECT_TRUE(tapped(owned.get()).empty()) << owned->getName().data();
    }
}

TEST_F(SlotsGrid, ClosedMedalSlotsShowAPadlockAndTheirTierOnlyWhenInteractive) {
    const std::shared_ptr<Unit> below = unit(kBelowMedals);
    ASSERT_TRUE(below->canHaveMedals());
    ASSERT_FALSE(below->isMedalsUnlocked());
    auto interactive = own(lib::_medalSlot(below.get(), Unit::MedalSlot::Attack, true, glm::vec2(0.0f)));
    EXPECT_NE(interactive->getChild("Lock"), nullptr);
    EXPECT_EQ(game_test::material(interactive->getChild("Class")), "slot_icon_attack");
    EXPECT_NE(interactive->findProp<UIPHint>(), nullptr);
    EXPECT_TRUE(tapped(interactive.get()).empty());

    auto passive = own(lib::_medalSlot(below.get(), Unit::MedalSlot::Attack, false, glm::vec2(0.0f)));
    EXPECT_EQ(passive->getChild("Lock"), nullptr);
    EXPECT_NE(passive->getChild("Class"), nullptr);
    EXPECT_EQ(passive->findProp<UIPHint>(), nullptr);
}

} // namespace
} // namespace units_slots_grid_test
