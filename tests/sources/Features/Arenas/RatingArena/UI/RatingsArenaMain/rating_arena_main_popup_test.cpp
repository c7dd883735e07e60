// The rating arena window over ra_basic: its frame and tabs, the arrival
// chain, the season's end and the way in through the feature's state; the
// attack tab's groups, order, rows and refresh; the history tab's rows; and
// the opponent info popup's lookups.
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Features/Arenas/RatingArena/UI/RatingArenaOpponentInfoPopup.h"
#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainAttackTab.h"
#include "sources/Features/Arenas/RatingArena/UI/rating_arena_ui_library.h"
#include "sources/Tools/UI/requests_ui_indicator.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "tests/sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/rating_arena_main_fixture.h"
#include "tests/support/game/page_hooks_recorder.h"

namespace rating_arena_ui_test {
namespace {

using rating_arena::ui::RatingArenaOpponentInfoPopup;

std::string imageOf(const UIElement* elem) {
    const UIPImage* image = elem->findProp<UIPImage>();
    return image && image->getMaterial() ? image->getMaterial()->getName().data() : "";
}

// The images among the element's children, in order, with the league icons'.
std::vector<std::string> images(const UIElement* elem) {
    std::vector<std::string> out;
    for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext())
        if (imageOf(child).rfind("rating_arena_league_", 0) == 0 || imageOf(child).rfind("upgrade_", 0) == 0)
            out.push_back(imageOf(child));
    return out;
}

const UIElement* withImage(const UIElement* elem, const char* name) {
    for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext())
        if (imageOf(child) == name)
            return child;
    return nullptr;
}

std::vector<std::string> columnTabs(const Page* popup, std::vector<bool>* selected = nullptr) {
    std::vector<std::string> out;
    for (const UIElement* child = find(popup, "Screen.Tabs")->getFirstChild(); child;
         child = child->getNext())
        if (std::string(child->getName().data()).rfind("Tab_", 0) == 0) {
            out.emplace_back(child->getName().data());
            if (selected)
                selected->push_back(child->findProp<UIPButton>()->isSelected());
        }
    return out;
}

TEST_F(RatingArenaMainTest, WithoutAWarTheTitleStandsAndTheAttackTabListsThePoolHardestFirst) {
    RatingArenaMainPopup* popup = openMain();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getTabType(), Tab::Attack);
    EXPECT_EQ(key(find(popup, "Screen.Header.Title")), "IDS_RATING_ARENA_FEATURE_NAME");
    EXPECT_EQ(find(popup, "Screen.Header.GlobalTab_0"), nullptr);
    std::vector<bool> selected;
    EXPECT_EQ(columnTabs(popup, &selected), (std::vector<std::string>{"Tab_0", "Tab_2", "Tab_1", "Tab_4"}));
    EXPECT_EQ(selected, (std::vector<bool>{true, false, false, false}));
    // One untouched opponent per group, four easy ones (of five), the weaker
    // normal one (of two).
    EXPECT_EQ(listed(popup), (std::vector<std::string>{"# Boss", "Rival 10", "# Impossible", "Rival 9",
                                                       "# Hard", "Rival 8", "# Normal", "Rival 6", "# Easy",
                                                       "Rival 1", "Rival 2", "Rival 3", "Rival 4"}));
    // Nothing attacked: the list opens on the easy group.
    const UIElement* scroller = find(popup, "Screen.Content.Scroller");
    const UIElement* easy = nullptr;
    for (const UIElement* item = scroller->findProp<UIPScroller>()->getContainer()->getFirstChild(); item;
         item = item->getNext())
        if (text(item->getChild("Title")) == "Easy")
            easy = item;
    ASSERT_NE(easy, nullptr);
    const UIPScroller* list = scroller->findProp<UIPScroller>();
    const float end = std::max(0.0f, list->getContainer()->getSize().y - scroller->getSize().y);
    EXPECT_EQ(list->getOffset().y, std::min(easy->getPos().y - 20.0f, end));
    EXPECT_GT(list->getOffset().y, 0.0f);
    // The boss row shows the promotion from league 12 to 13 instead of a reward.
    const UIElement* boss = row(popup, "Rival 10");
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(images(boss), (std::vector<std::string>{"rating_arena_league_rare", "rating_arena_league_rare",
                                                      "upgrade_arrow_yellow"}));
    EXPECT_NE(boss->getChild("AttackButton"), nullptr);
}

TEST_F(RatingArenaMainTest, AttackedOpponentsFollowTheUntouchedNewestFirstAndScrollAboveTheirGroup) {
    ASSERT_TRUE(reload(
        "enemy_pool { "
        "enemies { profile { account_id: \"e1\" name: \"Fresh\" } difficulty: ENEMY_HARD } "
        "enemies { profile { account_id: \"e2\" name: \"Older\" } difficulty: ENEMY_HARD is_attacked: true } "
        "enemies { profile { account_id: \"e3\" name: \"Newer\" } difficulty: ENEMY_HARD is_attacked: true } "
        "enemies { profile { account_id: \"e4\" name: \"Top\" } difficulty: ENEMY_ELITE } "
        "enemies { profile { account_id: \"e5\" name: \"Gone\" } difficulty: ENEMY_EASY is_attacked: true } "
        "} "
        "instance_type: \"12\" "
        "attack_history { timestamp: 1699990000 enemy { profile { account_id: \"e2\" name: \"Older\" } } "
        "result: WIN "
        "reward { reward_items { reward_item_type: RESOURCE resource_info { resource_type: GOLD amount: 5 } "
        "} "
        "reward_items { reward_item_type: RESOURCE resource_info { resource_type: MONEY_PER_MINUTE amount: "
        "90 } } } } "
        "attack_history { timestamp: 1699995000 enemy { profile { account_id: \"e3\" name: \"Newer\" } } "
        "result: LOSE }"));
    RatingArenaMainPopup* popup = openMain();
    ASSERT_NE(popup, nullptr);
    // The attacked easy opponent has no log: left out, and its group with it.
    EXPECT_EQ(listed(popup),
              (std::vector<std::string>{"# Elite", "Top", "# Hard", "Fresh", "Newer", "Older"}));
    const UIElement* lost = row(popup, "Newer");
    EXPECT_NE(lost->getChild("Result"), nullptr);
    EXPECT_EQ(key(lost->getChildByPath("Result.Text")), "IDS_BATTLE_DEBRIEFING_DEFEAT");
    EXPECT_EQ(lost->getChild("AttackButton"), nullptr);
    // A won battle's per-minute reward shows its duration: 90 minutes.
    const UIElement* won = row(popup, "Older");
    bool duration = false;
    for (const UIElement* child = won->getFirstChild(); child; child = child->getNext())
        duration = duration || text(child->getChild("Text")) == "1h 30m";
    EXPECT_TRUE(duration);
}

TEST_F(RatingArenaMainTest, TheWarTabAndATabInfoChooseTheirInnerTab) {
    RatingArenaMainPopup* popup = showMain(Page::Params(UniParam<1024u>(GlobalTab::AllianceWar)));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getTabType(), Tab::AllianceRatings);
    // Without an alliance: league 1 drawn as rating league 26, no power.
    EXPECT_EQ(images(find(popup, "Screen.League")).front(), "rating_arena_league_heroic");
    EXPECT_EQ(columnTabs(popup), (std::vector<std::string>{"Tab_5", "Tab_6", "Tab_7"}));
    popup->closeImmediately();
    run(5);

    popup = showMain(Page::Params(UniParam<1024u>(RatingArenaMainPopup::TabInfo{Tab::Defence, false})));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getTabType(), Tab::Defence);
    std::vector<bool> selected;
    columnTabs(popup, &selected);
    EXPECT_EQ(selected, std::vector<bool>(4, false));
    EXPECT_NE(find(popup, "Screen.Content.Defence"), nullptr);
}

TEST_F(RatingArenaMainTest, ScreensBelowOpenTheWindowOnAGlobalTabThroughTheLibrary) {
    rating_arena::ui::lib::showRatingArenaMainPopup(nullptr, 1);
    run(60);
    auto* popup =
        dynamic_cast<RatingArenaMainPopup*>(page_manager::findPopup(RatingArenaMainPopup::getPageName()));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getGlobalTabType(), GlobalTab::AllianceWar);
    popup->closeImmediately();
    run(5);

    test_support::logs().expectLog("globalTab == 0 || globalTab == 1");
    rating_arena::ui::lib::showRatingArenaMainPopup(nullptr, 2);
    run(5);
    EXPECT_EQ(page_manager::findPopup(RatingArenaMainPopup::getPageName()), nullptr);
}

TEST_F(RatingArenaMainTest, ASwitchPlaysTheTransitionWithInputLockedAndTheSameTabRebuildsQuietly) {
    RatingArenaMainPopup* popup = openMain();
    ASSERT_NE(popup, nullptr);
    UIElement* history = find(popup, "Screen.Tabs.Tab_4");
    auto transitions = [] {
        size_t count = 0;
        for (const auto& instance : audio::testing::instances())
            count += instance.path.find("Global_Transition") != std::string::npos;
        return count;
    };
    test_support::tap(history);
    run(1);
    EXPECT_EQ(popup->getTabType(), Tab::Attack) << "switched when the hide ends";
    EXPECT_EQ(transitions(), 1u);
    // A second tap while the hide runs starts nothing: the input is locked.
    test_support::tap(find(popup, "Screen.Tabs.Tab_2"));
    run(60);
    EXPECT_EQ(popup->getTabType(), Tab::History);
    EXPECT_EQ(transitions(), 1u);
    // The selected tab rebuilds in place without a sound.
    test_support::tap(find(popup, "Screen.Tabs.Tab_4"));
    run(5);
    EXPECT_EQ(popup->getTabType(), Tab::History);
    EXPECT_EQ(transitions(), 1u);
}

TEST_F(RatingArenaMainTest, TheHelpOpensOncePerSaveAndPerRunThenTheChainGoesOn) {
    ASSERT_TRUE(reload("instance_type: \"12\" is_welcome_reward_collected: true"));
    RatingArenaMainPopup* popup = openMain();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(requests_ui_indicator::isShown()) << "no rating request";
    EXPECT_EQ(topPopup(), "HelpPopup");
    EXPECT_TRUE(arena().getSavedData("league_auto_help").getBool(false));
    page_manager::closePopups(false, true);
    run(30);
    EXPECT_EQ(topPopup(), "RatingArenaMainPopup");
    popup->closeImmediately();
    run(5);

    // Same run, save cleared: the help does not come again.
    arena().setSavedData(false, "league_auto_help");
    ASSERT_NE(openMain(), nullptr);
    EXPECT_EQ(topPopup(), "RatingArenaMainPopup");
}

TEST_F(RatingArenaMainTest, OffSeasonRefusesAndTheSeasonsEndCloses) {
    ASSERT_TRUE(reload("instance_type: \"0\""));
    EXPECT_EQ(openMain(), nullptr);
    EXPECT_TRUE(arena().isOutOfDate());

    ASSERT_TRUE(reload("instance_type: \"12\""));
    ASSERT_NE(openMain(), nullptr);
    event::sendEvent(232);
    run(60);
    EXPECT_EQ(page_manager::findPopup(RatingArenaMainPopup::getPageName()), nullptr);
}

TEST_F(RatingArenaMainTest, OutOfDateTheWindowWaitsInTheQueueForTheModeMap) {
    page_hooks_recorder::reset();
    arena().markAsOutOfDate();
    RatingArenaMainPopup::open(nullptr, GlobalTab::AllianceWar);
    run(2);
    EXPECT_EQ(page_manager::findPopup(RatingArenaMainPopup::getPageName()), nullptr);
    const auto& queued = ui_popup_queue::getEntries();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].name, "RatingArenaMainPopup");
    EXPECT_EQ(static_cast<int>(queued[0].priority), 1);
    ASSERT_TRUE(queued[0].param.holds<GlobalTab>());
    EXPECT_EQ(queued[0].param.getValue<GlobalTab>(), GlobalTab::AllianceWar);
    EXPECT_EQ(page_hooks_recorder::pagesAfterContext(), std::vector<std::string>{"ModeMapPage"});
    ui_popup_queue::clear();
}

TEST_F(RatingArenaMainTest, TheHistoryShowsPointsRewardsAndRibbonsAndClearsTheDefenceMarker) {
    ASSERT_TRUE(reload(
        "instance_type: \"12\" "
        "attack_history { timestamp: 1699999000 enemy { profile { account_id: \"a\" name: \"Lost\" } } "
        "result: LOSE points_delta: 4 } "
        "attack_history { timestamp: 1699998000 enemy { profile { account_id: \"b\" name: \"Won\" } } "
        "result: WIN points_delta: 6 } "
        "defense_history { timestamp: 1699999500 enemy { profile { account_id: \"c\" } } result: LOSE }"));
    ASSERT_TRUE(arena().getHistoryLogic().hasNewDefenceLogs());
    RatingArenaMainPopup* popup =
        showMain(Page::Params(UniParam<1024u>(RatingArenaMainPopup::TabInfo{Tab::History, true})));
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(arena().getHistoryLogic().hasNewDefenceLogs());
    EXPECT_FALSE(find(popup, "Screen.Content.EmptyPanel")->isVisible());
    const UIElement* scroller = find(popup, "Screen.Content.Scroller");
    std::vector<const UIElement*> rows;
    for (const UIElement* item = scroller->findProp<UIPScroller>()->getContainer()->getFirstChild(); item;
         item = item->getNext())
        rows.push_back(item->getChild("Row"));
    ASSERT_EQ(rows.size(), arena().getHistoryLogic().getLogsCount(
                               rating_arena::api::RatingArenaHistoryLogic::Type::Attack));
    ASSERT_EQ(rows.size(), 2u);
    // Newest first. A win without reward items shows the empty slot at 170.
    EXPECT_EQ(text(rows[0]->getChild("Name")), "Lost");
    const UIElement* win = rows[1];
    EXPECT_EQ(key(win->getChildByPath("Result.Text")), "IDS_BATTLE_DEBRIEFING_VICTORY");
    const UIElement* slot = withImage(win, "arena_player_place_bg");
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->getPos().x, 170.0f);
    // The loss: its ribbon and no reward.
    const UIElement* loss = rows[0];
    EXPECT_EQ(key(loss->getChildByPath("Result.Text")), "IDS_BATTLE_DEBRIEFING_DEFEAT");
    EXPECT_EQ(withImage(loss, "arena_player_place_bg"), nullptr);
    EXPECT_EQ(loss->getChild("Result")->findProp<UIPImage>()->getMaterial()->getName(), "arena_ribbon_red");
}

TEST_F(RatingArenaMainTest, WithoutLogsTheHistoryShowsOnlyTheEmptyPanel) {
    ASSERT_TRUE(reload("instance_type: \"12\""));
    RatingArenaMainPopup* popup =
        showMain(Page::Params(UniParam<1024u>(RatingArenaMainPopup::TabInfo{Tab::History, true})));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(find(popup, "Screen.Content.EmptyPanel")->isVisible());
    EXPECT_EQ(
        find(popup, "Screen.Content.Scroller")->findProp<UIPScroller>()->getContainer()->getFirstChild(),
        nullptr);
}

TEST_F(RatingArenaMainTest, TheInfoPopupFindsItsPlayerOrShowsOnlyItsFrame) {
    const struct {
        uint32_t type;
        uint32_t index;
        const char* report;
        const char* name;
    } cases[] = {
        {0, 2, nullptr, "Rival 3"},
        {0, 99, "index < mPlayers.size()", ""},
        {1, 7, nullptr, nullptr}, // the own place outside the list: the own entry
        {2, 1, nullptr, "Old"},
        {2, 9, "greater than", nullptr},
        {4, 0, "Invalid player type!", nullptr},
    };
    // The own entry's place, as a rating answer leaves it.
    static_cast<rating_arena::api::RatingPlayer&>(arena().getRatingLogic()).setPlace(7);
    for (const auto& c : cases) {
        if (c.report) {
            test_support::logs().expectLog(c.report);
            test_support::logs().expectLog("Invalid player type!");
        }
        ASSERT_TRUE(PopupPage::show(
            RatingArenaOpponentInfoPopup::getPageName(),
            Page::Params(UniParam<1024u>(RatingArenaOpponentInfoPopup::PopupParam{c.type, c.index})),
            nullptr))
            << c.type << " " << c.index;
        run(30);
        Page* info = page_manager::findPopup(RatingArenaOpponentInfoPopup::getPageName());
        ASSERT_NE(info, nullptr);
        const UIElement* panel = find(info, "Screen.Panel");
        const bool framed = c.report && std::string(c.report) != "index < mPlayers.size()";
        if (framed)
            EXPECT_TRUE(test_support::logs().contains("Invalid player type!")) << c.type << " " << c.index;
        EXPECT_EQ(panel == nullptr, framed) << c.type << " " << c.index;
        if (panel && c.name)
            EXPECT_EQ(text(panel->getChild("Name")), c.name) << c.type << " " << c.index;
        if (panel && c.type == 0) {
            // The army's power in its short form: Rival 3's 2129 in thousands.
            gameAPI::Squad squad = arena().getBattleLogic().getPlayer(c.index).getSquad();
            const std::string shown = text(find(info, "Screen.Panel.Power.Value"));
            EXPECT_EQ(shown, ui_tools::numberToString(squad.getPower(), true).data());
            EXPECT_EQ(c.index == 2, shown.ends_with("K")) << shown;
        }
        if (c.report)
            EXPECT_TRUE(test_support::logs().contains(c.report)) << c.type << " " << c.index;
        page_manager::closePopups(true, true);
        run(5);
    }
    test_support::logs().expectLog("acceptsParam");
    test_support::logs().expectLog("Popup creating failed!");
    EXPECT_FALSE(
        PopupPage::show(RatingArenaOpponentInfoPopup::getPageName(), Page::Params(int32_t(0)), nullptr));
}

} // namespace
} // namespace rating_arena_ui_test

namespace rating_arena_ui_test {
namespace {

TEST_F(RatingArenaMainTest, AnOpponentGoneFromThePoolIsNeitherAttackedNorShownAndTheListRebuilds) {
    RatingArenaMainPopup* popup = openMain();
    ASSERT_NE(popup, nullptr);
    const auto before = listed(popup);
    rating_arena::ui::RatingArenaMainAttackTab::_attack("gone");
    rating_arena::ui::RatingArenaMainAttackTab::_showOpponentInfo("gone");
    run(5);
    // No attack on the pool's first opponent, nor a report of the unknown account.
    EXPECT_FALSE(gameAPI::context::isRequesting());
    EXPECT_EQ(page_manager::findPopup("RatingArenaOpponentInfoPopup"), nullptr);
    EXPECT_EQ(listed(popup), before);
    // One still there opens its info from the pool.
    rating_arena::ui::RatingArenaMainAttackTab::_showOpponentInfo("ra-03");
    run(30);
    Page* info = page_manager::findPopup("RatingArenaOpponentInfoPopup");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(text(find(info, "Screen.Panel.Name")), "Rival 3");
}

} // namespace
} // namespace rating_arena_ui_test
