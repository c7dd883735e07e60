// A KRU battle of 7 + 7 units recorded by the battle core's own writer while
// it is fought live on the KRU battle page, then played back on the replay
// page at speeds 1 and 2: executor, replay translator, battlefield views and
// page HUD, frame by frame on the started engine and game context. The peer
// in the same run is the live battle itself (the page, the battle core and
// the same views), timed from its start while it records; the replay is timed
// from its start tap, its HUD change included. Counters: the frame's wall
// time at the median and the 95th percentile in µs, the frames timed, and
// the battle seconds they cover (the battle ends when a side falls or the
// battle config's 90 s run out; the live row would stop at 180 s).
#include "TolmarEngine/native/ui/PagePrerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "bench/support/bench_timing.h"
#include "bench/support/kru_battle_world.h"
#include "bench/support/smoke_size.h"
#include "bench/support/sole_world.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Api/KRU/KRUBattlefield.h"
#include "sources/Features/Battle/Api/Replay/LogReplayWriter.h"
#include "sources/Features/Battle/Api/Replay/ReplayExecutor.h"
#include "sources/Features/Battle/Api/Replay/ReplayInfo.h"
#include "sources/Features/Battle/Api/Replay/last_replay.h"
#include "sources/Features/Battle/UI/KRU/KRUBattlePage.h"
#include "sources/Features/Battle/UI/Replay/BattlePageReplay.h"
#include "tests/support/engine/touches.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace replay_playback_bench {
namespace {

using battle::api::BattleContext;
using battle::api::Battlefield;
using battle::ui::BattlePageReplay;
using Mode = gameAPI::context::Mode;

constexpr int64_t kNow = 1767744000;
constexpr float kFps = 60.0f;
constexpr float kMaxBattleSeconds = 180.0f;
// A smoke run fights a moment, then ends the battle by itself.
const int kLiveFrames = bench_support::bySmoke(int(kMaxBattleSeconds * kFps), 30);
constexpr const char* kEmptyPage = "ReplayBenchEmptyPage";
constexpr const char* kBattlePage = "KRUBattlePage_ReplayBench";

class EmptyPage : public Page {};
PageCreatorOf<EmptyPage> gEmptyPage(kEmptyPage);

class BenchKRUPage : public battle::ui::KRUBattlePage {
public:
    void start() { _startBattle(); }
};
PageCreatorWithPacks<BenchKRUPage> gBattlePage(kBattlePage);

struct Game : bench_support::KRUBattleWorld {
    Game() : KRUBattleWorld(kNow) {
        battle::ui::registerBattlePageReplay();
        Material::loadAtlas("battle_replay", "packs/features/battle_replay", file::stData);
    }
    ~Game() { Material::unloadAtlas("battle_replay"); }
    // The scenario, recorded as it is fought.
    void loadBattle() {
        battle::api::AttackContext attack = rosterAttack();
        attack.writeReplay = true;
        BattleContext::get()->reset();
        BattleContext::get()->load(&feature, attack);
    }
};

Game& game() {
    return bench_support::soleWorld<Game>();
}

void settle(int frames) {
    for (int i = 0; i < frames; ++i)
        game().frame();
}

void openEmptyPage() {
    page_manager::gotoPage(kEmptyPage, Page::Params());
    settle(5);
}

// The recording the playback rows play.
battle::api::ReplayInfo gRecorded;
int gLiveFrames = 0;

struct FrameTimes {
    std::vector<double> seconds;

    // One frame of the game, timed.
    void frame() {
        const auto start = std::chrono::steady_clock::now();
        game().frame();
        seconds.push_back(bench_support::secondsSince(start));
    }
    void report(benchmark::State& state, float battleSeconds) {
        if (seconds.empty()) {
            state.SkipWithError("no frame was timed");
            return;
        }
        std::sort(seconds.begin(), seconds.end());
        state.counters["frame_p50_us"] = seconds[seconds.size() / 2] * 1e6;
        state.counters["frame_p95_us"] = seconds[seconds.size() * 95 / 100] * 1e6;
        state.counters["frames"] = double(seconds.size());
        state.counters["battle_s"] = battleSeconds;
    }
};

// The finished battle's log as the writer left it, with its information.
bool recordFinishedBattle(const Battlefield& battlefield) {
    const auto* kru = dynamic_cast<const battle::api::KRUBattlefield*>(&battlefield);
    const battle::api::LogReplayWriter* writer = kru ? kru->getReplayWriter() : nullptr;
    if (!battlefield.isFinished() || !writer || !writer->isFinished())
        return false;
    // A battle whose time ran out is kept as the attacker's loss.
    const gameAPI::BattleResult result = battlefield.getFinishInfo().result < gameAPI::BattleResult::Num
                                             ? battlefield.getFinishInfo().result
                                             : gameAPI::BattleResult::Lose;
    gRecorded = battle::api::ReplayInfo::create(battlefield.getBattleSeconds(), battlefield, uint32_t(result),
                                                BattleContext::get());
    const MemoryBuffer body = writer->getCompressedData();
    // Named sides and powers as the server keeps them; the platform stand-in
    // makes no ids.
    gRecorded.attackPlayer.profile.setName("Attacker");
    gRecorded.defensePlayer.profile.setName("Defender");
    gRecorded.attackPlayer.power = gRecorded.defensePlayer.power = 1000;
    if (gRecorded.replayId.empty())
        gRecorded.replayId = "replay-playback-bench";
    if (!gRecorded.isPlayable() || body.getSize() == 0)
        return false;
    battle::api::rememberLastReplay(gRecorded, body.getData(), body.getSize());
    return true;
}

// Peer, and the recording: the live battle on the KRU page to its end.
void BM_LiveBattleFrames(benchmark::State& state) {
    if (!game().entered()) {
        state.SkipWithError("the owner did not enter");
        return;
    }
    FrameTimes times;
    float battleSeconds = 0.0f;
    for (auto _ : state) {
        game().loadBattle();
        page_manager::gotoPage(kBattlePage, Page::Params(Mode::Attack));
        settle(bench_support::bySmoke(60, 5));
        auto* page = dynamic_cast<BenchKRUPage*>(page_manager::getCurrentPage());
        Battlefield* battlefield = Battlefield::findDefaultInstance();
        if (!page || !battlefield) {
            openEmptyPage();
            state.SkipWithError("the battle page did not come in");
            return;
        }
        page->start();
        // Half a second of hide, a second of show.
        settle(100);
        for (int i = 0; i < kLiveFrames && !battlefield->isFinished(); ++i)
            times.frame();
        if (!battlefield->isFinished())
            battlefield->killUnits(battle::Team::Right);
        settle(2);
        battleSeconds = battlefield->getBattleTime();
        if (!recordFinishedBattle(*battlefield)) {
            openEmptyPage();
            state.SkipWithError("the battle left no playable replay");
            return;
        }
        openEmptyPage();
    }
    gLiveFrames = int(times.seconds.size());
    times.report(state, battleSeconds);
}
BENCHMARK(BM_LiveBattleFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

BattlePageReplay* replayPage() {
    return dynamic_cast<BattlePageReplay*>(page_manager::getCurrentPage());
}

// The replay page from its start to the replay's end at `speed`.
void BM_ReplayFrames(benchmark::State& state) {
    const float speed = float(state.range(0));
    if (!gRecorded.isPlayable()) {
        state.SkipWithError("no recording: the live row runs first");
        return;
    }
    FrameTimes times;
    float battleSeconds = 0.0f;
    for (auto _ : state) {
        BattleContext::get()->reset();
        if (!BattleContext::get()->loadReplay(gRecorded)) {
            state.SkipWithError("the replay did not load");
            return;
        }
        page_manager::gotoPage(BattlePageReplay::kPageName, Page::Params(Mode::Replay));
        UIElement* start = nullptr;
        for (int i = 0; i < 600; ++i) {
            game().frame();
            BattlePageReplay* page = replayPage();
            start = page && page->getRoot() ? page->getRoot()->getChildByPath("__content.StartBtn") : nullptr;
            if (start && !start->isDisabled())
                break;
        }
        if (!start || start->isDisabled() || !test_support::tapElement(start)) {
            openEmptyPage();
            state.SkipWithError("the replay did not become ready");
            return;
        }
        // Timed from the start on: the HUD change runs while the replay plays.
        BattlePageReplay* page = replayPage();
        if (!page || !page->isReplayStarted()) {
            openEmptyPage();
            state.SkipWithError("the replay did not start");
            return;
        }
        battle::api::ReplayExecutor& executor = page->getExecutor();
        executor.setSpeed(speed);
        // Room for the whole log at this speed, and the start's pause.
        const int limit = int(float(gLiveFrames) / speed) + int(5.0f * kFps);
        for (int i = 0; i < limit && replayPage() == page && !executor.isFinished(); ++i) {
            battleSeconds = executor.getClock();
            times.frame();
        }
        openEmptyPage();
    }
    times.report(state, battleSeconds);
}
BENCHMARK(BM_ReplayFrames)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace replay_playback_bench
