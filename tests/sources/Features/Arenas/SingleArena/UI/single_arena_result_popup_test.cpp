// The result of a finished tournament: a win among the finalists and a
// defeat below them, an opening that shows it whole and its OK that closes
// it, the reward read before the tournament settles, the champions' points
// only while their tournament runs, the back button, and the notifications a
// close during the opening leaves running; then the debriefing of a won
// arena battle: the arena points split into base and bonus, the season's
// time for an empty battle reward, the gold arena's effects, no quests, and
// the mode map alone for an arena out of date.
#include "sources/Features/Arenas/SingleArena/UI/SingleArenaBattleVictoryPopup.h"
#include "sources/Features/Arenas/SingleArena/UI/SingleArenaResultPopup.h"
#include "tests/sources/Features/Arenas/SingleArena/UI/single_arena_search_popup_fixture.h"
#include "tests/sources/Features/Arenas/SingleArena/UI/single_arena_tournament_fixture.h"

#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/CommonApi/Rewards/DebriefingContext.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/TournamentsLogic/Api/ChampionsTournamentsLogic.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/tournament_state.h"

namespace single_arena_ui_test {
namespace {

using single_arena::ui::SingleArenaBattleVictoryPopup;
using single_arena::ui::SingleArenaResultPopup;
using tournaments_logic::api::ChampionsTournamentsLogic;

std::string materialOf(const UIElement* elem) {
    const UIPImage* image = elem ? elem->findProp<UIPImage>() : nullptr;
    return image && image->getMaterial() ? image->getMaterial()->getName().data() : "";
}

class ResultPopupTest : public TournamentScreensTest {
protected:
    void SetUp() override {
        ChampionsTournamentsLogic::registerFeature();
        TournamentScreensTest::SetUp();
        // Ten participants, one out per round: five reach the final.
        message.mutable_arena_enemies()->RemoveLast();
        message.mutable_arena_enemies()->RemoveLast();
        message.set_arena_round(6);
        finished();
    }
    // The field loaded anew past its last round; settling it spends it.
    void finished() {
        tournament->load(message, false);
        tournament->setState(TournamentState::Finished);
        game_test::takePendingBatch();
    }
    void TearDown() override {
        TournamentScreensTest::TearDown();
        ChampionsTournamentsLogic::registerFeature(false);
    }
    SingleArenaResultPopup* openPopup(uint32_t place) {
        return open<SingleArenaResultPopup>(Page::Params(UniParam<1024u>(place)));
    }
    // The reward cards under "Screen.Content".
    static std::vector<std::pair<ResourceType, uint64_t>> shown(const Page* popup) {
        std::vector<std::pair<ResourceType, uint64_t>> cards;
        const UIElement* content = find(popup, "Screen.Content");
        for (const UIElement* row = content ? content->getFirstChild() : nullptr; row; row = row->getNext())
            for (const auto& card : cardsIn(row))
                cards.push_back(card);
        return cards;
    }
};

TEST_F(ResultPopupTest, APlaceAmongTheFinalistsIsAWinAndTheNextADefeat) {
    ASSERT_EQ(tournament->getFinalistsCount(), 5u);
    const struct {
        uint32_t place;
        const char* blur;
        const char* icon;
    } cases[] = {{5, "sky_bkg", "result_icon_win"}, {6, "defeat_bkg", "result_icon_lose"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        finished();
        SingleArenaResultPopup* popup = openPopup(c.place);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->_getBlurElementName(), String(c.blur));
        EXPECT_EQ(materialOf(find(popup, "Screen.Icon")), c.icon);
        EXPECT_NE(textOf(find(popup, "Screen.Place")).find(std::to_string(c.place)), std::string::npos);
        EXPECT_EQ(find(popup, "Screen.Place.icon_text_star") != nullptr, c.place == 5);
        popup->closeImmediately();
        run(2);
    }
}

TEST_F(ResultPopupTest, TheRewardIsReadBeforeTheTournamentSettlesAndChampionsPointsOnlyWhileTheyRun) {
    const auto reward = tournament->getRewardForPlace(2);
    ASSERT_FALSE(reward.getItems().empty());
    SingleArenaResultPopup* popup = openPopup(2);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(tournament->getState(), TournamentState::Inactive);
    EXPECT_EQ(shown(popup), (std::vector<std::pair<ResourceType, uint64_t>>{
                                {ResourceType::SingleArenaCurrency, 20}, {ResourceType::SingleArenaLeaguePoint, 10}}));
    popup->closeImmediately();
    run(2);

    ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(
        19, "<key>points_by_place</key><dict><key>1</key><integer>0</integer><key>2</key><integer>40</integer>"
            "<key>3</key><integer>0</integer><key>4</key><integer>0</integer><key>5</key><integer>0</integer>"
            "<key>6</key><integer>0</integer><key>7</key><integer>0</integer><key>8</key><integer>0</integer>"
            "<key>9</key><integer>0</integer><key>10</key><integer>0</integer></dict>"));
    ASSERT_TRUE(tournament_test::load(tournament_test::championsEvent(100)));
    finished();
    popup = openPopup(2);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(shown(popup), (std::vector<std::pair<ResourceType, uint64_t>>{
                                {ResourceType::SingleArenaCurrency, 20},
                                {ResourceType::SingleArenaLeaguePoint, 10},
                                {ResourceType::TournamentPoint, 40}}));
}

TEST_F(ResultPopupTest, APlaceThatPaysNothingSaysSoInPlaceOfAnEmptyRow) {
    ASSERT_TRUE(tournament->getRewardForPlace(9).isEmpty());
    SingleArenaResultPopup* popup = openPopup(9);
    ASSERT_NE(popup, nullptr);
    const UIElement* content = find(popup, "Screen.Content");
    ASSERT_NE(content, nullptr);
    EXPECT_NE(withKey(content, "IDS_ARENA_SINGLE_RESULT_NO_REWARD"), nullptr);
    EXPECT_EQ(withKey(content, "IDS_COMMON_REWARD_YOUR"), nullptr);
    EXPECT_TRUE(shown(popup).empty());
    popup->closeImmediately();
    run(2);

    finished();
    popup = openPopup(2);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(withKey(find(popup, "Screen.Content"), "IDS_ARENA_SINGLE_RESULT_NO_REWARD"), nullptr);
    EXPECT_NE(withKey(find(popup, "Screen.Content"), "IDS_COMMON_REWARD_YOUR"), nullptr);
}

TEST_F(ResultPopupTest, TheOpeningShowsTheResultAndItsOkWhichCloses) {
    SingleArenaResultPopup* popup = openPopup(2);
    ASSERT_NE(popup, nullptr);
    run(40);
    for (const char* path : {"Screen.Ribbon", "Screen.PremiumPanel", "Screen.Icon", "Screen.Place", "Screen.Content",
                             "Screen.Button"}) {
        SCOPED_TRACE(path);
        const UIElement* elem = find(popup, path);
        ASSERT_NE(elem, nullptr);
        EXPECT_FLOAT_EQ(elem->getFadeAlpha(), 1.0f);
    }
    test_support::tapOnScreen(find(popup, "Screen.Button"));
    run(40);
    EXPECT_NE(topPopup(), popup);
}

TEST_F(ResultPopupTest, TheBackButtonLeavesItOpenAndACloseDuringTheOpeningResumesNotifications) {
    SingleArenaResultPopup* popup = openPopup(1);
    ASSERT_NE(popup, nullptr);
    popup->onBackButtonPressed();
    run(40);
    EXPECT_EQ(topPopup(), popup);
    popup->closeImmediately();
    run(2);

    finished();
    ASSERT_TRUE(PopupPage::show(SingleArenaResultPopup::getPageName(), Page::Params(UniParam<1024u>(1u)), nullptr));
    run(2);
    ASSERT_TRUE(InGameNotification::isPaused(InGameNotification::Text));
    topPopup()->closeImmediately();
    run(2);
    EXPECT_FALSE(InGameNotification::isPaused(InGameNotification::Text));
}

class VictoryPopupTest : public TournamentScreensTest {
protected:
    SingleArenaBattleVictoryPopup* openPopup(const gameAPI::AttackingFeature::DebriefingContext& debriefing) {
        return open<SingleArenaBattleVictoryPopup>(Page::Params(debriefing));
    }
    static gameAPI::AttackingFeature::DebriefingContext withReward() {
        gameAPI::AttackingFeature::DebriefingContext debriefing;
        debriefing.reward.addItem(gameAPI::RewardItem(ResourceType::Money, 120), true);
        return debriefing;
    }
    // The player beat participant 0, above him, in 156 s right after choosing.
    void winAbove() {
        tournament->setEnemyIndex(0);
        battle::api::FinishInfo info;
        info.result = gameAPI::BattleResult::Win;
        info.battleSeconds = 156;
        tournament->onBattleFinished(info);
        game_test::takePendingBatch();
    }
};

TEST_F(VictoryPopupTest, ThePointsSplitIntoBaseAndBonusAndWithoutABonusOneRowIsCentred) {
    winAbove();
    // 100 above less 0.5 a second, and the full choice bonus.
    ASSERT_EQ(tournament->getPointsForRound(), 52u);
    ASSERT_EQ(tournament->getBattlePoints(), 30u);
    SingleArenaBattleVictoryPopup* popup = openPopup(withReward());
    ASSERT_NE(popup, nullptr);
    const UIElement* dop = popup->getRoot()->findChild("DopReward");
    ASSERT_NE(dop, nullptr);
    EXPECT_EQ(textOf(dop->getChildByPath("Points.Value")), "+22");
    EXPECT_EQ(dop->getChild("Points")->getPos().x, -175.0f);
    EXPECT_EQ(textOf(dop->getChildByPath("Bonus.Value")), "+30");
    EXPECT_EQ(dop->getChild("Bonus")->getPos().x, 175.0f);
    EXPECT_TRUE(popup->getQuestInfos().empty());
    popup->closeImmediately();
    run(2);

    tournament = SingleArenaTournament::testing::create();
    start(2);
    popup = openPopup(withReward());
    ASSERT_NE(popup, nullptr);
    dop = popup->getRoot()->findChild("DopReward");
    ASSERT_NE(dop, nullptr);
    EXPECT_EQ(textOf(dop->getChildByPath("Points.Value")), "+0");
    EXPECT_EQ(dop->getChild("Points")->getPos().x, 0.0f);
    EXPECT_EQ(dop->getChild("Bonus"), nullptr);
}

TEST_F(VictoryPopupTest, ThirtyPointsWithABonusOfEightShowTwentyTwoAndEight) {
    // Round 2 pays 22 above, whatever the time, and a choice bonus of 8.
    const std::string round = "<dict><key>max_points_above</key><integer>22</integer>"
                              "<key>min_points_above</key><integer>22</integer>"
                              "<key>max_bonus_points</key><integer>8</integer>"
                              "<key>min_bonus_points</key><integer>8</integer></dict>";
    game_test::installConfigText(single_arena::api::SingleArenaSettings::kConfig,
                                 "<key>battles</key><array>" + round + round + "</array>");
    winAbove();
    ASSERT_EQ(tournament->getPointsForRound(), 30u);
    ASSERT_EQ(tournament->getBattlePoints(), 8u);
    SingleArenaBattleVictoryPopup* popup = openPopup(withReward());
    ASSERT_NE(popup, nullptr);
    const UIElement* dop = popup->getRoot()->findChild("DopReward");
    ASSERT_NE(dop, nullptr);
    EXPECT_EQ(textOf(dop->getChildByPath("Points.Value")), "+22");
    EXPECT_EQ(textOf(dop->getChildByPath("Bonus.Value")), "+8");
    EXPECT_NE(withKey(dop, "IDS_ARENA_BATTLE_VICTORY_BONUS_REWARD"), nullptr);
}

TEST_F(VictoryPopupTest, AnArenaOutOfDateLeavesForTheModeMapWithoutItsPopup) {
    battle::api::AttackContext attack;
    ASSERT_TRUE(battle::api::BattleContext::get()->load(&arena(), attack));
    winAbove();
    arena()._markAsOutOfDate();
    ui_popup_queue::clear();
    SingleArenaBattleVictoryPopup* popup = openPopup(withReward());
    ASSERT_NE(popup, nullptr);
    popup->_exit(false);
    run(2);
    EXPECT_TRUE(ui_popup_queue::getEntries().empty());
    const GSProtocol::RequestHandle update = started(kPartialUpdatePath);
    if (update != GS_HANDLE_INVALID)
        answer(update, proto_vantor::PartialUpdateResponse());
    run(60);
    ASSERT_NE(page_manager::getCurrentPage(), nullptr);
    EXPECT_EQ(page_manager::getCurrentPage()->getName(), "ModeMapPage");
    battle::api::BattleContext::get()->reset();
}

TEST_F(VictoryPopupTest, AnEmptyBattleRewardShowsTheWarningWithTheSeasonsTime) {
    winAbove();
    SingleArenaBattleVictoryPopup* popup = openPopup({});
    ASSERT_NE(popup, nullptr);
    const UIElement* vip = popup->getRoot()->findChild("VipReward");
    ASSERT_NE(vip, nullptr);
    EXPECT_NE(withKey(vip, "IDS_ARENA_BATTLE_VICTORY_WARNING"), nullptr);
    EXPECT_EQ(textOf(vip->getChildByPath("Time.Value")),
              ui_tools::timeToShortString(SingleArena::get()->getLeague().getSecondsUntilSeasonEnd(), false).data());
    EXPECT_NE(popup->getRoot()->findChild("DopReward"), nullptr);
}

TEST_F(VictoryPopupTest, OnlyTheGoldArenaCelebratesAndTheBadgeSitsOnTheBasesPanel) {
    for (const bool gold : {false, true}) {
        SCOPED_TRACE(gold);
        message.set_arena_type(gold ? proto_vantor::GOLD_ARENA : proto_vantor::COMMON_ARENA);
        start(2);
        SingleArenaBattleVictoryPopup* popup = openPopup(withReward());
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getRoot()->getChild("FX") != nullptr, gold);
        const UIElement* badge = popup->getRoot()->findChild("DopPanel");
        ASSERT_NE(badge, nullptr);
        EXPECT_NE(withKey(badge, gold ? "IDS_ARENA_PREMIUM" : "IDS_ARENA_COMMON"), nullptr);
        popup->closeImmediately();
        run(2);
    }
}

} // namespace
} // namespace single_arena_ui_test
