// The single arena's way into a tournament as `vantor` shows it, through the
// real host and game root, against the loopback fixture server with the
// idle arena of "sa_idle" (two common tickets, no tournament) under the
// bundle's arena config (ten participants found within four seconds): on the
// mode map a root hook asks for the arena's battle, the formation page
// opens, its automatic choice and start open the search, and the server's
// start of the tournament leads back to the mode map. Every fifth frame is
// saved as a PNG.
#include "sources/Context/Protocol/Proto/single_arena.pb.h"
#include "sources/Context/context.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArena.h"
#include "sources/Features/Arenas/SingleArena/UI/Battle/BattlePage_SingleArena.h"
#include "sources/page_context/page_context.h"
#include "tests/VantorApp/root_run.h"
#include "tests/VantorApp/run_screens.h"
#include "tests/VantorApp/run_stages.h"
#include "tests/support/base/base64_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/touches.h"

#include <gtest/gtest.h>

#include <string>

namespace single_arena_battle_run {

using run_stages::kSecond;
using run_screens::currentPageNamed;

constexpr int64_t kNow = 1700000000;
constexpr const char* kStartPath = "/proto_gs_api/single_arena_attack/start_single_arena";

enum class Stage { ToModeMap, ToFormation, ToStart, ToSearch, ToReturn, Done };

struct RunRecord : run_stages::Progress<Stage> {
    bool formationMode = false;
    bool tappedAuto = false;
    bool tappedStart = false;
    bool searched = false;
    std::string lastScreen;
};
RunRecord gRun;

bool tapPath(UIElement* root, const char* path) {
    UIElement* elem = root ? root->getChildByPath(path) : nullptr;
    if (!elem || elem->isDisabled())
        return false;
    test_support::tapOnScreen(elem);
    return true;
}

void watchFrame(float) {
    ++gRun.framesInStage;
    gRun.lastScreen = run_screens::screensShowing();
    switch (gRun.stage) {
    case Stage::ToModeMap:
        if (gameAPI::context::getMode() == gameAPI::context::Mode::Owner && currentPageNamed("ModeMapPage") &&
            gRun.framesInStage > kSecond) {
            page_context::requestAttack(single_arena::api::SingleArena::get());
            gRun.moveTo(Stage::ToFormation);
        }
        break;
    case Stage::ToFormation:
        if (BasePage* page = currentPageNamed(battle::ui::BattlePage_SingleArena::kPageName);
            page && gRun.framesInStage > 2 * kSecond) {
            const auto* arena = dynamic_cast<const battle::ui::BattlePage_SingleArena*>(page);
            gRun.formationMode = arena && arena->isFormationMode();
            if ((gRun.tappedAuto = tapPath(page->getRoot(), "__content.AutoSelectBtn")))
                gRun.moveTo(Stage::ToStart);
        }
        break;
    case Stage::ToStart:
        if (BasePage* page = currentPageNamed(battle::ui::BattlePage_SingleArena::kPageName);
            page && gRun.framesInStage > kSecond &&
            (gRun.tappedStart = tapPath(page->getRoot(), "__content.StartBtn")))
            gRun.moveTo(Stage::ToSearch);
        break;
    case Stage::ToSearch:
        if (BasePage* top = run_screens::topPopup();
            top && top->getName() == "SingleArenaSearchOpponentsPopup") {
            gRun.searched = true;
            gRun.moveTo(Stage::ToReturn);
        }
        break;
    case Stage::ToReturn:
        if (currentPageNamed("ModeMapPage") && gRun.framesInStage > kSecond) {
            gRun.finish(Stage::Done);
        }
        break;
    case Stage::Done:
        break;
    }
}

using SingleArenaBattleRun = game_run::WatchedRun<watchFrame, gRun>;

TEST_F(SingleArenaBattleRun, TheFormationPageStartsTheSearchAndTheServersStartLeadsBackToTheModeMap) {
    ASSERT_TRUE(enterOwner("sa_idle.textproto", kNow));
    proto_vantor::StartSingleArenaResponse started;
    proto_vantor::SingleArena* arena = started.mutable_single_arena();
    arena->set_is_active(true);
    arena->set_arena_type(proto_vantor::COMMON_ARENA);
    arena->set_arena_round(1);
    arena->set_season_start_timestamp(1699000000);
    arena->set_season_end_timestamp(1701000000);
    arena->set_league(3);
    arena->mutable_unlock_info()->set_is_unlocked(true);
    ASSERT_TRUE(server.script(
        {{"path", kStartPath}, {"result_b64", test_support::encodeBase64(started.SerializeAsString())}}));

    EXPECT_EQ(run(kGameHooks), 0);
    ASSERT_EQ(gRun.stage, Stage::Done)
        << "stopped at stage " << int(gRun.stage) << ", on screen: " << gRun.lastScreen;
    EXPECT_TRUE(gRun.formationMode);
    EXPECT_TRUE(gRun.tappedAuto);
    EXPECT_TRUE(gRun.tappedStart);
    EXPECT_TRUE(gRun.searched);
    const std::vector<nlohmann::json> starts = recordsOf(kStartPath);
    EXPECT_EQ(starts.size(), 1u);
    EXPECT_FALSE(savedFrames().empty());
}

} // namespace single_arena_battle_run
