// Squad UIs over squads that move every frame, beside a peer in the same run:
//   BM_MovingSquadUIs/N     N squads (50, 100, 200), each with three status
//                           icons, moved to a new depth every frame: their
//                           placement worked out as the squad view does, the
//                           squad UI's move and its props' update:
//                           us_per_frame, with ui_vs_bare;
//   BM_MovingSquadsBare/N   the same squads' placement without their UI:
//                           us_per_frame.
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "bench/support/bench_timing.h"
#include "bench/support/game_fonts.h"
#include "bench/vantor_battle_view/battle_view_engine.h"
#include "sources/Features/Battle/UI/SquadUI/SquadUI.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <vector>

namespace squad_ui_bench {
namespace {

using battle::ui::SquadUI;
using bench_support::secondsSince;
namespace params = battle::view::params;

constexpr int kUIEffectsQueue = 12;
constexpr const char* kAtlases[][2] = {{"battle_replay", "packs/features/battle_replay"},
                                       {"ui_library", "packs/features/ui_library"},
                                       {"commanders", "packs/features/commanders"}};

std::map<int64_t, double> gUISeconds;

// The engine with the UI effects queue and the squad UI's atlases and faces.
class SquadEngine : public battle_view_bench::Engine {
public:
    SquadEngine() {
        vary::createQueue(kUIEffectsQueue, {4096, 0.001f, 10.0f, "VARY_UI_EFFECTS_QUEUE"});
        UIAffectorsWrapper::init(kUIEffectsQueue);
        bench_support::loadGameFonts();
        for (const auto& atlas : kAtlases)
            Material::loadAtlas(atlas[0], atlas[1], file::stData);
        params::init(params::kKRU);
    }
    ~SquadEngine() {
        UIAffectorsWrapper::shutdown();
        for (const auto& atlas : kAtlases)
            Material::unloadAtlas(atlas[0]);
        vary::removeQueue(kUIEffectsQueue);
    }
};

// Where squad `i` of `n` stands on frame `frame`: spread along the road and
// stepping across it, so each frame brings a new depth.
SquadUI::Placement placementOf(int64_t i, int64_t n, int frame) {
    const glm::vec2 battle(float(i) * 100.0f / float(n), float((i * 7 + frame) % 100));
    const glm::vec2 view = params::toView(battle);
    return {view, params::getLayer(view, SquadUI::kLayerBase), params::getRoadScale(true, view.y)};
}

void BM_MovingSquadUIs(benchmark::State& state) {
    SquadEngine engine;
    const int64_t n = state.range(0);
    std::vector<std::unique_ptr<SquadUI>> squads;
    battle::BattleEvent icons(battle::BattleEvent::UnitModifiers, 0, 0, 0.0f);
    const battle::ModifierGroup groups[] = {{1, 61, 1}, {24, 61, 1}, {34, 61, 1}};
    for (const battle::ModifierGroup& group : groups)
        icons.addModifierGroup(group);
    for (int64_t i = 0; i < n; ++i) {
        squads.push_back(std::make_unique<SquadUI>(gameAPI::Unit::Name::T34, battle::Team(i % 2),
                                                   gameAPI::Unit::Tier(12), 10, 0, SquadUI::Mode::Other));
        squads.back()->onModifiersChanged(icons);
    }
    double seconds = 0.0;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        const auto start = std::chrono::steady_clock::now();
        for (int64_t i = 0; i < n; ++i) {
            squads[size_t(i)]->onMove(placementOf(i, n, frame));
            squads[size_t(i)]->update(1.0f / 60.0f);
        }
        seconds += secondsSince(start);
    }
    gUISeconds[n] = bench_support::perIteration(state, seconds);
    state.counters["us_per_frame"] = gUISeconds[n] * 1e6;
}
BENCHMARK(BM_MovingSquadUIs)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_MovingSquadsBare(benchmark::State& state) {
    SquadEngine engine;
    const int64_t n = state.range(0);
    double seconds = 0.0;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        const auto start = std::chrono::steady_clock::now();
        for (int64_t i = 0; i < n; ++i)
            benchmark::DoNotOptimize(placementOf(i, n, frame));
        seconds += secondsSince(start);
    }
    const double bare = bench_support::perIteration(state, seconds);
    state.counters["us_per_frame"] = bare * 1e6;
    if (bare > 0.0 && gUISeconds.count(n))
        state.counters["ui_vs_bare"] = gUISeconds[n] / bare;
}
BENCHMARK(BM_MovingSquadsBare)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace squad_ui_bench
