// Frames of the programme popup over the placeholder art and the game fonts:
// the battle pass track with points between two checkpoints, and the daily
// login's days with the next day counting down. Compared with their goldens.
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "tests/sources/Features/Quests/UI/temp_quests_tab_fixture.h"
#include "tests/support/engine/golden.h"

#include <memory>

namespace battle_pass_ui_test {
namespace {

// The frame of a popup test fixture `Base`, drawn offscreen at 1024 × 768.
template <class Base> class Framed : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        // The view gives the render its size on the next frame.
        this->frames.setFrameBracket([this](const auto& updateAndDraw) { mView.frame(updateAndDraw); });
        this->frame();
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        this->frame();
        this->frames.setFrameBracket({});
        Base::TearDown();
    }
    void expectFrame(const char* name) {
        test_support::runShadingLast(*mView.device(), 2, [this] { this->frame(); });
        test_support::expectMatchesGolden(mView.lastPresented()->toImage(false), "battle_pass_ui", name, 2);
    }

    OffscreenMetalView mView{std::make_shared<mtl::Device>(), 1024, 768};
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
