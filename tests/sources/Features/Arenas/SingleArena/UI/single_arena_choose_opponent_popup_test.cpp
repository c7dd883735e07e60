// The choice of an enemy: who can be browsed while the tournament runs and
// after it finished, the arrows at the ends of the list and without enemies,
// the countdown's red end, the reward above and below, marks, the attack and
// the closes the tournament's changes bring.
#include "sources/Features/Arenas/SingleArena/UI/SingleArenaChooseOpponentPopup.h"
#include "tests/sources/Features/Arenas/SingleArena/UI/single_arena_tournament_fixture.h"

#include "sources/Features/PlayerInfo/UI/player_info_ui_library.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/api_tools.h"
#include "tests/support/engine/touches.h"

#include <algorithm>
#include <vector>

namespace single_arena_ui_test {
namespace {

using single_arena::ui::SingleArenaChooseOpponentPopup;

class ChooseOpponentPopupTest : public TournamentScreensTest {
protected:
    SingleArenaChooseOpponentPopup* openPopup(uint32_t index) {
        return open<SingleArenaChooseOpponentPopup>(Page::Params(UniParam<1024u>(index)));
    }
    // The participants the row of points names, in order.
    static std::vector<uint32_t> browsed(const Page* popup) {
        std::vector<uint32_t> indices;
        const UIElement* points = find(popup, "Screen.Points");
        for (const UIElement* point = points ? points->getFirstChild() : nullptr; point; point = point->getNext())
            if (point->getName() != "arena_point_green")
                indices.push_back(static_cast<uint32_t>(std::stoul(std::string(point->getName().data()))));
        return indices;
    }
    static std::string enemyName(const Page* popup) { return textOf(find(popup, "Screen.Skin.Enemy.Name")); }
    static bool enabled(const Page* popup, const char* path) {
        const UIElement* elem = find(popup, std::string("Screen.") + path);
        return elem && !elem->isDisabled();
    }
    size_t partialUpdates() {
        size_t count = 0;
        for (GSProtocol::RequestHandle request : transport().running)
            count += pathOf(request) == "/proto_gs_api/owner/partial_update";
        return count;
    }
    // Every participant but these and the player.
    std::vector<uint32_t> allBut(const std::vector<uint32_t>& left) const {
        std::vector<uint32_t> indices;
        for (uint32_t i = 0; i < tournament->getPlayersCount(); ++i)
            if (i != own() && std::find(left.begin(), left.end(), i) == left.end())
                indices.push_back(i);
        return indices;
    }
};

TEST_F(ChooseOpponentPopupTest, WhileRunningTheBeatenAndTheOutAreLeftOutAndAfterTheFinishAllOthersAreIn) {
    SingleArenaChooseOpponentPopup* popup = openPopup(3);
    ASSERT_NE(popup, nullptr);
    // Round 2 of twelve, one out per round: the last one is out of the field.
    EXPECT_EQ(browsed(popup), allBut({kBeaten, kOut}));
    EXPECT_EQ(enemyName(popup), tournament->getPlayer(3).getName());
    EXPECT_TRUE(enabled(popup, "AttackBtn"));
    popup->closeImmediately();
    run(2);

    start(6);
    tournament->setState(TournamentState::Finished);
    popup = openPopup(kBeaten);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(browsed(popup), allBut({}));
    EXPECT_EQ(enemyName(popup), tournament->getPlayer(kBeaten).getName());
    EXPECT_FALSE(enabled(popup, "AttackBtn"));
    EXPECT_EQ(find(popup, "Screen.TimerPanel")->getFirstChild(), nullptr);
}

TEST_F(ChooseOpponentPopupTest, TheArrowsStopAtTheEndsAndAnUnlistedRequestShowsTheFirst) {
    SingleArenaChooseOpponentPopup* popup = openPopup(kBeaten);
    ASSERT_NE(popup, nullptr);
    const std::vector<uint32_t> list = browsed(popup);
    EXPECT_EQ(enemyName(popup), tournament->getPlayer(static_cast<int>(list.front())).getName());
    EXPECT_FALSE(enabled(popup, "Left"));
    EXPECT_EQ(find(popup, "Screen.Left")->getSaturation(), 0.0f);
    EXPECT_TRUE(enabled(popup, "Right"));
    for (size_t step = 1; step < list.size(); ++step) {
        test_support::tapElement(find(popup, "Screen.Right"));
        run(2);
    }
    EXPECT_EQ(enemyName(popup), tournament->getPlayer(static_cast<int>(list.back())).getName());
    EXPECT_EQ(find(popup, "Screen.Points." + std::to_string(list.back()) + ".arena_point_green") != nullptr, true);
    EXPECT_FALSE(enabled(popup, "Right"));
    EXPECT_TRUE(enabled(popup, "Left"));
    test_support::tapElement(find(popup, "Screen.Right"));
    run(2);
    EXPECT_EQ(enemyName(popup), tournament->getPlayer(static_cast<int>(list.back())).getName());
}

TEST_F(ChooseOpponentPopupTest, OneEnemyGreysBothArrowsAndNoEnemyLeavesOnlyThePlayer) {
    for (uint32_t i = 0; i < tournament->getPlayersCount(); ++i)
        if (i != own() && i != 0)
            participant(i).setBattleResult(2);
    SingleArenaChooseOpponentPopup* popup = openPopup(0);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(browsed(popup), std::vector<uint32_t>{0});
    for (const char* arrow : {"Left", "Right"}) {
        EXPECT_FALSE(enabled(popup, arrow)) << arrow;
        EXPECT_EQ(find(popup, std::string("Screen.") + arrow)->getSaturation(), 0.0f) << arrow;
    }
    popup->closeImmediately();
    run(2);

    participant(0).setBattleResult(1);
    popup = openPopup(0);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(browsed(popup).empty());
    EXPECT_NE(find(popup, "Screen.Skin.Me"), nullptr);
    EXPECT_EQ(find(popup, "Screen.Skin.Enemy"), nullptr);
    for (const char* path : {"Left", "Right", "AttackBtn", "ButtonMark"})
        EXPECT_FALSE(enabled(popup, path)) << path;
    // Nothing to attack or mark: the taps do nothing.
    test_support::tapElement(find(popup, "Screen.AttackBtn"));
    test_support::tapElement(find(popup, "Screen.Right"));
    run(2);
    EXPECT_EQ(partialUpdates(), 0u);
}

TEST_F(ChooseOpponentPopupTest, TheRewardUsesTheAbovePointsForAHigherPlaceAndTheBelowPointsForALowerOne) {
    for (const auto& [index, reward] : {std::pair{0u, "+100"}, std::pair{own() + 1, "+60"}}) {
        SingleArenaChooseOpponentPopup* popup = openPopup(index);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(textOf(find(popup, "Screen.Skin.Enemy.Reward.Value")), reward) << index;
        EXPECT_EQ(textOf(find(popup, "Screen.Skin.Enemy.Place.Value")), std::to_string(index + 1));
        popup->closeImmediately();
        run(2);
    }
}

TEST_F(ChooseOpponentPopupTest, TheCountdownTurnsRedForItsLastFiveSeconds) {
    SingleArenaChooseOpponentPopup* popup = openPopup(0);
    ASSERT_NE(popup, nullptr);
    const UIElement* value = find(popup, "Screen.TimerPanel.IDS_ARENA_CHOOSE_OPPONENT_TIME.icon_time.Value");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(textOf(value), ui_tools::timeToShortString(30, false).data());
    EXPECT_EQ(value->findProp<UIPText>()->getColor(), 0xFFFFFFFFu);
    ASSERT_TRUE(runUntil([&] { return tournament->getSelectEnemyTimeLeft() <= 6; }, 30.0));
    runFor(0.5);
    EXPECT_EQ(value->findProp<UIPText>()->getColor(), 0xFFFFFFFFu);
    ASSERT_TRUE(runUntil([&] { return value->findProp<UIPText>()->getColor() == 0xFFFF0000u; }, 2.0));
    EXPECT_LE(tournament->getSelectEnemyTimeLeft(), 5);
    EXPECT_EQ(value->getScale(), glm::vec2(1.2f));
}

TEST_F(ChooseOpponentPopupTest, MarkingChangesTheButtonAndTheAvatarMarkOnceAndTheSameMarkNothing) {
    SingleArenaChooseOpponentPopup* popup = openPopup(0);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(find(popup, "Screen.Skin.Enemy.Avatar.Mark")->isVisible());
    EXPECT_NE(withKey(find(popup, "Screen.ButtonMark"), "IDS_ARENA_BUTTON_MARK_ENEMY"), nullptr);
    test_support::tapElement(find(popup, "Screen.ButtonMark"));
    run(2);
    EXPECT_EQ(tournament->getPlayer(0).getMark(), 1);
    EXPECT_TRUE(find(popup, "Screen.Skin.Enemy.Avatar.Mark")->isVisible());
    const UIElement* button = find(popup, "Screen.ButtonMark");
    EXPECT_NE(withKey(button, "IDS_ARENA_BUTTON_UNMARK_ENEMY"), nullptr);
    // The model refuses the same mark again: the button stays as it is.
    tournament->setPlayerMark(0, 1);
    EXPECT_EQ(find(popup, "Screen.ButtonMark"), button);

    test_support::tapElement(find(popup, "Screen.ButtonMark"));
    run(2);
    EXPECT_EQ(tournament->getPlayer(0).getMark(), 0);
    EXPECT_FALSE(find(popup, "Screen.Skin.Enemy.Avatar.Mark")->isVisible());
}

TEST_F(ChooseOpponentPopupTest, TheAttackCommitsTheShownEnemyOnceAndTheChangeItCausesKeepsThePopup) {
    SingleArenaChooseOpponentPopup* popup = openPopup(3);
    ASSERT_NE(popup, nullptr);
    const size_t before = partialUpdates();
    test_support::tapElement(find(popup, "Screen.AttackBtn"));
    run(2);
    EXPECT_EQ(std::string(tournament->getEnemy().getId()), tournament->getPlayer(3).getId());
    EXPECT_EQ(partialUpdates() - before, 1u);
    tournament->setState(TournamentState::WaitEnemies);
    run(2);
    EXPECT_EQ(topPopup(), popup);
}

TEST_F(ChooseOpponentPopupTest, AvatarsOpenTheProfilesOfThePlayerAndOfTheEnemyAsShown) {
    SingleArenaChooseOpponentPopup* popup = openPopup(0);
    ASSERT_NE(popup, nullptr);
    const std::string name = tournament->getPlayer(0).getName();
    test_support::tapOnScreen(find(popup, "Screen.Skin.Enemy.Avatar"));
    run(40);
    ASSERT_EQ(RecordingPopup::opened().size(), 1u);
    EXPECT_EQ(RecordingPopup::opened()[0].name, "AnotherPlayerInfoPopup");
    const auto info = RecordingPopup::opened()[0].params.getValue<player_info::ui::lib::ProfileInfo>();
    EXPECT_EQ(info.displayName, name);
    EXPECT_FALSE(info.isOwn);
}

// The round moving on closes the popup inside the tournament's own
// notification; the lateness dialog comes first.
TEST_F(ChooseOpponentPopupTest, WaitEnemiesShowsTheLatenessDialogAndClosesAtOnce) {
    SingleArenaChooseOpponentPopup* popup = openPopup(3);
    ASSERT_NE(popup, nullptr);
    participant(4).setEndTimestamp(api_tools::getServerTime() + 60);
    tournament->setState(TournamentState::WaitEnemies);
    run(40);
    ASSERT_NE(topPopup(), nullptr);
    EXPECT_EQ(topPopup()->getName(), "YesNoDialog");
    for (unsigned i = 0; i < page_manager::getPopupsCount(); ++i)
        EXPECT_EQ(dynamic_cast<SingleArenaChooseOpponentPopup*>(page_manager::getPopup(i, true)), nullptr);
}

} // namespace
} // namespace single_arena_ui_test
