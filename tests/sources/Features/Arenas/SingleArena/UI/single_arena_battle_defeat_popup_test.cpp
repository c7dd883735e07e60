// The debriefing of a lost arena battle: the band shows the points the round
// brought by the choice, the back button leaves it open, and OK leaves for
// the mode map with the tournament's popup queued, or alone when the arena
// went out of date during the battle.
#include "sources/Features/Arenas/SingleArena/UI/SingleArenaBattleDefeatPopup.h"
#include "tests/sources/Features/Arenas/SingleArena/UI/single_arena_search_popup_fixture.h"
#include "tests/sources/Features/Arenas/SingleArena/UI/single_arena_tournament_fixture.h"

#include "tests/support/engine/touches.h"

namespace single_arena_ui_test {
namespace {

using single_arena::ui::SingleArenaBattleDefeatPopup;

class DefeatPopupTest : public TournamentScreensTest {
protected:
    void SetUp() override {
        TournamentScreensTest::SetUp();
        battle::api::AttackContext attack;
        ASSERT_TRUE(battle::api::BattleContext::get()->load(&arena(), attack));
        // The choice of participant 0 right after the round began.
        tournament->setEnemyIndex(0);
        game_test::takePendingBatch();
        ui_popup_queue::clear();
    }
    void TearDown() override {
        ui_popup_queue::clear();
        battle::api::BattleContext::get()->reset();
        TournamentScreensTest::TearDown();
    }
    // Taps OK; the page open once the page context has refreshed the owner
    // context, and the popups it queued.
    std::pair<std::string, std::vector<std::string>> leave(SingleArenaBattleDefeatPopup* popup) {
        EXPECT_TRUE(test_support::tapElement(find(popup, "Skin.OkBtn")));
        run(2);
        std::vector<std::string> names;
        for (const ui_popup_queue::Entry& entry : ui_popup_queue::getEntries())
            names.push_back(entry.name);
        const GSProtocol::RequestHandle update = started(kPartialUpdatePath);
        if (update != GS_HANDLE_INVALID)
            answer(update, proto_vantor::PartialUpdateResponse());
        run(60);
        const Page* page = page_manager::getCurrentPage();
        return {page ? page->getName() : "", names};
    }
};

TEST_F(DefeatPopupTest, TheBandShowsTheChoicesPointsAndBackLeavesItOpen) {
    SingleArenaBattleDefeatPopup* popup = open<SingleArenaBattleDefeatPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(tournament->getPointsForRound(), 30u);
    EXPECT_EQ(textOf(find(popup, "Skin.Band.Points.Value")), "+30");
    EXPECT_NE(withKey(find(popup, "Skin"), "IDS_ARENA_COMMON"), nullptr);
    EXPECT_NE(withKey(find(popup, "Skin"), "IDS_ARENA_BATTLE_DEFEAT_TEXT"), nullptr);
    popup->onBackButtonPressed();
    run(30);
    EXPECT_EQ(topPopup(), popup);
}

TEST_F(DefeatPopupTest, OkLeavesWithTheTournamentsPopupOrAloneWhenTheArenaIsOutOfDate) {
    for (const bool outOfDate : {false, true}) {
        SCOPED_TRACE(outOfDate);
        if (outOfDate)
            arena()._markAsOutOfDate();
        SingleArenaBattleDefeatPopup* popup = open<SingleArenaBattleDefeatPopup>();
        ASSERT_NE(popup, nullptr);
        const auto [page, queued] = leave(popup);
        EXPECT_EQ(page, "ModeMapPage");
        EXPECT_EQ(queued,
                  outOfDate ? std::vector<std::string>{} : std::vector<std::string>{"SingleArenaMainPopup"});
        PopupPage::closeAllPopups();
        ui_popup_queue::clear();
        run(2);
    }
}

} // namespace
} // namespace single_arena_ui_test
