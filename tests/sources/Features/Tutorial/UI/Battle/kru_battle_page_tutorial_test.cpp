// The tutorial's KRU battle page on the seeded battle: the controls each
// lesson hides, the steps its placements, HUDs, swaps, shots and finishes
// ask for, its look-ups, its packs, and the short look at the free slots
// after a placement.
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/props/UIPUserData.h"
#include "sources/CommonApi/Units/power_calc.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "sources/Features/Battle/View/Units/SquadView.h"
#include "sources/Features/Battle/View/mode_view_tools.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "tests/sources/Features/Tutorial/UI/Battle/kru_battle_page_tutorial_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/config_plists.h"

#include <google/protobuf/text_format.h>

#include <algorithm>
#include <optional>

namespace tutorial_battle_test {
namespace {

using test_support::logs;

constexpr const char* kOtherPage = "TutorialKRUTestOther";
PageCreatorOf<battle_ui_test::PlainPage> gOther(kOtherPage);

bool hidden(UIElement* element) {
    return element && element->isHidden();
}

TEST_F(TutorialKRUPage, EachLessonHidesItsControlsBeforeAndAfterTheStart) {
    game_test::installConfigText(55, "<key>hide_battle_speed_up_button</key><false/>");
    struct Case {
        GlobalStepType lesson;
        bool units;
        bool start;
        bool others;
    };
    const Case cases[] = {
        {0, true, true, true}, {2, false, true, true}, {6, false, false, true}, {14, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lesson);
        at(c.lesson, 19);
        KRUBattlePage_Tutorial* page = openTutorial();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(hidden(find("__content.Units")), c.units);
        EXPECT_EQ(hidden(find("__content.StartBtn")), c.start);
        for (const char* control :
             {"CloseBtn", "HelpBtn", "FormationBtn", "PlayerAurasBtn", "OpponentAurasBtn"})
            EXPECT_EQ(hidden(find((std::string("__content.") + control).c_str())), c.others) << control;
        EXPECT_FALSE(hidden(find("__content.AutoSelectBtn")));
        ASSERT_NO_FATAL_FAILURE(startTutorialBattle(*page));
        EXPECT_EQ(hidden(find("__content.PauseBtn")), c.others);
        EXPECT_FALSE(hidden(find("__content.2xBtn"))) << "the config shows the speed-up";
        page_manager::gotoPage(kOtherPage, Page::Params());
        frame();
    }
    game_test::installConfigText(55, "");
    at(1, 19);
    KRUBattlePage_Tutorial* page = openTutorial();
    ASSERT_NO_FATAL_FAILURE(startTutorialBattle(*page));
    EXPECT_TRUE(hidden(find("__content.2xBtn"))) << "hidden unless the config says otherwise";
}

TEST_F(TutorialKRUPage, TheBeforeBattleHUDOpensEachLessonsFirstMoment) {
    struct Case {
        GlobalStepType lesson;
        Steps seen;
    };
    // Every slot filled, no card left: the hint lessons go to their filled slots.
    const Case cases[] = {{1, {"1,4"}},   {2, {"2,5"}},   {3, {"3,5"}},   {8, {"8,5"}},
                          {17, {"17,1"}}, {16, {"16,3"}}, {19, {"19,3"}}, {4, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lesson);
        at(c.lesson, 0);
        ASSERT_NE(openTutorial("attack/six_ussr_squad.textproto"), nullptr);
        EXPECT_EQ(recorder.seen, c.seen);
    }
}

TEST_F(TutorialKRUPage, OnlyTheCampaignSlidesClosingGoesOnToTheFirstHelper) {
    at(0, 19);
    KRUBattlePage_Tutorial* page = openTutorial();
    ASSERT_NE(page, nullptr);
    at(0, 0);
    page->onPopupClosed("BattleHelpPopup", Page::Params());
    EXPECT_TRUE(recorder.seen.empty());
    page->onPopupClosed("CampaignSlidesPopup", Page::Params());
    EXPECT_EQ(recorder.seen, Steps{"0,1"});
}

TEST_F(TutorialKRUPage, PlacementsAskForTheLessonsNextStepOnceTheHUDIsBuilt) {
    at(1, 5);
    KRUBattlePage_Tutorial* page = openTutorial();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(recorder.seen.empty()) << "the formation's units came before the HUD";
    place(*page, 33, 4);
    EXPECT_EQ(recorder.seen, Steps{"1,6"});

    struct Case {
        const char* squad;
        uint32_t local;
        int slot;
        Steps seen;
    };
    const Case cases[] = {
        {"attack/ussr_squad.textproto", 6, 3, {"2,7"}},
        {"attack/ussr_squad.textproto", 6, 2, {}},
        {"attack/ussr_squad.textproto", 7, 2, {"2,8"}},
        {"attack/ussr_no_commanders.textproto", 7, 2, {"2,9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.squad) + " " + std::to_string(c.local) + " " + std::to_string(c.slot));
        at(2, 0);
        page = openTutorial(c.squad);
        ASSERT_NE(page, nullptr);
        battlefield()->clearUnitSlots(Team::Left);
        at(2, c.local);
        place(*page, 31, c.slot);
        EXPECT_EQ(recorder.seen, c.seen);
    }
}

TEST_F(TutorialKRUPage, TheBattleHUDSkipsTheOrderLessonsWithoutCommanders) {
    struct Case {
        const char* squad;
        GlobalStepType lesson;
        uint32_t local;
        Steps seen;
    };
    const Case cases[] = {
        {"attack/ussr_squad.textproto", 1, 12, {"1,13"}},
        {"attack/ussr_no_commanders.textproto", 1, 12, {"1,16"}},
        {"attack/ussr_squad.textproto", 2, 9, {"2,10"}},
        {"attack/ussr_no_commanders.textproto", 2, 9, {"2,14"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.squad) + " " + std::to_string(c.lesson));
        at(c.lesson, c.local);
        KRUBattlePage_Tutorial* page = openTutorial(c.squad);
        ASSERT_NE(page, nullptr);
        ASSERT_NO_FATAL_FAILURE(startTutorialBattle(*page));
        EXPECT_EQ(recorder.seen, c.seen);
    }
}

TEST_F(TutorialKRUPage, ASwapRunsTheArrangementCheckOnlyAtItsMoment) {
    std::vector<GlobalStepType> checked;
    tutorial_logic::ui::steps::setArrangementCheck([&](GlobalStepType step) { checked.push_back(step); });
    at(16, 19);
    ASSERT_NE(openTutorial(), nullptr);
    at(16, 3);
    event::send<game_event::Id::BattleUnitsSwapped>();
    EXPECT_TRUE(checked.empty());
    at(16, 4);
    event::send<game_event::Id::BattleUnitsSwapped>();
    at(19, 4);
    event::send<game_event::Id::BattleUnitsSwapped>();
    EXPECT_EQ(checked, (std::vector<GlobalStepType>{16, 19}));
}

TEST_F(TutorialKRUPage, OnlyALossAfterTheWarBaseStartsAHintLessonAndASurrenderIsIgnored) {
    KRUBattlePage_Tutorial* page = openTutorial();
    ASSERT_NE(page, nullptr);
    struct Case {
        GlobalStepType lesson;
        gameAPI::BattleResult result;
        gameAPI::BattleFinishReason reason;
        GlobalStepType after;
        bool debriefing;
    };
    using R = gameAPI::BattleResult;
    using F = gameAPI::BattleFinishReason;
    // The owner has no units: no level-up is affordable.
    const Case cases[] = {
        {14, R::Lose, F::Destroyed, 16, true}, {17, R::Lose, F::TimeOut, 19, true},
        {14, R::Win, F::Destroyed, 14, true},  {14, R::Lose, F::Surrender, 14, false},
        {3, R::Lose, F::Destroyed, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.lesson));
        at(c.lesson, 0);
        battle::api::FinishInfo info;
        info.result = c.result;
        info.reason = c.reason;
        page->onBattleFinish(info, gameAPI::Reward());
        EXPECT_EQ(tutorial().getGlobalStep(), c.after);
        EXPECT_EQ(page_manager::getPopupsCount(), c.debriefing ? 1u : 0u) << "the KRU page's own finish";
        page_manager::closePopups(true, true);
        frame();
    }
}

// A player whose strongest unit, the T-34 (level 3, tier rare) ahead of the
// weaker infantry, costs a level of money the test prices.
class TutorialKRULevelUp : public TutorialKRUPage {
protected:
    void SetUp() override {
        units_logic::api::UnitsLogic::registerFeature();
        TutorialKRUPage::SetUp();
        gameAPI::power_calc::loadCoefs();
    }
    void TearDown() override {
        TutorialKRUPage::TearDown();
        units_logic::api::UnitsLogic::registerFeature(false);
    }
    proto_vantor::OwnerEnterResponse ownerState() const override {
        proto_vantor::OwnerEnterResponse owner = TutorialKRUPage::ownerState();
        EXPECT_TRUE(google::protobuf::TextFormat::MergeFromString(
            "profile { resources { resource_type: MONEY amount: 100 }"
            " units { base_uid: 100 unit_slots: 10"
            "  units { unit_id: 11 unit_info { unit_type: USSR_INFANTRY unit_tier: COMMON_UNIT level: 1 } }"
            "  units { unit_id: 12 unit_info { unit_type: T_34 unit_tier: RARE_UNIT level: 3 } } } }"
            " summon { current_faction: USSR faction_update_timestamp: 999000 }",
            &owner));
        return owner;
    }
    // Every level costs that much money but the infantry's next, level 2,
    // which costs 1: only the T-34's price tells.
    static void priceLevels(int money) {
        plist::Elem units = game_test::configDict(56, "");
        units.removeElem("unit_upgrade_info");
        plist::Elem prices = units.addArray("unit_upgrade_info");
        for (int level = 0; level <= 20; ++level)
            prices.addDict(nullptr).addInt("money", level == 2 ? 1 : money);
    }
};

TEST_F(TutorialKRULevelUp, ALossStartsTheLevelUpHintOnlyWhenTheStrongestUnitsLevelIsAffordable) {
    KRUBattlePage_Tutorial* page = openTutorial();
    ASSERT_NE(page, nullptr);
    battle::api::FinishInfo lost;
    lost.result = gameAPI::BattleResult::Lose;
    lost.reason = gameAPI::BattleFinishReason::Destroyed;
    struct Case {
        GlobalStepType lesson;
        int price;
        GlobalStepType after;
    };
    const Case cases[] = {{14, 100, 15}, {14, 101, 16}, {17, 100, 18}, {17, 101, 19}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lesson) + " at " + std::to_string(c.price));
        priceLevels(c.price);
        at(c.lesson, 0);
        page->onBattleFinish(lost, gameAPI::Reward());
        EXPECT_EQ(tutorial().getGlobalStep(), c.after);
        page_manager::closePopups(true, true);
        frame();
    }
}

// The uid of the first squad view of a team and unit type; -1 when none.
int squadOf(Team team, std::optional<gameAPI::Unit::Type> type) {
    for (const auto& squad : battle::view::getBattlefieldView()->getSquadViews())
        if (squad->getTeam() == team && (!type || gameAPI::Unit::getTypeByName(squad->getName()) == *type))
            return int(squad->getUid());
    return -1;
}

const battle::view::SquadView* squadView(int uid) {
    for (const auto& squad : battle::view::getBattlefieldView()->getSquadViews())
        if (int(squad->getUid()) == uid)
            return squad.get();
    return nullptr;
}

void shoot(int shooter, int target) {
    battle::view::mode_view::tellTutorialOfAttack(*battle::view::getBattlefieldView(), shooter, target);
}

TEST_F(TutorialKRUPage, OnlyAPlayersInfantryShotOnTheTutorialPageStopsTheFourthBattleOnce) {
    // The KRU page itself hears no shots.
    ASSERT_NE(open(), nullptr);
    ASSERT_NO_FATAL_FAILURE(waitUntilReady());
    at(3, 8);
    shoot(squadOf(Team::Left, gameAPI::Unit::Type::Infantry), squadOf(Team::Right, std::nullopt));
    EXPECT_TRUE(recorder.seen.empty());

    KRUBattlePage_Tutorial* page = openTutorial();
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(waitUntilReady());
    const int infantry = squadOf(Team::Left, gameAPI::Unit::Type::Infantry);
    const int tank = squadOf(Team::Left, gameAPI::Unit::Type::Tank);
    const int enemy = squadOf(Team::Right, std::nullopt);
    ASSERT_NE(infantry, -1);
    ASSERT_NE(tank, -1);
    ASSERT_NE(enemy, -1);
    std::vector<std::pair<glm::vec2, glm::vec2>> circles;
    tutorial_logic::ui::lib::WidgetHooks hooks;
    hooks.overlayCircle = [&](const glm::vec2& centre, const glm::vec2& size, UIElement* parent, UIElement*,
                              float) {
        circles.emplace_back(centre, size);
        return UIElement::createChild("Circle", parent, 0, false);
    };
    tutorial_logic::ui::lib::setWidgetHooks(hooks);
    at(3, 8);
    shoot(tank, enemy);
    shoot(enemy, infantry);
    EXPECT_TRUE(recorder.seen.empty()) << "a tank's and the enemy's shots";
    shoot(infantry, 999);
    EXPECT_TRUE(recorder.seen.empty()) << "a target without a view";
    shoot(infantry, enemy);
    shoot(infantry, enemy);
    EXPECT_EQ(recorder.seen, Steps{"3,9"});
    // The exchange of fire is circled between the squads, at the view's zoom.
    ASSERT_EQ(circles.size(), 1u);
    const float zoom = battle::view::getBattlefieldView()->getScale();
    const glm::vec2 middle = (squadView(infantry)->getPosition() + squadView(enemy)->getPosition()) * 0.5f;
    EXPECT_FLOAT_EQ(circles[0].first.x, zoom * middle.x);
    EXPECT_FLOAT_EQ(circles[0].first.y, zoom * middle.y);
    EXPECT_FLOAT_EQ(circles[0].second.x, 300.0f * zoom);
    EXPECT_FLOAT_EQ(circles[0].second.y, 270.0f * zoom);
    tutorial_logic::ui::lib::setWidgetHooks({});
}

TEST_F(TutorialKRUPage, TheCardLookUpsSkipPlacedKindsAndTheOtherTab) {
    at(2, 19);
    KRUBattlePage_Tutorial* page = openTutorial();
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(waitUntilReady());
    const auto uidOf = [](UIElement* card) {
        return card ? uint32_t(card->getProp<UIPUserData>()->getData()) : 0u;
    };
    EXPECT_EQ(page->getTankCard(), nullptr) << "both tanks and the infantry stand in slots";
    EXPECT_EQ(page->getInfantryCard(), nullptr);
    battlefield()->clearUnitSlots(Team::Left);
    place(*page, 31, 1);
    EXPECT_EQ(uidOf(page->getInfantryCard()), 33u);
    EXPECT_EQ(uidOf(page->getTankCard()), 32u) << "a T-34 stands; the KV-1 is another kind";
    EXPECT_EQ(uidOf(page->getFreeUnitCard()), 32u) << "the smallest unplaced uid";
    place(*page, 32, 2);
    EXPECT_EQ(uidOf(page->getFreeUnitCard()), 33u);
    EXPECT_EQ(page->getCommanderCard(KRUBattlePage_Tutorial::kAnyOrder), nullptr) << "the units tab shows";
    units(*page)._selectUCTab(battle::ui::BattlePageUnits::UCTabTypes::Commanders);
    EXPECT_EQ(page->getFreeUnitCard(), nullptr) << "the commanders tab shows";
}

// A slot holds the player's unit under the battle's own number for it, which
// is no uid of the player's: the free infantry squad whose uid equals a placed
// unit's number is still found.
TEST_F(TutorialKRUPage, TheCardLookUpsCompareTheSlotsUnitsByTheirUids) {
    at(3, 6);
    KRUBattlePage_Tutorial* page = openTutorial("attack/ussr_new_infantry.textproto");
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(waitUntilReady());
    UIElement* card = page->getInfantryCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getProp<UIPUserData>()->getData(), 1);
}

// The fourth battle's lesson on a formation that came back empty fills it
// as the one-tap choice fills it, but for the infantry its hand asks for,
// and without a step asked for on the way; the other lessons' lineups, whose
// hands lead to the cards, and a lineup that holds a unit stay as they are.
TEST_F(TutorialKRUPage, ALessonWhoseLineupCameBackEmptyFillsIt) {
    const auto placed = [] {
        std::vector<uint32_t> uids;
        for (const battle::api::BattleUnitSlot& slot : battlefield()->getUnitSlots()->getSlots(Team::Left))
            if (slot.getUnit())
                uids.push_back(slot.getUnit()->getUnit().getUID());
        std::sort(uids.begin(), uids.end());
        return uids;
    };
    const struct {
        GlobalStepType lesson;
        const char* squad;
        std::vector<uint32_t> lineup;
    } cases[] = {
        {3, "attack/ussr_unplaced.textproto", {2, 3}},
        {6, "attack/ussr_unplaced.textproto", {}},
        {8, "attack/ussr_unplaced.textproto", {}},
        {2, "attack/ussr_unplaced.textproto", {}},
        {3, "attack/ussr_new_infantry.textproto", {2, 3}},
    };
    for (const auto& [lesson, squad, lineup] : cases) {
        SCOPED_TRACE(std::to_string(lesson) + " " + squad);
        at(lesson, 0);
        KRUBattlePage_Tutorial* page = openTutorial(squad);
        ASSERT_NE(page, nullptr);
        ASSERT_NO_FATAL_FAILURE(waitUntilReady());
        EXPECT_EQ(placed(), lineup);
        if (lesson == 3)
            EXPECT_NE(page->getInfantryCard(), nullptr) << "the fourth battle's card to put in";
        EXPECT_TRUE(recorder.seen.empty() || recorder.seen.front() != "3,7") << "no placement skips the lesson";
    }
}

// The boss battle's names: its circle opens over where the enemy commanders'
// stack would be while no enemy card shows, and the slots are disabled for
// the free card only while there is one.
TEST_F(TutorialKRUPage, TheBossBattlesActionsCircleTheEnemyCommanderAndDisableSlotsOnlyForAFreeCard) {
    namespace scripts = tutorial_logic::ui::scripts;
    at(8, 19);
    KRUBattlePage_Tutorial* page = openTutorial();
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(waitUntilReady());
    struct Drawn : scripts::Performer {
        bool perform(const scripts::Operation& operation) override {
            drawn.push_back(operation);
            return true;
        }
        std::vector<scripts::Operation> drawn;
    } circles;
    scripts::setPerformer(&circles);
    const auto run = [](const char* name) {
        scripts::Operation action;
        action.target = name;
        return scripts::runAction(action);
    };
    EXPECT_TRUE(run("kru.enemyCommanderCircle"));
    scripts::setPerformer(&recorder);
    ASSERT_EQ(circles.drawn.size(), 1u);
    const glm::vec2 screen = render::get()->getScreenSize();
    EXPECT_EQ(circles.drawn[0].kind, scripts::OpKind::Circle);
    EXPECT_EQ(circles.drawn[0].centre, glm::vec2(screen.x - 180.0f, 200.0f) - 0.5f * screen);
    EXPECT_EQ(circles.drawn[0].size, glm::vec2(250.0f, 300.0f));

    ASSERT_EQ(page->getFreeUnitCard(), nullptr) << "every slot holds a unit";
    EXPECT_TRUE(run("kru.disableSlotsForFreeCard"));
    EXPECT_FALSE(page->getUnitSlot(0)->isDisabled());
    battlefield()->clearUnitSlots(Team::Left);
    place(*page, 31, 1);
    ASSERT_NE(page->getFreeUnitCard(), nullptr);
    EXPECT_TRUE(run("kru.disableSlotsForFreeCard"));
    EXPECT_TRUE(page->getUnitSlot(0)->isDisabled());
    EXPECT_TRUE(run("battle.enableSlots"));
    EXPECT_FALSE(page->getUnitSlot(0)->isDisabled());
    EXPECT_TRUE(recorder.seen.empty());
}

TEST_F(TutorialKRUPage, TheScriptsActionsPauseDisableAndForceTheirElements) {
    at(2, 19);
    KRUBattlePage_Tutorial* page = openTutorial();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->_getCardGestureMode(), 0) << "every release is a tap in battles 1 to 3";
    at(6, 0);
    EXPECT_EQ(page->_getCardGestureMode(), 2);

    UIElement* start = find("__content.StartBtn");
    start->setHidden(true, 0);
    EXPECT_EQ(page->getStartButton(), start);
    EXPECT_FALSE(start->isHidden());
    EXPECT_EQ(page->getAutoSelectButton(), find("__content.AutoSelectBtn"));
    ASSERT_NE(page->getUnitSlot(0), nullptr);

    page->setFakeButtonForced(true);
    ASSERT_EQ(page->getForceInputEventElements().size(), 1u);
    EXPECT_EQ(page->getForceInputEventElements()[0].path, KRUBattlePage_Tutorial::kFakeButton);
    EXPECT_NE(find(KRUBattlePage_Tutorial::kFakeButton), nullptr);
    page->setFakeButtonForced(false);
    EXPECT_TRUE(page->getForceInputEventElements().empty());

    page->setUnitSlotsDisabled(true);
    EXPECT_TRUE(page->getUnitSlot(0)->isDisabled());
    page->setUnitSlotsDisabled(false);
    EXPECT_FALSE(page->getUnitSlot(0)->isDisabled());

    const glm::vec2 screen = render::get()->getScreenSize();
    EXPECT_EQ(page->getEnemyCommanderPoint(), glm::vec2(screen.x - 180.0f, 200.0f)) << "no enemy card shows";
    ASSERT_NO_FATAL_FAILURE(startTutorialBattle(*page));
    page->setBattlePaused(true);
    EXPECT_EQ(battlefield()->getState(), battle::api::BattleState::Paused);
    page->setBattlePaused(false);
    EXPECT_EQ(battlefield()->getState(), battle::api::BattleState::Running);
    logs().expectLog(test_support::checkReport("!\"Fail to find start button!\""));
    EXPECT_EQ(page->getStartButton(), nullptr) << "the battle HUD has none";
}

TEST_F(TutorialKRUPage, ThePacksAddTheLaterTutorialPagesSortedOnce) {
    const std::vector<String> packs = KRUBattlePage_Tutorial::getRequiredPacks();
    EXPECT_TRUE(std::is_sorted(packs.begin(), packs.end()));
    EXPECT_EQ(std::adjacent_find(packs.begin(), packs.end()), packs.end());
    for (const char* pack : {"battle", "campaign", "campaign_second", "arena", "warbase", "region_tutorial_1",
                             "region_tutorial_2"})
        EXPECT_NE(std::find(packs.begin(), packs.end(), String(pack)), packs.end()) << pack;
}

TEST_F(TutorialKRUPage, AfterAPlacementTheHintLessonLooksAgainAtTheFreeSlots) {
    at(16, 19);
    KRUBattlePage_Tutorial* page = openTutorial("attack/six_ussr_squad.textproto");
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(waitUntilReady());
    battlefield()->getUnitSlots()->setUnit(Team::Left, slot(5), nullptr);
    battlefield()->getUnitSlots()->setUnit(Team::Left, slot(6), nullptr);
    at(16, 2);
    place(*page, 56, 6);
    EXPECT_TRUE(recorder.seen.empty()) << "not before the look";
    runSeconds(0.2f);
    EXPECT_EQ(recorder.seen, Steps{"16,2"}) << "a slot is still free";
    place(*page, 55, 5);
    runSeconds(0.2f);
    EXPECT_EQ(recorder.seen, (Steps{"16,2", "16,3"}));

    // The page closes before its look: nothing is left to run.
    battlefield()->getUnitSlots()->setUnit(Team::Left, slot(6), nullptr);
    at(16, 2);
    place(*page, 56, 6);
    page_manager::gotoPage(kOtherPage, Page::Params());
    runSeconds(0.3f);
    EXPECT_TRUE(recorder.seen.empty());
}

} // namespace
} // namespace tutorial_battle_test
