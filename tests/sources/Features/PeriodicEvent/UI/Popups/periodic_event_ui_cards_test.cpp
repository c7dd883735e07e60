// The event's gain card: whether the player owns a unit of the gain's kind
// among the event's units.
#include "sources/Features/PeriodicEvent/UI/Popups/periodic_event_ui_cards.h"

#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "sources/CommonApi/Inventory/Inventory.h"
#include "sources/Context/Protocol/Proto/event.pb.h"
#include "tests/sources/Features/PeriodicEvent/UI/Popups/periodic_event_popups_fixture.h"

#include <google/protobuf/text_format.h>

#include <string>

namespace {

using PeriodicEventGainCard = periodic_event_popups_test::PeriodicEventPopupsTest;

TEST_F(PeriodicEventGainCard, AUnitTargetReadsOwnedOnlyForAUnitOfItsKind) {
    proto_vantor::event::Gain message;
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
        "gain_bonus_type: PARAMETERS parameter: DPS gain_tier: EPIC gain_purpose: UNIT_TYPE unit_type: T_34",
        &message));
    gameAPI::Gain gain;
    ASSERT_TRUE(gain.load(message));
    const auto ownership = [&gain] {
        UIElement* card = periodic_event::ui::lib::gain(gain, glm::vec2(0.0f));
        const UIElement* text = card->getChildByPath("Bkg.UnitCard.Ownership");
        const std::string key = text ? text->findProp<UIPLocalizable>()->getKey() : "<none>";
        card->destroy();
        return key;
    };
    EXPECT_EQ(ownership(), "IDS_PERIODIC_EVENT_GAIN_HAS_NOT_UNIT");

    gameAPI::Unit tank;
    const gameAPI::Inventory nothingWorn;
    ASSERT_TRUE(tank.initWithUID(gameAPI::Unit::Name::T34, gameAPI::Unit::Tier::Common, 5, 42, &nothingWorn));
    addUnit(tank, 100);
    EXPECT_EQ(ownership(), "IDS_PERIODIC_EVENT_GAIN_HAS_UNIT");
}

TEST_F(PeriodicEventGainCard, APreviewTakesTheStrongestUnitAndTheFirstOnEqualPower) {
    using gameAPI::Unit;
    const auto previewUid = [] {
        const units_logic::ui::lib::UnitInfo info = periodic_event::ui::lib::strongestUnit(Unit::Name::T34);
        return info.unit ? info.unit->getUID() : 0u;
    };
    addUnit(periodic_event_popups_test::unitOf(Unit::Name::T34, 9, 5), 100);
    addUnit(periodic_event_popups_test::unitOf(Unit::Name::T34, 4, 5), 100);
    EXPECT_EQ(previewUid(), 4u) << "the inventory holds its units by uid";
    addUnit(periodic_event_popups_test::unitOf(Unit::Name::T34, 2, 6), 100);
    EXPECT_EQ(previewUid(), 2u);
}

} // namespace
