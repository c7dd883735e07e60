// The victory debriefing's "OpenPopup" on the full popup (a reward card, the
// VIP block, two quest lines, the main button) over the started engine and
// game context. Rows:
//   BM_OpenPopupStart      registering and starting the pattern: start_us;
//   BM_OpenPopupFrames     whole frames while the pattern runs (3.55 s):
//                          frame_p50_ms, frame_p95_ms;
//   BM_PlainLoopFrames     the peer, measured first: whole frames in which a
//                          plain loop sets the same elements' fade alphas,
//                          positions and scales, with
//                          open_popup_vs_plain_loop = OpenPopup p50 / peer p50.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "bench/support/bench_timing.h"
#include "bench/support/smoke_size.h"
#include "bench/support/sole_world.h"
#include "bench/support/war_base_world.h"
#include "sources/CommonApi/Rewards/DebriefingContext.h"
#include "sources/Features/Battle/UI/Popup/BattleDebriefingVictoryPopup.h"
#include "sources/Features/Battle/UI/Popup/battle_popups.h"
#include "sources/Features/Quests/Api/QuestsLogic.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace victory_debriefing_bench {
namespace {

using battle::ui::BattleDebriefingVictoryPopup;

constexpr int64_t kNow = 1767744000;
constexpr const char* kAtlases[] = {"ui_library", "battle_ui", "battle_popups", "economy"};
constexpr const char* kOpenPopup = "OpenPopup";
// 3.55 s of the pattern at 60 frames a second.
const int kFrames = bench_support::bySmoke(213, 20);
constexpr float kStep = 1.0f / 60.0f;

struct Game : bench_support::WarBaseWorld {
    Game() {
        startWorld();
        startUi({std::begin(kAtlases), std::end(kAtlases)});
        enter(bench_support::typicalBaseEnvelope(kNow));
        quests::api::QuestsLogic* quests = quests::api::QuestsLogic::testing::create();
        quests->getDailyQuests().setListedQuests({{7, false, 4, 4}, {8, false, 1, 4}});
    }
    ~Game() {
        page_manager::shutdown();
        quests::api::QuestsLogic::testing::remove();
        gameAPI::context::stop();
        stopUi();
    }
};

Game& game() {
    return bench_support::soleWorld<Game>();
}

BattleDebriefingVictoryPopup* openPopup() {
    battle::ui::registerBattlePopups();
    if (auto* open = dynamic_cast<BattleDebriefingVictoryPopup*>(
            page_manager::findPopup(BattleDebriefingVictoryPopup::getPageName())))
        return open;
    gameAPI::AttackingFeature::DebriefingContext debriefing;
    debriefing.reward.addItem(gameAPI::RewardItem(gameAPI::resource::Type::Gold, 250), false);
    debriefing.questEventTypes = {7, 8};
    PopupPage::show(BattleDebriefingVictoryPopup::getPageName(), PopupPage::Params(debriefing), nullptr);
    for (int i = 0; i < 240; ++i)
        game().frame();
    return dynamic_cast<BattleDebriefingVictoryPopup*>(
        page_manager::findPopup(BattleDebriefingVictoryPopup::getPageName()));
}

// The elements the pattern moves, each with its position at rest.
struct Moved {
    UIElement* element;
    glm::vec2 rest;
};
std::vector<Moved> movedElements(const BattleDebriefingVictoryPopup& popup) {
    std::vector<Moved> moved;
    UIElement* screen = popup.getRoot()->getChildByPath("Screen");
    for (UIElement* child = screen->getFirstChild(); child; child = child->getNext())
        moved.push_back({child, child->getPos()});
    for (const char* path : {"FX.Glow2", "FX.Glow3", PopupPage::kBackLayerName})
        if (UIElement* element = popup.getRoot()->getChildByPath(path))
            moved.push_back({element, element->getPos()});
    return moved;
}

double gPlainMedianMs = 0.0;

void report(benchmark::State& state, std::vector<double>& frames, bool pattern) {
    std::sort(frames.begin(), frames.end());
    const double median = frames[frames.size() / 2] * 1000.0;
    state.counters["frame_p50_ms"] = median;
    state.counters["frame_p95_ms"] = frames[frames.size() * 95 / 100] * 1000.0;
    if (!pattern)
        gPlainMedianMs = median;
    else if (gPlainMedianMs > 0.0)
        state.counters["open_popup_vs_plain_loop"] = median / gPlainMedianMs;
}

// Peer first, so the pattern's row can divide by it: every element sliding
// in over 0.3 s from 50 below, eased as the pattern does, one after another.
void BM_PlainLoopFrames(benchmark::State& state) {
    BattleDebriefingVictoryPopup* popup = game().entered() ? openPopup() : nullptr;
    if (!popup) {
        state.SkipWithError("the debriefing did not open");
        return;
    }
    const std::vector<Moved> moved = movedElements(*popup);
    std::vector<double> frames;
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            const auto start = std::chrono::steady_clock::now();
            const float time = float(i) * kStep;
            for (size_t m = 0; m < moved.size(); ++m) {
                const float begin = 1.2f + 0.2f * float(m);
                const float t = std::clamp((time - begin) / 0.3f, 0.0f, 1.0f);
                const float eased = std::sin(t * 1.5707964f);
                moved[m].element->setFadeAlpha(eased, true);
                moved[m].element->setPos(moved[m].rest + glm::vec2(0.0f, 50.0f * (1.0f - eased)), true);
                moved[m].element->setScale(glm::vec2(1.0f), false);
            }
            game().frame();
            frames.push_back(bench_support::secondsSince(start));
        }
    }
    for (const Moved& m : moved) {
        m.element->setFadeAlpha(1.0f, true);
        m.element->setPos(m.rest, true);
    }
    report(state, frames, false);
}
BENCHMARK(BM_PlainLoopFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_OpenPopupFrames(benchmark::State& state) {
    BattleDebriefingVictoryPopup* popup = game().entered() ? openPopup() : nullptr;
    if (!popup) {
        state.SkipWithError("the debriefing did not open");
        return;
    }
    std::vector<double> frames;
    for (auto _ : state) {
        popup->_stopUIEffect(kOpenPopup);
        popup->_initShowUIEffect();
        popup->_startUIEffect(kOpenPopup);
        for (int i = 0; i < kFrames; ++i) {
            const auto start = std::chrono::steady_clock::now();
            game().frame();
            frames.push_back(bench_support::secondsSince(start));
        }
    }
    report(state, frames, true);
}
BENCHMARK(BM_OpenPopupFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_OpenPopupStart(benchmark::State& state) {
    BattleDebriefingVictoryPopup* popup = game().entered() ? openPopup() : nullptr;
    if (!popup) {
        state.SkipWithError("the debriefing did not open");
        return;
    }
    double total = 0.0;
    for (auto _ : state) {
        popup->_stopUIEffect(kOpenPopup);
        const auto start = std::chrono::steady_clock::now();
        popup->_initShowUIEffect();
        popup->_startUIEffect(kOpenPopup);
        total += bench_support::secondsSince(start);
    }
    state.counters["start_us"] = bench_support::perIteration(state, total) * 1e6;
    // The popup and its rays go while the effects' module still exists.
    page_manager::closePopups(true, true);
}
BENCHMARK(BM_OpenPopupStart)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace victory_debriefing_bench
