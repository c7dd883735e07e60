// The victory popup's end state on the tablet screen: the glows and rays, the
// ribbon, the mode icon, the texts, the completed weekly quest with its tick
// and the button, compared with its golden.
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "TolmarEngine/native/math/math_common.h"
#include "sources/Features/PeriodicEvent/UI/Popups/PeriodicEventVictoryPopup.h"
#include "tests/sources/Features/PeriodicEvent/UI/Popups/periodic_event_popups_fixture.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/golden.h"
#include "tests/support/game/quests_fixture.h"

#include <memory>

namespace periodic_event_popups_test {
namespace {

// The rays' angles, sizes and speeds draw from this sequence, so every run
// draws the same rays.
uint32_t gDrawState = 0;
uint32_t steppedDraw() {
    gDrawState = gDrawState * 1664525u + 1013904223u;
    return gDrawState;
}

class VictoryPopupFrame : public PeriodicEventPopupsTest {
protected:
    void SetUp() override {
        PeriodicEventPopupsTest::SetUp();
        gDrawState = 0;
        math::setRandomSource(steppedDraw);
        quests::api::QuestsLogic::testing::create();
        // The stage was drawn through this view at a sixteenth of the screen.
        render::get()->setScreenSizeCoef(1.0f);
        mView.hosted().setDrawableSize(1024, 768);
        frame();
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        frame();
        frames.setFrameBracket({});
        quests::api::QuestsLogic::testing::remove();
        math::setRandomSource(nullptr);
        PeriodicEventPopupsTest::TearDown();
    }

    OffscreenMetalView mView{std::make_shared<mtl::Device>(), 1024, 768};
};

TEST_F(VictoryPopupFrame, TheEndStateWithTheCompletedWeeklyQuest) {
    quests::api::QuestsLogic::get()->getWeeklyQuests().load(
        game_test::restartingQuests({{gameAPI::QuestEvent::Type::WinThirdBossInEvent, 3, 2, 3}},
                                    kNow + 86400),
        {});
    ASSERT_TRUE(PopupPage::show(periodic_event::ui::PeriodicEventVictoryPopup::getPageName(), nullptr));
    // 3.5 s: every step of the entrance has ended.
    test_support::runShadingLast(*mView.device(), 210, [this] { frame(); });
    test_support::expectMatchesGolden(mView.lastPresented()->toImage(false), "periodic_event",
                                      "periodic_event_victory", 2);
}

} // namespace
} // namespace periodic_event_popups_test
