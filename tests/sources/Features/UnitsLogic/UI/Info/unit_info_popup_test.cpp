// The unit info popup over the units UI owner, on its tree and by real
// touches: the parameter kinds, the arrows over the inventory, the fire tab's
// tier, the lock, reset and fire tabs, the events it follows, the inner tabs,
// the VYX card and its quest markers.
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/Features/Arenas/RatingArena/Api/Logics/RatingArenaBattleLogic.h"
#include "sources/Features/UnitsLogic/UI/Info/UnitResetPopup.h"
#include "sources/Features/UnitsLogic/UI/Inventory/UnitsInventoryPopup.h"
#include "sources/Features/UnitsLogic/UI/Summon/UnitPresentationPopup.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/ui_quests_markers.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Features/UnitsLogic/UI/Info/unit_info_popup_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/recording_popup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace unit_info_test {
namespace {

using units_logic::ui::UnitResetPopup;
using Arena = rating_arena::api::RatingArenaBattleLogic;

inline PopupCreator<game_test::RecordingPopupFor<units_logic::ui::UnitPresentationPopup, OpenedRecorder>>
    gPresentationCreator{"UnitPresentationPopup"};
inline PopupCreator<game_test::RecordingPopupFor<units_logic::ui::UnitsInventoryPopup, TestInventoryPopup>>
    gInventoryCreator{units_logic::ui::UnitsInventoryList::getPageName()};

class InfoPopup : public UnitInfoTest {
protected:
    void TearDown() override {
        Arena::testing::remove();
        ui_quests_markers::reset();
        UnitInfoTest::TearDown();
    }
    static UIElement* lockTab(const UnitInfoPopup* popup) { return popup->getTopButtons().at(0); }
    static UIElement* resetTab(const UnitInfoPopup* popup) { return popup->getTopButtons().at(1); }
    static UIElement* fireTab(const UnitInfoPopup* popup) { return popup->getTopButtons().at(2); }
};

TEST_F(InfoPopup, TakesTheFourUnitKindsAndRefusesNullAndOthers) {
    test_support::logs().expectLog(test_support::checkReport("acceptsParam(params)"));
    const std::shared_ptr<Unit> shown = unit(kCommon);
    const gameAPI::EquippedUnit equipped(*shown);
    const Unit* constant = shown.get();
    const gameAPI::EquippedUnit* equippedPointer = &equipped;
    for (const Page::Params& params : {Page::Params(shown.get()), Page::Params(constant), Page::Params(shown),
                                       Page::Params(equippedPointer)}) {
        UnitInfoPopup* popup = open(UnitInfoPopup::getPageName(), params);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getUnitUID(), kCommon);
        EXPECT_NE(at(popup, "Skin.Paper.UnitCard"), nullptr);
        popup->closeImmediately();
    }
    test_support::logs().expectLog("!\"Popup creating failed!\"");
    Unit* none = nullptr;
    EXPECT_FALSE(PopupPage::show(UnitInfoPopup::getPageName(), Page::Params(none), nullptr));
    EXPECT_FALSE(PopupPage::show(UnitInfoPopup::getPageName(), Page::Params(kCommon), nullptr));
    EXPECT_EQ(topPopup(), nullptr);
}

TEST_F(InfoPopup, ArrowsStepThroughTheInventoryBelowAndGreyAtItsEnds) {
    UnitInfoPopup* alone = openOwned(kCommon);
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->getRoot()->getChild("Left"), nullptr);
    EXPECT_EQ(alone->getRoot()->getChild("Right"), nullptr);
    alone->closeImmediately();

    TestInventoryPopup::nextList() = {kCommon, kLocked, kFirstLevel};
    ASSERT_TRUE(PopupPage::show(units_logic::ui::UnitsInventoryList::getPageName(), nullptr));
    frames();
    UnitInfoPopup* popup = openOwned(kCommon);
    ASSERT_NE(popup, nullptr);
    UIElement* left = popup->getRoot()->getChild("Left");
    UIElement* right = popup->getRoot()->getChild("Right");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->getSaturation(), 0.0f);
    EXPECT_EQ(right->getSaturation(), 1.0f);
    test_support::tap(left);
    frames();
    EXPECT_EQ(popup->getUnitUID(), kCommon) << "the first has nothing before it";
    for (const uint32_t next : {kLocked, kFirstLevel}) {
        test_support::tap(right);
        frames();
        EXPECT_EQ(popup->getUnitUID(), next);
    }
    EXPECT_EQ(left->getSaturation(), 1.0f);
    EXPECT_EQ(right->getSaturation(), 0.0f);
}

TEST_F(InfoPopup, TheFireTabShowsOnlyAtTheCommonTierWithItsMarker) {
    for (const auto& [uid, shown] : {std::pair{kCommon, true}, std::pair{kWearing, false}}) {
        UnitInfoPopup* popup = openOwned(uid);
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->getTopButtons().size(), 3u);
        UIElement* fire = fireTab(popup);
        EXPECT_EQ(fire->getName(), "FireButton");
        EXPECT_EQ(fire->isVisible(), shown) << uid;
        ASSERT_NE(fire->getFirstChild(), nullptr);
        bool marked = false;
        for (const UIElement* child = fire->getFirstChild(); child; child = child->getNext())
            marked = marked || child->findProp<UIPNotification>() != nullptr;
        EXPECT_TRUE(marked);
        popup->closeImmediately();
    }
}

TEST_F(InfoPopup, TopTabsToastOrOpenTheResetPopup) {
    enum Tab { Reset = 1, Fire = 2 };
    const struct {
        uint32_t uid;
        Tab tab;
        // The arena's defence holds the unit alone.
        bool lastDefender;
        const char* toast;
        const char* resetTitle;
    } cases[] = {
        {kFirstLevel, Reset, false, "IDS_UNITS_INFO_NOTIFY_CANT_RESET_FIRST_LEVEL", nullptr},
        {kLocked, Reset, false, "IDS_UNITS_INFO_NOTIFY_AFTER_LOCK", nullptr},
        {kLocked, Fire, false, "IDS_UNITS_INFO_NOTIFY_FIRE_LOCKED_UNIT", nullptr},
        {kCommon, Fire, true, "IDS_CAMPAIGN_FACTION_REINFORCEMENT_UNIT_UNAVAILABLE", nullptr},
        {kCommon, Reset, false, nullptr, "IDS_UNITS_RESET_TITLE"},
        {kCommon, Fire, false, nullptr, "IDS_UNITS_FIRE_TITLE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.uid << " tab " << c.tab);
        Arena::testing::remove();
        if (c.lastDefender)
            Arena::testing::create()->saveDefenceFormation(gameAPI::Formation({{0, c.uid}}, {}));
        const std::vector<std::string> toastsBefore = toasts();
        UnitInfoPopup* popup = openOwned(c.uid);
        ASSERT_NE(popup, nullptr);
        tapTab(popup->getTopButtons().at(c.tab));
        frames();
        if (c.toast) {
            // A new text toast takes the place of the one on screen.
            const std::vector<std::string> shown = toasts();
            EXPECT_NE(std::find(shown.begin(), shown.end(), ui_tools::localize(c.toast)), shown.end());
            EXPECT_EQ(topPopup(), popup);
        } else {
            EXPECT_EQ(toasts(), toastsBefore);
            const auto* reset = dynamic_cast<const UnitResetPopup*>(topPopup());
            ASSERT_NE(reset, nullptr);
            EXPECT_TRUE(hasKey(at(reset, "Skin.Paper.Header"), c.resetTitle));
        }
        page_manager::shutdown();
        page_manager::init();
    }
}

TEST_F(InfoPopup, TheLockTabTogglesTheLockWithAToastAndItsIcon) {
    UnitInfoPopup* popup = openOwned(kCommon);
    ASSERT_NE(popup, nullptr);
    for (const auto& [locked, toast, icon] :
         {std::tuple{true, "IDS_UNITS_INFO_NOTIFY_AFTER_LOCK", "button_icon_lock"},
          std::tuple{false, "IDS_UNITS_INFO_NOTIFY_AFTER_UNLOCK", "button_icon_unlock"}}) {
        tapTab(lockTab(popup));
        frames();
        EXPECT_EQ(unit(kCommon)->isLocked(), locked);
        ASSERT_FALSE(toasts().empty());
        EXPECT_EQ(toasts().back(), ui_tools::localize(toast));
        EXPECT_EQ(game_test::material(lockTab(popup)->getChild("_icon")), icon);
    }
}

TEST_F(InfoPopup, RisesAndFiringsCloseItWhateverTheUid) {
    for (const unsigned short id : {179, 181}) {
        for (const unsigned uid : {0u, kFirstLevel, 12345u}) {
            SCOPED_TRACE(testing::Message() << id << " with " << uid);
            ASSERT_NE(openOwned(kCommon), nullptr);
            event::sendEvent(id, reinterpret_cast<void*>(static_cast<std::uintptr_t>(uid)));
            EXPECT_EQ(topPopup(), nullptr);
        }
    }
}

TEST_F(InfoPopup, AUnitGoneFromTheProfileClosesItAtItsNextEvent) {
    UnitInfoPopup* popup = openOwned(kCommon);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(PlayerProfile::getUnitsInventory().removeUnit(kCommon));
    unsigned other = kFirstLevel;
    event::send<game_event::Id::UnitEquipmentChanged>(other);
    EXPECT_EQ(topPopup(), nullptr);
}

TEST_F(InfoPopup, ItemEventsRefreshOnlyForTheUnitsOwnItems) {
    UnitInfoPopup* popup = openOwned(kWearing);
    ASSERT_NE(popup, nullptr);
    // A mark on the slots grid the popup shows now: a rebuilt grid has none.
    const auto probe = [popup] {
        UIElement* slots = at(popup, "Skin.Paper.Slots");
        slots->addChild(ui_lib::empty::create("Probe", glm::vec2(1.0f), glm::vec2(0.0f)));
    };
    const auto rebuilt = [popup] { return at(popup, "Skin.Paper.Slots.Probe") == nullptr; };
    const struct {
        unsigned short id;
        unsigned param;
        bool refreshes;
    } cases[] = {
        {273, 102, false},     {273, 101, true},      {274, 101, true},          {250, 102, false},
        {250, 101, true},      {199, 202, false},     {200, 201, true},          {184, kWearingToo, false},
        {184, kWearing, true}, {185, kWearing, true}, {180, kWearingToo, false}, {180, kWearing, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " with " << c.param);
        probe();
        event::sendEvent(c.id, reinterpret_cast<void*>(static_cast<std::uintptr_t>(c.param)));
        EXPECT_EQ(rebuilt(), c.refreshes);
        ASSERT_EQ(topPopup(), popup);
        if (!rebuilt())
            at(popup, "Skin.Paper.Slots.Probe")->destroy();
    }
}

TEST_F(InfoPopup, ATabSwitchRebuildsOnlyTheParamsAndSurvivesASwitchOfUnit) {
    TestInventoryPopup::nextList() = {kCommon, kLocked};
    ASSERT_TRUE(PopupPage::show(units_logic::ui::UnitsInventoryList::getPageName(), nullptr));
    frames();
    UnitInfoPopup* popup = openOwned(kCommon);
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(at(popup, "Skin.Paper.Params.UnitPentagram"), nullptr);
    EXPECT_NE(at(popup, "Skin.Paper.Params.Abilities"), nullptr);
    for (const char* kept : {"Skin.Paper.Slots", "Skin.Paper.UnitCard", "Skin.Paper.Header"})
        at(popup, kept)->addChild(ui_lib::empty::create("Probe", glm::vec2(1.0f), glm::vec2(0.0f)));

    // The Stats tab button, right of the Abilities one.
    UIElement* stats = nullptr;
    for (UIElement* child = at(popup, "Skin.Paper")->getFirstChild(); child; child = child->getNext())
        if (child->findProp<UIPButton>() && child->getPos() == glm::vec2(331.0f, 187.0f))
            stats = child;
    ASSERT_NE(stats, nullptr);
    test_support::tap(stats);
    frames();
    EXPECT_EQ(popup->getInnerTab(), UnitInfoPopup::InnerTabType::Stats);
    EXPECT_EQ(at(popup, "Skin.Paper.Params.UnitPentagram"), nullptr);
    EXPECT_NE(at(popup, "Skin.Paper.Params.AttributesList"), nullptr);
    for (const char* kept :
         {"Skin.Paper.Slots.Probe", "Skin.Paper.UnitCard.Probe", "Skin.Paper.Header.Probe"})
        EXPECT_NE(at(popup, kept), nullptr) << kept;

    test_support::tap(popup->getRoot()->getChild("Right"));
    frames();
    EXPECT_EQ(popup->getUnitUID(), kLocked);
    EXPECT_EQ(popup->getInnerTab(), UnitInfoPopup::InnerTabType::Stats);
    EXPECT_NE(at(popup, "Skin.Paper.Params.AttributesList"), nullptr);
    EXPECT_TRUE(stats->getProp<UIPButton>()->isSelected());
}

TEST_F(InfoPopup, TheVyxArmyShowsASmallerCardAboveTheTargetingPanel) {
    for (const bool smartArmy : {false, true}) {
        SCOPED_TRACE(smartArmy);
        plist::Elem vyx = game_test::configDict(27, "vyx");
        vyx.removeElem("smart_army");
        vyx.addBool("smart_army", smartArmy);
        UnitInfoPopup* popup = openOwned(kCommon);
        ASSERT_NE(popup, nullptr);
        const UIElement* card = at(popup, "Skin.Paper.UnitCard");
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->getPos(), smartArmy ? glm::vec2(-281.0f, -10.0f) : glm::vec2(-291.0f, 27.0f));
        EXPECT_FLOAT_EQ(card->getSize().x, units_logic::ui::lib::CARD_SIZE.x * (smartArmy ? 0.8f : 1.0f));
        const UIElement* targeting = at(popup, "Skin.Paper.Targeting");
        ASSERT_EQ(targeting != nullptr, smartArmy);
        if (targeting) {
            EXPECT_EQ(targeting->getPos(), glm::vec2(-281.0f, 183.0f));
        }
        popup->closeImmediately();
    }
}

TEST_F(InfoPopup, QuestMarkersPointAtTheSlotsAndBesideTheTopTabs) {
    const char* page = UnitInfoPopup::getPageName();
    ui_quests_markers::addMarker(page, "FireButton", 0, 100);
    // Type 0: the first worn piece, here the head on unit 1's own slot.
    ui_quests_markers::addMarkerForObject(page, {0, 0, 0}, 100);
    UnitInfoPopup* popup = openOwned(kCommon);
    ASSERT_NE(popup, nullptr);
    popup->updateQuestsMarkers();
    UIElement* hand = ui_quests_markers::findHand(fireTab(popup));
    ASSERT_NE(hand, nullptr);
    // Off the paper's edge, beside the tab.
    EXPECT_FLOAT_EQ(hand->getPos().x, -60.0f);
    // The common M4 wears nothing: the type-0 record waits.
    EXPECT_EQ(ui_quests_markers::getMarkersForPage(page).size(), 1u);
    popup->closeImmediately();

    popup = openOwned(kWearing);
    ASSERT_NE(popup, nullptr);
    popup->updateQuestsMarkers();
    const char* headSlot =
        units_logic::ui::lib::getEquipSlotElemName(static_cast<int>(Unit::EquipSlot::Head));
    const UIElement* slotHand = ui_quests_markers::findHand(popup->getRoot()->findChild(headSlot));
    ASSERT_NE(slotHand, nullptr);
    EXPECT_FLOAT_EQ(slotHand->getPos().x, 0.0f);
    EXPECT_TRUE(ui_quests_markers::getMarkersForPage(page).empty());
}

} // namespace
} // namespace unit_info_test
