// The game as `vantor` runs it, into the campaign's KRU battle from the mode map, three
// times with the battle_seed setting: the root hook keeps every event of the
// battle's log in its byte form, taps "StartBtn" once the battlefield view is
// loaded, and ends the run when the battle finishes. Two runs with one seed
// give the same bytes, a run with another seed gives others, and each run's
// log names the seed it played with.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/tools/MemoryBuffer.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Api/Log/BattleLog.h"
#include "sources/Features/Battle/UI/KRU/KRUBattlePage.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "tests/VantorApp/kru_page_run.h"
#include "tests/VantorApp/root_run.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/touches.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

namespace kru_battle_seed_run {
namespace {

using battle::api::Battlefield;

// The battle's events as the replay writer's byte form has them, in order.
struct EventBytes : battle::BattleEventListener {
    std::string bytes;
    unsigned count = 0;
    void onBattleEvent(const battle::BattleEvent& event) override {
        MemoryBuffer out(battle::BattleEvent::kSize, MemoryBuffer::fAutoGrow);
        battle::write(event, out);
        bytes.append(reinterpret_cast<const char*>(out.getData()), out.getPosition());
        ++count;
    }
};

struct Seen {
    const Battlefield* listened = nullptr;
    EventBytes events;
    bool tapped = false;
    bool finished = false;
};
Seen gSeen;

void onFrame(float) {
    const auto* page = dynamic_cast<const battle::ui::KRUBattlePage*>(page_manager::getCurrentPage());
    Battlefield* battlefield = Battlefield::findDefaultInstance();
    if (!page || !page->getRoot() || !battlefield)
        return;
    if (gSeen.listened != battlefield) {
        battlefield->getBattleLog().addListener(&gSeen.events);
        gSeen.listened = battlefield;
    }
    UIElement* start = page->getRoot()->getChildByPath("__content.StartBtn");
    const battle::view::BattlefieldView* view = battle::view::getBattlefieldView();
    if (!gSeen.tapped && start && start->getFadeAlpha() == 1.0f && !start->isDisabled() && view &&
        view->isLoaded())
        gSeen.tapped = test_support::tapElement(start);
    if (!gSeen.finished && battlefield->isFinished()) {
        gSeen.finished = true;
        std::raise(SIGTERM);
    }
}

constexpr VantorViewController::GameHooks kGameHooks =
    kru_page_run::BattleRunHooks<onFrame, true, true>::kHooks;

class KRUBattleSeedRun : public game_run::RootRun {
protected:
    void SetUp() override {
        RootRun::SetUp();
        // No frame is looked at: none is drawn.
        options.screenshotsDir.clear();
    }

    // One run to the battle's finish with `seed`, on a fresh server record
    // and home; the battle's event bytes.
    std::string battleWith(const std::string& seed) {
        EXPECT_TRUE(server.reset());
        EXPECT_TRUE(server.scenario("battle_kru.textproto"));
        std::filesystem::remove_all(options.homeDir);
        platform::testing::resetAll();
        standin::clearJournal();
        root::Settings settings = root::settings();
        settings.battleSeed = seed;
        root::configure(settings);
        gSeen = Seen();
        const std::string seedLine = "battle seed " + seed;
        const size_t seedLines = test_support::logs().count(seedLine);
        test_support::logs().expectLog("GameCenter login failed with error");
        kru_page_run::expectModeMapLogs();
        game_run::expectSquadUILogs();
        EXPECT_EQ(run(kGameHooks), 0);
        EXPECT_TRUE(gSeen.tapped) << "the view was loaded and the start tapped";
        EXPECT_TRUE(gSeen.finished) << "the battle finished before the run's limit";
        EXPECT_EQ(test_support::logs().count(seedLine), seedLines + 1) << "the battle's log names its seed";
        EXPECT_GT(gSeen.events.count, 10u);
        return gSeen.events.bytes;
    }
};

TEST_F(KRUBattleSeedRun, OneSeedPlaysTheBattleAgainByteForByteAndAnotherPlaysItOtherwise) {
    const std::string first = battleWith("1234");
    const std::string again = battleWith("1234");
    const std::string other = battleWith("98765");
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first == again) << "the same seed and touches give the same battle (" << first.size()
                                << " and " << again.size() << " bytes)";
    EXPECT_FALSE(first == other) << "another seed plays another battle";
}

} // namespace
} // namespace kru_battle_seed_run
