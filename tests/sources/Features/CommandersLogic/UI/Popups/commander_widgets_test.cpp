// The commander widgets: the commanders-against-slots panel and its slot
// purchase, the promotion rows and the Military Academy shortcut.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPBar.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/CommandersLogic/UI/Popups/commanders_widgets.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_progress_bar.h"
#include "sources/Tools/UI/props/UIPButtonLock.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Features/CommandersLogic/UI/Popups/commander_widgets_fixture.h"
#include "tests/support/game/card_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace commander_widgets_test {
namespace {

namespace lib = commanders_logic::ui::lib;
using game_test::own;

std::string textOf(const UIElement* elem) {
    const UIPText* text = elem ? elem->findProp<UIPText>() : nullptr;
    return text ? text->getText() : "<none>";
}

const char* kMaxSlots = "IDS_UNITS_INVENTORY_SLOT_MAX_SLOTS_NUM";

TEST_F(CommanderWidgetsTest, AmountBarFollowsCommandersAgainstSlots) {
    const struct {
        uint32_t slots;
        bool keepCommanders;
        float percent;
    } cases[] = {
        {16, true, -1.0f},
        {10, true, 100.0f},
        // No slots at all: full with commanders, empty without.
        {0, true, 100.0f},
        {16, false, 0.0f},
        {0, false, 0.0f},
    };
    const size_t held = inventory()->getCommanders().size();
    ASSERT_EQ(held, 10u);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.slots) + (c.keepCommanders ? " with" : " without"));
        setCapacity(c.slots);
        if (!c.keepCommanders)
            while (!inventory()->getCommanders().empty())
                inventory()->removeCommander(inventory()->getCommanders().front()->getUID());
        const game_test::OwnedElement panel = own(lib::commandersAmountPanel(glm::vec2(30.0f, 40.0f)));
        EXPECT_STREQ(panel->getName().data(), "SubjectsAmount");
        const UIElement* bar = panel->getChild("Bar");
        ASSERT_NE(bar, nullptr);
        const float percent = c.percent < 0.0f ? float(held) / float(c.slots) * 100.0f : c.percent;
        EXPECT_FLOAT_EQ(bar->findProp<UIPBar>()->getValue(), percent);
        EXPECT_EQ(textOf(panel->getChild("Text")), c.keepCommanders ? std::to_string(held) : "0");
    }
}

TEST_F(CommanderWidgetsTest, PlusIsLockedUntilStep13AndGoneWithoutPacks) {
    // A player at the tutorial's start.
    tutorial_logic::api::TutorialLogic* tutorial = tutorial_logic::api::TutorialLogic::get();
    ASSERT_NE(tutorial, nullptr);
    tutorial->setCompleted(false);
    tutorial->setGlobalStep(0);
    setOwned(Resource::Gold, 1000000);
    {
        const game_test::OwnedElement panel = own(lib::commandersAmountPanel(glm::vec2(0.0f)));
        const UIElement* add = panel->getChild("AddBtn");
        ASSERT_NE(add, nullptr);
        EXPECT_EQ(add->getSize(), glm::vec2(22.0f, 23.0f));
        const UIPButtonLock* lock = add->findProp<UIPButtonLock>();
        ASSERT_NE(lock, nullptr);
        EXPECT_TRUE(lock->isLocked());
        const game_test::OwnedElement reference =
            own(ui_lib::empty::create(glm::vec2(10.0f), glm::vec2(0.0f)));
        reference->getProp<UIPButtonLock>()->lockUntil(13);
        EXPECT_EQ(lock->_lockText(), reference->findProp<UIPButtonLock>()->_lockText());
    }
    while (feature()->hasNextSlotsPack())
        ASSERT_TRUE(feature()->buySlots(1));
    const game_test::OwnedElement panel = own(lib::commandersAmountPanel(glm::vec2(0.0f)));
    EXPECT_EQ(panel->getChild("AddBtn"), nullptr);
}

TEST_F(CommanderWidgetsTest, SlotDialogSellsThePacksForTheSlotsNeeded) {
    uint32_t firstPack = 0;
    gameAPI::Resources firstCost;
    ASSERT_TRUE(feature()->getSlotsPack(feature()->getSlotsPurchases(), firstPack, firstCost));
    // One slot more than the free slots and the next pack give needs two
    // packs.
    const unsigned freeSlots = static_cast<unsigned>(inventory()->getCommanderSlots()) -
                               static_cast<unsigned>(inventory()->getCommanders().size());
    const unsigned needed = freeSlots + firstPack + 1;
    uint32_t packs = 0;
    uint32_t slots = 0;
    gameAPI::Resources cost;
    ASSERT_TRUE(feature()->getPacksForSlots(needed, packs, slots, cost));
    ASSERT_EQ(packs, 2u);
    for (bool withWarning : {false, true}) {
        SCOPED_TRACE(withWarning);
        lib::showBuyCommanderSlotsPopup(withWarning, needed);
        frames();
        YesNoDialog* shown = dialog();
        ASSERT_NE(shown, nullptr);
        const YesNoDialog::PopupParam& param = *shown->getParam();
        EXPECT_EQ(param.headerKind, 0);
        EXPECT_STREQ(param.title.data(), "IDS_COMMANDERS_INVENTORY_SLOTS_TITLE");
        ASSERT_NE(param.content, nullptr);
        EXPECT_EQ(param.buttonCount, 1u);
        EXPECT_FALSE(param.backgroundImage);
        EXPECT_FALSE(param.forced);
        EXPECT_EQ(param.buttons[0].caption, ui_tools::localize("IDS_COMMON_BUTTON_BUY"));

        const std::string first = ui_tools::localizeWithParams(
            "IDS_UNITS_INVENTORY_SLOT_TEXT_1",
            {{"&amount", std::to_string(slots), {}, false},
             {"&gold",
              ui_tools::numberToString(static_cast<unsigned long long>(cost.at(0).amount), false).data(),
              {},
              false}});
        const std::string warning = ui_tools::localize("IDS_COMMANDERS_INVENTORY_SLOTS_WARNING");
        EXPECT_EQ(textOf(param.content->getChild("Text")), withWarning ? warning + first : first);
        const std::string total = ui_tools::localizeWithParams(
            "IDS_UNITS_INVENTORY_SLOT_TEXT_2",
            {{"&gold",
              ui_tools::numberToString(static_cast<unsigned long long>(cost.at(0).amount + cost.at(1).amount),
                                       false)
                  .data(),
              {},
              false}});
        EXPECT_EQ(textOf(param.content->getChild("TextTotal")), total);
        shown->closeImmediately();
        frames();
    }
}

TEST_F(CommanderWidgetsTest, PurchaseAsksTheFeatureAgain) {
    enum class Outcome { Bought, Warning, Toast };
    const struct {
        const char* name;
        uint64_t gold;
        unsigned slotsNeeded;
        Outcome outcome;
    } cases[] = {
        {"enough gold", 1000000, 1, Outcome::Bought},
        {"too little gold", 0, 1, Outcome::Warning},
        {"more slots than all packs", 1000000, 1000, Outcome::Toast},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resource_tool::testing::reset();
        setOwned(Resource::Gold, c.gold);
        const int slotsBefore = inventory()->getCommanderSlots();
        lib::showBuyCommanderSlotsPopup(false, c.slotsNeeded);
        frames();
        YesNoDialog* shown = dialog();
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(shown->getParam()->buttons[0].onClickPlain);
        shown->getParam()->buttons[0].onClickPlain();
        const bool bought = c.outcome == Outcome::Bought;
        EXPECT_EQ(inventory()->getCommanderSlots() > slotsBefore, bought);
        const std::vector<std::string> told = timeline->take();
        EXPECT_EQ(std::count(told.begin(), told.end(), "e255"), bought ? 1 : 0);
        EXPECT_EQ(resource_tool::testing::warnings().size(), c.outcome == Outcome::Warning ? 1u : 0u);
        const std::vector<std::string> shownToasts = toasts();
        EXPECT_EQ(
            std::count(shownToasts.begin(), shownToasts.end(), std::string(ui_tools::localize(kMaxSlots))),
            c.outcome == Outcome::Toast ? 1 : 0);
        shown->closeImmediately();
        frames();
    }
}

TEST_F(CommanderWidgetsTest, NoFurtherPackShowsOnlyTheToast) {
    setOwned(Resource::Gold, 1000000);
    while (feature()->hasNextSlotsPack())
        ASSERT_TRUE(feature()->buySlots(1));
    lib::showBuyCommanderSlotsPopup(true, 1);
    frames();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(toasts(), std::vector<std::string>{ui_tools::localize(kMaxSlots)});
}

TEST_F(CommanderWidgetsTest, PromotionRowsColourTheirValues) {
    // G. Zhukov, common, level 5.
    const uint32_t uid = 301;
    const uint32_t green = 0x114E00u;
    const uint32_t black = 0x000000u;
    {
        const game_test::OwnedElement list =
            own(lib::promoteAttributesList(uid, lib::PromoteItemType::Promoted, glm::vec2(0.0f)));
        int rows = 0;
        for (const UIElement* row = list->getFirstChild(); row; row = row->getNext(), ++rows) {
            const UIElement* from = row->getChild("TextFrom");
            ASSERT_NE(from, nullptr);
            EXPECT_EQ(from->findProp<UIPText>()->getColor() & 0xFFFFFFu, green);
            EXPECT_EQ(row->getChild("TextTo"), nullptr);
            EXPECT_EQ(row->getChild("Arrow"), nullptr);
        }
        EXPECT_EQ(rows, 5);
    }
    const game_test::OwnedElement list =
        own(lib::promoteAttributesList(uid, lib::PromoteItemType::Comparison, glm::vec2(0.0f)));
    int changed = 0;
    for (const UIElement* row = list->getFirstChild(); row; row = row->getNext()) {
        const UIElement* from = row->getChild("TextFrom");
        const UIElement* to = row->getChild("TextTo");
        const UIElement* arrow = row->getChild("Arrow");
        ASSERT_TRUE(from && to && arrow);
        const uint32_t expected = textOf(from) == textOf(to) ? black : green;
        changed += expected == green;
        EXPECT_EQ(from->findProp<UIPText>()->getColor() & 0xFFFFFFu, expected) << textOf(from);
        EXPECT_EQ(to->findProp<UIPText>()->getColor() & 0xFFFFFFu, expected);
        EXPECT_EQ(game_test::tintOf(arrow), expected);
    }
    EXPECT_GT(changed, 0) << "the promotion raises at least the power";
}

TEST_F(CommanderWidgetsTest, PointsBarShowsPointsAgainstTheSummonRequirement) {
    gameAPI::SummonByPoints& points = api::getCommanderSummonLogic()->getSummonByPoints();
    const uint32_t required = points.getRequiredPoints();
    ASSERT_GT(required, 0u);
    for (uint32_t extra : {0u, 2 * required}) {
        points.addPoints(extra);
        const uint32_t collected = points.getPoints();
        SCOPED_TRACE(collected);
        const game_test::OwnedElement bar = own(lib::summonPointsBar(glm::vec2(5.0f, 6.0f)));
        EXPECT_STREQ(bar->getName().data(), "PointsBar");
        EXPECT_EQ(bar->getSize(), glm::vec2(537.0f, 23.0f));
        EXPECT_EQ(textOf(bar->getChildByPath("_content.Text")),
                  ui_lib::progress_bar::getValueText(collected, required));
        EXPECT_NE(ui_lib::progress_bar::getValueText(collected, required).find("<clr:#C6C6C6>/"),
                  std::string::npos);
        EXPECT_NE(bar->getChildByPath("_content.IconPanel.Glow"), nullptr);
        EXPECT_FLOAT_EQ(bar->findProp<UIPBar>()->getValue(),
                        std::min(float(collected) / float(required), 1.0f) * 100.0f);
    }
}

TEST_F(CommanderWidgetsTest, AcademyShortcutWithoutAcademyToasts) {
    lib::openMilitaryAcademy(nullptr);
    frames();
    EXPECT_EQ(topPopup(), nullptr);
    EXPECT_EQ(toasts(),
              std::vector<std::string>{ui_tools::localize("IDS_COMMANDERS_INFO_MILITARY_ACADEMY_NOT_BUILT")});
}

} // namespace
} // namespace commander_widgets_test
