// The idle quests popups over the placeholder art and the game fonts,
// compared with their goldens: the list beside the closed safe, and the
// start popup with two of its three slots filled.
#include "tests/sources/Features/IdleQuests/UI/start_idle_quest_popup_fixture.h"
#include "tests/support/game/popup_frame.h"

namespace idle_quests_ui_test {
namespace {

using idle_quests::ui::IdleQuestsPopup;

class IdleQuestsPopupFrame : public game_test::PopupFrameTest<IdleQuestsPopupTest> {};
class StartIdleQuestPopupFrame : public game_test::PopupFrameTest<StartIdleQuestPopupTest> {};

TEST_F(IdleQuestsPopupFrame, TheListBesideTheClosedSafe) {
    // One quest to dispatch, one running, one to collect.
    ASSERT_NO_FATAL_FAILURE(
        enter(quest(1, 0) + quest(2, kNow + 300, "", "unit_ids: 8") + quest(3, kNow - 5, "", "unit_ids: 9"),
              Safe::Closed, 1));
    ASSERT_NE(open<IdleQuestsPopup>(), nullptr);
    expectGolden(3, "idle_quests", "idle_quests_popup_with_safe", 2);
}

TEST_F(StartIdleQuestPopupFrame, TwoOfThreeSlotsFilled) {
    ASSERT_NO_FATAL_FAILURE(enter(kQuests));
    StartIdleQuestPopup* popup = openFor(1);
    ASSERT_NE(popup, nullptr);
    ASSERT_NO_FATAL_FAILURE(tapUnit(popup, 1));
    ASSERT_NO_FATAL_FAILURE(tapUnit(popup, 5));
    ASSERT_EQ(party(popup), (Uids{1, 5, 0}));
    expectGolden(3, "idle_quests", "start_idle_quest_popup_two_slots", 2);
}

} // namespace
} // namespace idle_quests_ui_test
