// A battle played by a committed tour's touches alone, through the game root
// against the fixture server: the owner and the campaign content the battle
// needs, the tour's touch file with a stop should the battle never finish,
// and what a watch of the battle page sees by frame number: when the battle
// first runs, when it finishes and the debriefing the finish shows, a little
// after which the run ends. Main thread of the run.
#pragma once

#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/VantorApp/root_run.h"
#include "tests/VantorApp/run_stages.h"
#include "tests/support/base/paths.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>

namespace tour_battle_run {

// Frames the run goes on once the debriefing shows, for the frames saved.
constexpr int kFramesAfterDebriefing = 20;

// What the run's watch saw, by frame number (one frame per 0.05 s step).
struct Seen {
    int frame = 0;
    int runningFrame = -1;
    int finishedFrame = -1;
    int debriefingFrame = -1;
    std::string debriefing;
    battle::api::BattleState lastState = battle::api::BattleState::None;
};

// The name of the debriefing popup open, empty when none is.
inline std::string debriefingOpen() {
    for (unsigned i = 0; i < page_manager::getPopupsCount(); ++i)
        if (const Page* popup = page_manager::getPopup(i, false);
            popup && popup->getName().find("Debriefing") != std::string::npos)
            return popup->getName();
    return {};
}

// A frame of the battle page's `field`: its state, its first running frame,
// its finish and the debriefing, a little after which the run is stopped.
inline void watchBattle(Seen& seen, const battle::api::Battlefield& field) {
    seen.lastState = field.getState();
    if (seen.lastState == battle::api::BattleState::Running && seen.runningFrame < 0)
        seen.runningFrame = seen.frame;
    if (field.isFinished() && seen.finishedFrame < 0)
        seen.finishedFrame = seen.frame;
    if (seen.debriefingFrame < 0 && !(seen.debriefing = debriefingOpen()).empty())
        seen.debriefingFrame = seen.frame;
    if (seen.debriefingFrame > 0 && seen.frame - seen.debriefingFrame >= kFramesAfterDebriefing)
        std::raise(SIGTERM);
}

// A frame of the run, counted, with the battle watched while a page of type
// `BattlePage` shows it; that battle, null otherwise.
template <class BattlePage> battle::api::Battlefield* watchFrame(Seen& seen) {
    ++seen.frame;
    battle::api::Battlefield* field = battle::api::Battlefield::findDefaultInstance();
    if (!dynamic_cast<BattlePage*>(page_manager::getCurrentPage()) || !field)
        return nullptr;
    watchBattle(seen, *field);
    return field;
}

// The battle finished and its finish showed the debriefing.
inline void expectDebriefed(const Seen& seen) {
    EXPECT_EQ(seen.lastState, battle::api::BattleState::Finished);
    EXPECT_GE(seen.debriefingFrame, seen.finishedFrame) << "the finish showed its debriefing";
    EXPECT_FALSE(seen.debriefing.empty());
}

class TourBattleRun : public game_run::RootRun {
protected:
    // The server on `owner` and the touches of the tour `tour`, then the stop
    // at the run's limit; the frames go as fast as they can.
    void playTour(const char* owner, const char* tour) {
        options.frames = limitSeconds() * run_stages::kSecond;
        ASSERT_TRUE(server.scenario(owner));
        std::ofstream(options.touchesFile)
            << oracle::readFile(test_support::sourceDir() + "/tests/fixtures/tours/" + tour + ".touches")
            << "@" << limitSeconds() << "s terminate\n";
    }
};

} // namespace tour_battle_run
