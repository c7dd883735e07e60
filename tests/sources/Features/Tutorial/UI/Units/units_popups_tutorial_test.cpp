// The tutorial's units inventory and unit info popups over the units UI
// owner, opened by their plain names as the tutorial's pages are: the card
// the upgrade lessons point at, the steps they ask for, the counted upgrade
// taps, the VYX lesson's single item and the inventory closed with the unit
// info at the lesson's end. Recorder scripts name every moment that runs.
#include "TolmarEngine/native/ui/elems/props/UIPUserData.h"
#include "sources/CommonApi/Equip/Equip.h"
#include "sources/CommonApi/Inventory/Inventory.h"
#include "sources/CommonApi/Units/power_calc.h"
#include "sources/CommonUI/BasePage.h"
#include "sources/Features/CommandersLogic/UI/Popups/NewCommanderPopup.h"
#include "sources/Features/Tutorial/UI/Scripts/hint_lessons.h"
#include "sources/Features/Tutorial/UI/Units/UnitInfoPopup_Tutorial.h"
#include "sources/Features/Tutorial/UI/Units/UnitsInventoryPopup_Tutorial.h"
#include "sources/Features/Tutorial/UI/tutorial_scripts.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "tests/sources/Features/Tutorial/UI/tutorial_action_performer.h"
#include "tests/sources/Features/Tutorial/UI/tutorial_recording_session.h"
#include "tests/sources/Features/UnitsLogic/UI/Info/unit_info_popup_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/game/event_sink.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace units_tutorial_test {
namespace {

using tutorial_logic::api::GlobalStepType;
using tutorial_logic::ui::UnitInfoPopup_Tutorial;
using tutorial_logic::ui::UnitsInventoryPopup_Tutorial;
using units_logic::ui::UnitInfoPopup;
using LevelUp = units_logic::api::UnitLevelUpLogic;
using tutorial_test::Steps;

constexpr unsigned kTutorialConfig = 55;
constexpr unsigned kEquipmentStats = 58;
// Units of units_ui.textproto: 12 holds no ability, so a tap levels it.
constexpr uint32_t kPlain = unit_info_test::kFirstLevel;
constexpr uint32_t kShermanTank = unit_info_test::kCommon;

class UnitsTutorial : public unit_info_test::UnitInfoTest {
protected:
    void SetUp() override {
        UnitInfoTest::SetUp();
        units_logic::ui::registerInventoryPopup();
        commanders_logic::ui::registerPopups();
        tutorial_logic::ui::registerUnitsPopups();
        game_test::installCommanderConfigs();
        game_test::installConfigPlist(kTutorialConfig, "tutorial");
        for (const char* atlas : {"summon", "units_inventory"})
            ASSERT_TRUE(
                Material::loadAtlas(atlas, (std::string("packs/features/") + atlas).c_str(), file::stData));
        recorder.start({4, 15, 18}, 20);
        BasePage::setPageNameSuffix("_Tutorial");
        tutorial().setCompleted(false);
    }
    void TearDown() override {
        BasePage::setPageNameSuffix(nullptr);
        page_manager::shutdown();
        page_manager::init();
        tutorial_test::RecordingSession::stop();
        PlayerProfile::get().setGameplayType(0);
        if (app::getInitCount() > 0)
            for (const char* atlas : {"units_inventory", "summon"})
                Material::unloadAtlas(atlas);
        UnitInfoTest::TearDown();
    }

    static tutorial_logic::api::TutorialLogic& tutorial() {
        return tutorial_test::RecordingSession::tutorial();
    }
    // The tutorial at a moment, with nothing seen yet.
    void at(GlobalStepType global, uint32_t local) { recorder.at(global, local); }
    UnitsInventoryPopup_Tutorial* openInventory() {
        if (!PopupPage::show(units_logic::ui::UnitsInventoryPopup::getPageName(), Page::Params(), nullptr))
            return nullptr;
        frames(90);
        return dynamic_cast<UnitsInventoryPopup_Tutorial*>(topPopup());
    }
    UnitInfoPopup_Tutorial* openInfo(uint32_t uid) {
        return open<UnitInfoPopup_Tutorial>(UnitInfoPopup::getPageName(), Page::Params(unit(uid).get()));
    }
    // Only these units may go up a level now; the others wait for the base.
    static void onlyUpgradable(std::set<uint32_t> uids) {
        LevelUp::setCheck([uids](uint32_t uid, uint32_t) {
            return uids.count(uid) ? LevelUp::ResultCode::Ok : LevelUp::ResultCode::BaseLevelTooLow;
        });
    }
    // The uids of the inventory's cards in their order.
    static std::vector<uint32_t> cardOrder(const UnitsInventoryPopup_Tutorial& popup) {
        std::vector<uint32_t> uids;
        const auto units = PlayerProfile::getUnitsInventory().getUnitsIf([](const auto&) { return true; });
        // Walks the list from the uid that has a successor and no predecessor.
        for (const auto& unit : units)
            if (popup.getPrevUid(unit->getUID()) == 0 && popup.getNextUid(unit->getUID()) != 0)
                for (uint32_t uid = unit->getUID(); uid != 0; uid = popup.getNextUid(uid))
                    uids.push_back(uid);
        return uids;
    }
    static uint32_t uidOf(const UIElement* card) {
        const UIPUserData* data = card ? card->findProp<UIPUserData>() : nullptr;
        return data ? uint32_t(data->getData()) : 0;
    }

    tutorial_test::RecordingSession recorder;
};

// The inventory lists 2 (tank), 5 (tank), 6 (infantry), 1 (tank),
// 3 (infantry), 4 (artillery), 11, 10, 7, 9, 8, 12.
TEST_F(UnitsTutorial, TheLessonsCardIsTheFirstUpgradableOfTheGameplaysTypeAndTheHintsOfAnyType) {
    UnitsInventoryPopup_Tutorial* popup = openInventory();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(cardOrder(*popup), (std::vector<uint32_t>{2, 5, 6, 1, 3, 4, 11, 10, 7, 9, 8, 12}));
    const struct {
        const char* name;
        int gameplay;
        std::set<uint32_t> upgradable;
        bool anyType;
        uint32_t card;
    } cases[] = {
        {"first tank", 0, {2, 5, 6, 1, 3, 4}, false, 2},
        {"a tank after an infantry", 0, {6, 1}, false, 1},
        {"a refused tank is skipped", 0, {5, 6, 1}, false, 5},
        {"VYX: first infantry", 3, {2, 5, 6, 1, 3}, false, 6},
        {"hints: any type", 0, {4, 3}, true, 3},
        {"hints: any type for VYX too", 3, {4, 11}, true, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerProfile::get().setGameplayType(c.gameplay);
        onlyUpgradable(c.upgradable);
        EXPECT_EQ(uidOf(c.anyType ? popup->getAnyUpgradeUnitCard() : popup->getUpgradeUnitCard()), c.card);
    }
}

TEST_F(UnitsTutorial, NoUpgradableCardOfTheTypeIsReportedAndNull) {
    UnitsInventoryPopup_Tutorial* popup = openInventory();
    ASSERT_NE(popup, nullptr);
    PlayerProfile::get().setGameplayType(3);
    onlyUpgradable({2, 5, 1, 4});
    test_support::logs().expectLog(test_support::checkReport("elem"));
    EXPECT_EQ(popup->getUpgradeUnitCard(), nullptr) << "no infantry";
    onlyUpgradable({});
    test_support::logs().expectLog(test_support::checkReport("elem"));
    EXPECT_EQ(popup->getAnyUpgradeUnitCard(), nullptr);
}

TEST_F(UnitsTutorial, TheShownInventoryAsksForTheCardStepOfItsLesson) {
    const struct {
        GlobalStepType global;
        uint32_t local;
        Steps seen;
    } cases[] = {
        {4, 3, {"4,4"}}, {4, 4, {}},        {15, 0, {"15,4"}}, {15, 2, {"15,4"}},
        {15, 1, {}},     {18, 3, {"18,4"}}, {18, 4, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.global) + "," + std::to_string(c.local));
        at(c.global, c.local);
        ASSERT_NE(openInventory(), nullptr);
        EXPECT_EQ(recorder.seen, c.seen);
        PopupPage::closeAllPopups();
        frames();
    }
}

// The first hints' look-ups on the real popups: the inventory's card of any
// type that can go up now, the unit info's upgrade button, which the hint
// lets go when the unit info is open and must find there.
TEST_F(UnitsTutorial, TheHintsPointAtTheUpgradableCardAndLetTheUpgradeButtonGo) {
    namespace scripts = tutorial_logic::ui::scripts;
    scripts::setRows(scripts::hintLessonRows());
    tutorial_test::ActionPerformer performer;
    scripts::setPerformer(&performer);
    onlyUpgradable({4});
    at(15, 19);
    UnitsInventoryPopup_Tutorial* inventory = openInventory();
    ASSERT_NE(inventory, nullptr);
    const scripts::Target card = scripts::lookUp("hintA.inventoryCard");
    EXPECT_EQ(card.page, inventory);
    EXPECT_EQ(uidOf(card.element), 4u) << "the artillery: any type";
    EXPECT_EQ(scripts::lookUp("hintA.inventory").element, inventory->getRoot());

    UnitInfoPopup_Tutorial* info = openInfo(4);
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(scripts::lookUp("hintA.inventoryCard")) << "the inventory is no longer on top";
    const scripts::Row* point = scripts::find(15, tutorial_logic::api::GameplayType::KRU, 7);
    ASSERT_NE(point, nullptr);
    EXPECT_TRUE(scripts::perform(point->operations));
    EXPECT_EQ(scripts::lookUp("hintA.upgradeButton").element,
              info->getRoot()->getChildByPath("Skin.Buttons.UpgradeButton"));

    scripts::Operation release;
    release.kind = scripts::OpKind::Action;
    release.target = "hintA.releaseUpgradeButton";
    info->addForceInputEventElement("Skin.Buttons.UpgradeButton");
    EXPECT_TRUE(scripts::runAction(release));
    EXPECT_FALSE(info->hasForceInputEventElements());
    info->getUpgradeButton()->destroy();
    EXPECT_FALSE(scripts::runAction(release)) << "the unit info without its button";
    PopupPage::closeAllPopups();
    frames(30);
    EXPECT_TRUE(scripts::runAction(release)) << "no unit info: nothing to let go";
}

// The card's tap opens the unit info as its tutorial form, on the attributes
// tab in the upgrade lesson, and both ask for their moments on the way.
TEST_F(UnitsTutorial, TappingTheCardOpensTheUnitInfoOnItsAttributesInTheLesson) {
    const struct {
        GlobalStepType global;
        Steps seen;
        UnitInfoPopup::InnerTabType tab;
    } cases[] = {{4, {"4,5", "4,6"}, UnitInfoPopup::InnerTabType::Stats},
                 {15, {"15,5", "15,6"}, UnitInfoPopup::InnerTabType::Abilities},
                 {14, {}, UnitInfoPopup::InnerTabType::Abilities}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.global);
        at(c.global, 4);
        UnitsInventoryPopup_Tutorial* inventory = openInventory();
        ASSERT_NE(inventory, nullptr);
        onlyUpgradable({2});
        UIElement* card = inventory->getUpgradeUnitCard();
        ASSERT_NE(card, nullptr);
        test_support::tap(card);
        frames(60);
        auto* info = dynamic_cast<UnitInfoPopup_Tutorial*>(topPopup());
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->getUnitUID(), 2u);
        EXPECT_EQ(info->getInnerTab(), c.tab);
        EXPECT_EQ(recorder.seen, c.seen);
        PopupPage::closeAllPopups();
        frames();
    }
}

TEST_F(UnitsTutorial, TheScriptsElementsAreFoundByTheirPaths) {
    UnitInfoPopup_Tutorial* info = openInfo(kPlain);
    ASSERT_NE(info, nullptr);
    for (const auto& [elem, name] : {std::pair{info->getParams(), "Params"},
                                     {info->getUpgradeButton(), "UpgradeButton"},
                                     {info->getUpgradeCost(), "UpgradeCost"},
                                     {info->getEquipButton(), "EquipButton"},
                                     {info->getCloseButton(), "Close"}}) {
        ASSERT_NE(elem, nullptr) << name;
        EXPECT_EQ(elem->getName(), name);
    }
}

// Each tap raises one level; while taps are still asked for, event 280 says
// how many, and the last (or an uncounted one) moves to the second dialog.
TEST_F(UnitsTutorial, UpgradeTapsCountDownWithEvent280ThenMoveTheLessonOn) {
    const struct {
        int count;
        std::vector<uint64_t> events;
        int tapsToDialog;
    } cases[] = {{4, {3, 2, 1}, 4}, {1, {}, 1}, {0, {}, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        ASSERT_TRUE(unit(kPlain)->setLevel(1));
        at(4, 7);
        UnitInfoPopup_Tutorial* info = openInfo(kPlain);
        ASSERT_NE(info, nullptr);
        info->setUpgradeTapsLeft(c.count);
        info->setCallbackForUpgradeButton();
        game_test::EventSink taps({game_event::Id::TutorialUpgradeTapsLeft});
        for (int tap = 1; tap <= c.tapsToDialog; ++tap) {
            EXPECT_TRUE(recorder.seen.empty()) << "before tap " << tap;
            ASSERT_TRUE(test_support::tapElement(info->getUpgradeButton()));
            frames();
        }
        EXPECT_EQ(recorder.seen, Steps{"4,8"});
        EXPECT_EQ(unit(kPlain)->getLevel(), uint32_t(1 + c.tapsToDialog)) << "one level a tap";
        std::vector<uint64_t> counted;
        for (const auto& [id, left] : taps.takeEngine())
            counted.push_back(left);
        EXPECT_EQ(counted, c.events);
        PopupPage::closeAllPopups();
        frames();
    }
}

// The hints move on when a held upgrade ends; the lesson counts taps instead.
TEST_F(UnitsTutorial, TheEndOfAHeldUpgradeMovesTheHintsOn) {
    for (const auto& [global, seen] : {std::pair{GlobalStepType(15), Steps{"15,8"}},
                                       {GlobalStepType(18), Steps{"18,8"}},
                                       {GlobalStepType(4), Steps{}}}) {
        SCOPED_TRACE(global);
        at(global, 7);
        UnitInfoPopup_Tutorial* info = openInfo(kPlain);
        ASSERT_NE(info, nullptr);
        ASSERT_TRUE(test_support::tapElement(info->getUpgradeButton()));
        EXPECT_EQ(recorder.seen, seen);
        PopupPage::closeAllPopups();
        frames();
    }
}

// Three free pieces fit the Sherman: a VYX player's lesson puts on only the
// best set's first; anyone else, or a VYX player outside the lesson, the set.
TEST_F(UnitsTutorial, TheEquipTapPutsOnlyTheFirstBestItemOnAVyxPlayersUnitInTheLesson) {
    gameAPI::Inventory& items = PlayerProfile::getInventory();
    uint32_t uid = 3001;
    for (const char* kind : {"equipment.tank_head", "equipment.tank_body", "equipment.tank_track"}) {
        plist::Elem tiers = game_test::configDict(kEquipmentStats, kind);
        tiers.removeElem("common");
        tiers.addArray("common").addDict(nullptr).addFloat("hp", 10.0f);
    }
    const bool powersStarted = !gameAPI::power_calc::isInitialized();
    if (powersStarted)
        gameAPI::power_calc::init();
    gameAPI::power_calc::clearCaches();
    for (const auto slot :
         {gameAPI::Unit::EquipSlot::Head, gameAPI::Unit::EquipSlot::Body, gameAPI::Unit::EquipSlot::Track}) {
        auto piece = std::make_shared<gameAPI::Equip>();
        ASSERT_TRUE(piece->init(gameAPI::Unit::Type::Tank, slot, gameAPI::Equip::Tier::Common, 0,
                                gameAPI::Unit::Faction::America, 0, uid++));
        ASSERT_TRUE(items.addEquip(piece));
    }
    units_logic::api::UnitsLogic& logic = *units_logic::api::UnitsLogic::get();
    const std::vector<uint32_t> best = logic.getBestEquipUIDs(kShermanTank);
    ASSERT_EQ(best.size(), 3u);
    const struct {
        int gameplay;
        GlobalStepType global;
        std::vector<uint32_t> worn;
    } cases[] = {{3, 4, {best.front()}}, {0, 4, best}, {3, 15, best}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.gameplay) + " at " + std::to_string(c.global));
        logic.takeOffAllEquips(kShermanTank);
        PlayerProfile::get().setGameplayType(c.gameplay);
        at(c.global, 9);
        UnitInfoPopup_Tutorial* info = openInfo(kShermanTank);
        ASSERT_NE(info, nullptr);
        info->setCallbackForEquipButton();
        ASSERT_TRUE(test_support::tapElement(info->getEquipButton()));
        EXPECT_EQ(logic.getEquipUIDs(kShermanTank), c.worn);
        EXPECT_EQ(recorder.seen, c.global == 4 ? Steps{"4,10"} : Steps{});
        PopupPage::closeAllPopups();
        frames();
    }
    if (powersStarted)
        gameAPI::power_calc::shutdown();
}

// The unit info closes over the inventory in its own close; in the lesson
// the inventory follows on the next frame.
TEST_F(UnitsTutorial, ClosingTheUnitInfoInTheLessonAlsoClosesTheInventoryOnTheNextFrame) {
    for (const GlobalStepType global : {GlobalStepType(4), GlobalStepType(15)}) {
        SCOPED_TRACE(global);
        at(global, 10);
        UnitsInventoryPopup_Tutorial* inventory = openInventory();
        ASSERT_NE(inventory, nullptr);
        inventory->_showUnitInfo(unit(kPlain).get());
        frames(60);
        auto* info = dynamic_cast<UnitInfoPopup_Tutorial*>(topPopup());
        ASSERT_NE(info, nullptr);
        recorder.seen.clear();
        info->close();
        EXPECT_EQ(recorder.seen, global == 4 ? Steps{"4,11"} : Steps{});
        EXPECT_TRUE(page_manager::isPopupShown(inventory)) << "not inside the unit info's own close";
        frames(60);
        EXPECT_EQ(page_manager::getPopupsCount(), global == 4 ? 0u : 1u);
        if (global != 4)
            EXPECT_EQ(topPopup(), inventory);
        PopupPage::closeAllPopups();
        frames();
    }
}

// The lesson's script asks for its card and counts the taps by name: one
// tap for a VYX player, four for the others, before the second dialog; the
// equip button then moves on to the close.
TEST_F(UnitsTutorial, TheLessonsNamesFindTheCardAndCountTheGameplaysTaps) {
    namespace scripts = tutorial_logic::ui::scripts;
    UnitsInventoryPopup_Tutorial* inventory = openInventory();
    ASSERT_NE(inventory, nullptr);
    onlyUpgradable({6, 1});
    const scripts::Target card = scripts::lookUp("unitsInventory.lessonCard");
    EXPECT_EQ(card.page, inventory);
    EXPECT_EQ(uidOf(card.element), 1u) << "a tank after an infantry";
    EXPECT_EQ(scripts::lookUp("unitsInventory.page").element, inventory->getRoot());
    EXPECT_FALSE(scripts::lookUp("unitInfo.upgradeButton")) << "no unit info on top";
    PopupPage::closeAllPopups();
    frames();

    LevelUp::setCheck(nullptr);
    for (const auto& [gameplay, tapsToDialog] : {std::pair{3, 1}, {0, 4}}) {
        SCOPED_TRACE(gameplay);
        PlayerProfile::get().setGameplayType(gameplay);
        ASSERT_TRUE(unit(kPlain)->setLevel(1));
        at(4, 7);
        UnitInfoPopup_Tutorial* info = openInfo(kPlain);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(scripts::lookUp("unitInfo.upgradeButton").element, info->getUpgradeButton());
        EXPECT_EQ(scripts::lookUp("unitInfo.close").element, info->getCloseButton());
        scripts::Operation count;
        count.target = "unitInfo.countUpgradeTaps";
        ASSERT_TRUE(scripts::runAction(count));
        for (int tap = 1; tap <= tapsToDialog; ++tap) {
            EXPECT_TRUE(recorder.seen.empty()) << "before tap " << tap;
            ASSERT_TRUE(test_support::tapElement(info->getUpgradeButton()));
            frames();
        }
        EXPECT_EQ(recorder.seen, Steps{"4,8"});
        scripts::Operation equip;
        equip.target = "unitInfo.equipCallback";
        ASSERT_TRUE(scripts::runAction(equip));
        ASSERT_TRUE(test_support::tapElement(info->getEquipButton()));
        frames();
        EXPECT_EQ(recorder.seen, (Steps{"4,8", "4,10"})) << "the equip tap moves on to the close";
        PopupPage::closeAllPopups();
        frames();
    }
}

} // namespace
} // namespace units_tutorial_test
