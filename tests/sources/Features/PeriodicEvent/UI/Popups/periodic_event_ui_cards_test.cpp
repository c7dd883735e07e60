// The event's bar and card builders: the two bar layers, where the card's bar
// sits at small scales, and the grey card of a unit without health.
#include "tests/sources/Features/PeriodicEvent/UI/Popups/periodic_event_popups_fixture.h"

#include "TolmarEngine/native/ui/elems/props/UIPBar.h"
#include "sources/Features/PeriodicEvent/UI/Popups/periodic_event_ui_cards.h"

namespace periodic_event_popups_test {
namespace {

namespace lib = periodic_event::ui::lib;
using Name = gameAPI::Unit::Name;

class EventCardsTest : public PeriodicEventPopupsTest {};

TEST_F(EventCardsTest, TheHealthBarPreviewsBehindTheCurrentValue) {
    UIElement* bar = lib::healthBar("HealBar", {0.0f, 74.0f}, 40, 70);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(std::string(bar->getName().data()), "HealBar");
    EXPECT_FLOAT_EQ(bar->getProp<UIPBar>()->getValue(), 70.0f);
    ASSERT_NE(bar->getChild("Bar"), nullptr);
    EXPECT_FLOAT_EQ(bar->getChild("Bar")->getProp<UIPBar>()->getValue(), 40.0f);
    bar->destroy();
}

TEST_F(EventCardsTest, TheUnitCardsBarAndColour) {
    const gameAPI::Unit unit = unitOf(Name::T34, 70, 10);
    struct Case {
        double health;
        float scale;
        float barY;
        bool grey;
    };
    const Case cases[] = {{0.0, 0.36f, 69.0f, true}, {0.5, 0.36f, 69.0f, false}, {50.0, 0.1f, 64.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        UIElement* card = lib::unitCard(unit, c.health, c.scale);
        ASSERT_NE(card->getChild("UnitCard"), nullptr);
        ASSERT_NE(card->getChild("Bar"), nullptr);
        EXPECT_FLOAT_EQ(card->getChild("Bar")->getPos().y, c.barY);
        EXPECT_EQ(card->getChild("UnitCard")->getSaturation() == 0.0f, c.grey);
        card->destroy();
    }
}

} // namespace
} // namespace periodic_event_popups_test
