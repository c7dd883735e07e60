// The slots panel against the inventory, its "+" and the slot purchase: the
// offer's texts, the Buy button asking the units logic again, the toast when
// no pack is left.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPBar.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/UnitsLogic/UI/Slots/units_slots_ui.h"
#include "sources/Tools/UI/props/UIPButtonLock.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Features/UnitsLogic/UI/Slots/units_slots_fixture.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/card_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace units_slots_test {
namespace {

namespace lib = units_logic::ui::lib;
using game_test::own;

constexpr const char* kAllBought = "All slots bought";

std::string textOf(const UIElement* elem) {
    const UIPText* text = elem ? elem->findProp<UIPText>() : nullptr;
    return text ? text->getText() : "<none>";
}

float barOf(const UIElement* panel) {
    const UIElement* bar = panel->getChild("Bar");
    return bar ? bar->findProp<UIPBar>()->getValue() : -1.0f;
}

TEST_F(UnitsSlotsTest, TheBarFillsByHeldAgainstCapacity) {
    const struct {
        size_t held;
        int64_t capacity;
        float percent;
    } cases[] = {
        {95, 100, 95.0f},
        {100, 100, 100.0f},
        {120, 100, 100.0f},
        // No slots at all: full with holdings, empty without.
        {3, 0, 100.0f},
        {0, 0, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.held) + "/" + std::to_string(c.capacity));
        lib::SlotsPanel look;
        look.icon = "icon_recruits";
        look.held = c.held;
        look.capacity = c.capacity;
        const game_test::OwnedElement panel = own(lib::slotsAmountPanel(look, glm::vec2(0.0f)));
        EXPECT_FLOAT_EQ(barOf(panel.get()), c.percent);
        EXPECT_EQ(textOf(panel->getChild("Text")), std::to_string(c.held));
        EXPECT_EQ(panel->getChild("AddBtn"), nullptr) << "no seller, no plus";
    }

    // The units panel reads the owner's five units in their slots.
    setSlots(20);
    const game_test::OwnedElement panel = own(lib::unitsAmountPanel(glm::vec2(30.0f, 40.0f)));
    EXPECT_STREQ(panel->getName().data(), "SubjectsAmount");
    EXPECT_EQ(panel->getZOrder(), 2);
    EXPECT_FLOAT_EQ(barOf(panel.get()), 25.0f);
    EXPECT_EQ(textOf(panel->getChild("Text")), "5");
    EXPECT_NE(panel->getChild("Icon"), nullptr);
    EXPECT_NE(panel->getChild("Line"), nullptr);
}

TEST_F(UnitsSlotsTest, ThePlusIsLockedInTheEarlyTutorialAndOpensTheOffer) {
    using tutorial_logic::api::TutorialLogic;
    TutorialLogic* tutorial = TutorialLogic::get() ? TutorialLogic::get() : TutorialLogic::testing::create();
    ASSERT_NE(tutorial, nullptr);
    tutorial->setCompleted(false);
    for (int step : {13, 14}) {
        SCOPED_TRACE(step);
        tutorial->setGlobalStep(step);
        const game_test::OwnedElement panel = own(lib::unitsAmountPanel(glm::vec2(0.0f)));
        UIElement* add = panel->getChild("AddBtn");
        ASSERT_NE(add, nullptr);
        EXPECT_EQ(add->getSize(), glm::vec2(22.0f, 23.0f));
        EXPECT_EQ(add->findProp<UIPButtonLock>()->isLocked(), step == 13);
        EXPECT_TRUE(test_support::tapElement(add));
        runFrames(3);
        EXPECT_EQ(dialog() != nullptr, step == 14);
        PopupPage::closeAllPopups();
        runFrames(3);
    }
}

TEST_F(UnitsSlotsTest, WhenEveryPackIsBoughtOnlyTheToastIsLeft) {
    setOwned(Resource::Gold, 1000);
    while (feature()->hasMoreSlotPacks())
        ASSERT_TRUE(feature()->buySlots(1));
    const game_test::OwnedElement panel = own(lib::unitsAmountPanel(glm::vec2(0.0f)));
    EXPECT_EQ(panel->getChild("AddBtn"), nullptr);
    lib::showBuyUnitSlotsPopup(true, 1);
    runFrames(3);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(toasts(), std::vector<std::string>{kAllBought});
}

TEST_F(UnitsSlotsTest, TheOfferNamesAllSlotsTheFirstPriceAndTheTotal) {
    setPacks({{5, 100}, {5, 150}, {5, 200}});
    setSlots(8); // five units: three free
    for (bool warning : {false, true}) {
        SCOPED_TRACE(warning);
        lib::showBuyUnitSlotsPopup(warning, 10);
        runFrames(3);
        YesNoDialog* shown = dialog();
        ASSERT_NE(shown, nullptr);
        const YesNoDialog::PopupParam& param = *shown->getParam();
        EXPECT_STREQ(param.title.data(), "IDS_UNITS_INVENTORY_SLOT_TITLE");
        EXPECT_EQ(param.headerKind, 0);
        ASSERT_EQ(param.buttonCount, 1u);
        EXPECT_EQ(param.buttons[0].caption, ui_tools::localize("IDS_COMMON_BUTTON_BUY"));
        ASSERT_NE(param.content, nullptr);
        EXPECT_EQ(param.content->getSize(), glm::vec2(629.0f, 208.0f));
        EXPECT_EQ(textOf(param.content->getChild("Text")),
                  std::string(warning ? "No room for new units! " : "") + "10 slots, 100 gold first");
        EXPECT_EQ(textOf(param.content->getChild("TextTotal")), "Total 250 gold");
        shown->closeImmediately();
        runFrames(3);
    }
}

TEST_F(UnitsSlotsTest, BuyAsksTheUnitsLogicAgainWhenPressed) {
    enum class Outcome { Bought, Warning, Toast };
    const struct {
        const char* name;
        uint64_t goldAtPress;
        unsigned needed;
        bool lastPackGoesMeanwhile;
        Outcome outcome;
    } cases[] = {
        {"enough gold", 1000, 11, false, Outcome::Bought},
        {"gold spent since the offer opened", 349, 11, false, Outcome::Warning},
        {"more slots than all packs", 1000, 1000, false, Outcome::Toast},
        {"the last pack bought meanwhile", 1000, 1, true, Outcome::Toast},
    };
    // Toasts wait in the queue, so none of them goes before it is counted.
    InGameNotification::setPausedAll(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        feature()->_load(units_test::unitsOwner()); // no pack bought
        setSlots(5);                                // no slot free
        resource_tool::testing::reset();
        setOwned(Resource::Gold, 1000);
        lib::showBuyUnitSlotsPopup(false, c.needed);
        // Until the dialog's open effect ends and it takes touches.
        runFrames(30);
        YesNoDialog* shown = dialog();
        ASSERT_NE(shown, nullptr);
        if (c.lastPackGoesMeanwhile) {
            ASSERT_TRUE(feature()->buySlots(2));
        }
        sink->takeEngine();
        setOwned(Resource::Gold, c.goldAtPress);
        const uint32_t slotsBefore = inventory().getUnitSlots();
        const auto allBoughtToasts = [] {
            const std::vector<std::string> told = toasts();
            return std::count(told.begin(), told.end(), kAllBought);
        };
        const auto allBoughtBefore = allBoughtToasts();

        // The dialog's own copy of the button, the caller's long gone.
        test_support::tap(shown->getRoot()->findChild("Button"));
        runFrames(3);

        const bool bought = c.outcome == Outcome::Bought;
        EXPECT_EQ(inventory().getUnitSlots(), bought ? slotsBefore + 30 : slotsBefore);
        EXPECT_EQ(owned(Resource::Gold), bought ? 650u : c.goldAtPress);
        EXPECT_EQ(sink->takeEngine().size(), bought ? 1u : 0u) << "event 186";
        const std::vector<gameAPI::Resources> warned =
            c.outcome == Outcome::Warning ? std::vector<gameAPI::Resources>{gameAPI::Resources{
                                                {Resource::Gold, 100}, {Resource::Gold, 250}}}
                                          : std::vector<gameAPI::Resources>{};
        EXPECT_EQ(resource_tool::testing::warnings(), warned);
        EXPECT_EQ(allBoughtToasts() - allBoughtBefore, c.outcome == Outcome::Toast ? 1 : 0);
        PopupPage::closeAllPopups();
        runFrames(3);
    }
}

} // namespace
} // namespace units_slots_test
