// The tutorial's single-arena battle page over the arena battle page's
// fixture: the formation it fills by itself and the single-arena lesson's
// start moments, asked only during the lesson and only up to the hand.
#include "sources/Features/Tutorial/UI/SingleArena/Battle/BattlePage_SingleArena_Tutorial.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "tests/sources/Features/Arenas/SingleArena/UI/Battle/battle_page_single_arena_fixture.h"
#include "tests/sources/Features/Tutorial/UI/tutorial_recording_session.h"

#include <gtest/gtest.h>

namespace single_arena_battle_page_test {
namespace {

using tutorial_logic::ui::BattlePage_SingleArena_Tutorial;
using tutorial_test::Steps;

constexpr int kArenaLesson = 24;
constexpr int kNoStep = 27;

class ArenaBattlePageTutorial : public ArenaBattlePage {
protected:
    void SetUp() override {
        ArenaBattlePage::SetUp();
        tutorial_logic::ui::registerSingleArenaBattlePage();
        recorder.start({24}, 32);
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        tutorial_test::RecordingSession::stop();
        ArenaBattlePage::TearDown();
    }
    BattlePage_SingleArena_Tutorial* openAt(int global, uint32_t local) {
        recorder.at(global, local);
        return dynamic_cast<BattlePage_SingleArena_Tutorial*>(openPage(
            BattlePage_SingleArena_Tutorial::kPageName, Page::Params(kru_battle_page_test::Mode::Attack)));
    }
    static size_t placedUnits() {
        size_t placed = 0;
        for (const battle::api::BattleUnitSlot& slot :
             battle::api::Battlefield::getDefaultInstance()->getUnitSlots()->getSlots(battle::Team::Left))
            placed += slot.getUnit() ? 1 : 0;
        return placed;
    }

    tutorial_test::RecordingSession recorder;
};

TEST_F(ArenaBattlePageTutorial, TheLessonLetsTheStartButtonAloneTakeInputThenPointsAtItOnceTheSquadsShow) {
    ASSERT_NO_FATAL_FAILURE(loadArenaBattle(false));
    BattlePage_SingleArena_Tutorial* page = openAt(kArenaLesson, 4);
    ASSERT_NE(page, nullptr);
    EXPECT_GT(placedUnits(), 0u) << "the formation filled by itself";
    EXPECT_EQ(page->getStartButton(), find("__content.StartBtn"));
    ASSERT_NO_FATAL_FAILURE(waitUntilReady());
    runSeconds(0.1f);
    EXPECT_EQ(recorder.seen, (Steps{"24,5", "24,6"}));
}

TEST_F(ArenaBattlePageTutorial, OutsideTheLessonAndFromTheHandOnNothingIsAskedFor) {
    struct Case {
        int global;
        uint32_t local;
    };
    for (const Case c : {Case{kNoStep, 0}, Case{3, 4}, Case{kArenaLesson, 6}}) {
        ASSERT_NO_FATAL_FAILURE(loadArenaBattle(false));
        ASSERT_NE(openAt(c.global, c.local), nullptr);
        ASSERT_NO_FATAL_FAILURE(waitUntilReady());
        runSeconds(0.1f);
        EXPECT_TRUE(recorder.seen.empty()) << c.global << "," << c.local;
        page_manager::shutdown();
        page_manager::init();
    }
}

} // namespace
} // namespace single_arena_battle_page_test
