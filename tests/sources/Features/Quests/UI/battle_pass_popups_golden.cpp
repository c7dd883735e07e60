// Frames of the programme popup over the placeholder art and the game fonts:
// the battle pass track with points between two checkpoints, and the daily
// login's days with the next day counting down. Compared with their goldens.
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "tests/sources/Features/Quests/UI/temp_quests_tab_fixture.h"
#include "tests/support/game/popup_frame.h"

namespace battle_pass_ui_test {
namespace {

// Every frame of a popup test fixture `Base`, drawn offscreen.
template <class Base> class Framed : public game_test::PopupFrameTest<Base> {
protected:
    void expectFrame(const char* name) { this->expectGolden(2, "battle_pass_ui", name, 2); }
};

using PassFrame = Framed<BattlePassPopupTest>;
using DailyLoginFrame = Framed<TempQuestsTabTest>;

TEST_F(PassFrame, TheTrackWithAPartialBar) {
    ASSERT_NO_FATAL_FAILURE(load(season(10 * kDay, {10, 20, 30, 40, 50}, 25, {0})));
    ASSERT_NE(openPopup(), nullptr);
    expectFrame("pass_track_partial_bar");
}

TEST_F(DailyLoginFrame, TheDaysWithTheNextOneCountingDown) {
    GSProtocol::testing::setServerTime(quests_test::kNow + 86400);
    gameAPI::QuestEvent::notify(QuestType::DailyLogin, 1, 0);
    ASSERT_TRUE(quests()->getDailyLoginQuests().collectQuestReward(41, false));
    ASSERT_NE(open(Programme::DailyLogin), nullptr);
    expectFrame("daily_login_time_markers");
}

} // namespace
} // namespace battle_pass_ui_test
