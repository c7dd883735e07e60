// The VYX new unit popup's full roll of 60 s at 60 fps (473 cards of the
// hero and its look-alikes made as they come into view) on the started engine
// and game context; peer in the same run: the same strip size moved by
// scrollForced over the same distance and speeds with a trivial item factory
// (empty holders). Counters: the frame's CPU time at the median and the 95th
// percentile, the peak of live elements under the strip, the items made and
// destroyed; frame_ratio = roll median / peer median.
#include "TolmarEngine/native/ui/page_manager.h"
#include "bench/support/bench_timing.h"
#include "bench/support/kru_battle_world.h"
#include "bench/support/smoke_size.h"
#include "bench/support/sole_world.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Features/Battle/UI/VYX/VYXNewUnitPopup.h"
#include "sources/Features/Battle/UI/VYX/vyx_page_rules.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace vyx_new_unit_popup_bench {
namespace {

namespace rules = battle::ui::vyx_rules;
namespace vyx = battle::api::vyx_current_battle_context;

constexpr int64_t kNow = 1767744000;
constexpr unsigned kExperimentsConfig = 27;
constexpr int kVYXGameplay = 3;
constexpr float kStep = 1.0f / 60.0f;
const int kMaxFrames = bench_support::bySmoke(60 * 70, 30);
constexpr const char* kEmptyPage = "BenchRollEmptyPage";

class EmptyPage : public Page {};
PageCreatorOf<EmptyPage> gEmptyPage(kEmptyPage);

struct Game : bench_support::KRUBattleWorld {
    Game() : KRUBattleWorld(kNow) {
        bench_support::installFixture(kExperimentsConfig, "vyx/battle");
        if (PlayerProfile* profile = PlayerProfile::getInstance())
            profile->setGameplayType(kVYXGameplay);
        gameAPI::Unit hero;
        if (hero.init(gameAPI::Unit::Name::T34, gameAPI::Unit::Tier::Common, 5, true))
            vyx::testing::setAdsUnit(hero);
        page_manager::gotoPage(kEmptyPage, Page::Params());
        for (int i = 0; i < 5; ++i)
            frame();
    }
};

Game& game() {
    return bench_support::soleWorld<Game>();
}

// The strip's items: its card holders, 190 points wide.
unsigned countItems(const UIElement* element) {
    unsigned count = element->getName() == "Empty" && element->getSize().x == rules::kRollItemWidth ? 1 : 0;
    for (const UIElement* child = element->getFirstChild(); child; child = child->getNext())
        count += countItems(child);
    return count;
}

unsigned countElements(const UIElement* element) {
    unsigned count = 1;
    for (const UIElement* child = element->getFirstChild(); child; child = child->getNext())
        count += countElements(child);
    return count;
}

struct Figures {
    std::vector<double> frames;
    unsigned peakLive = 0;
    unsigned made = 0;
    unsigned live = 0;
};

void report(benchmark::State& state, Figures& figures, double* median) {
    std::sort(figures.frames.begin(), figures.frames.end());
    *median = figures.frames.empty() ? 0.0 : figures.frames[figures.frames.size() / 2] * 1000.0;
    state.counters["frame_p50_ms"] = *median;
    state.counters["frame_p95_ms"] =
        figures.frames.empty() ? 0.0 : figures.frames[figures.frames.size() * 95 / 100] * 1000.0;
    state.counters["frames"] = double(figures.frames.size());
    state.counters["peak_live_elements"] = double(figures.peakLive);
    state.counters["items_made"] = double(figures.made);
    state.counters["items_destroyed"] = double(figures.made - std::min(figures.made, figures.live));
}

double gPeerMedianMs = 0.0;

// Peer first, so the roll's row can divide by it.
void BM_ScrollForcedPeer(benchmark::State& state) {
    if (!game().entered()) {
        state.SkipWithError("the owner did not enter");
        return;
    }
    Figures figures;
    for (auto _ : state) {
        UIElement* strip =
            ui_lib::empty::create(glm::vec2(UIElement::getScreen()->getSize().x, 300.0f), glm::vec2(0.0f));
        UIElement::getScreen()->addChild(strip);
        auto* scroller = strip->getProp<UIPDynamicScroller>();
        scroller->setScrollType(UIPDynamicScroller::Horizontal, 10);
        scroller->setup(
            [&figures](unsigned) {
                ++figures.made;
                return ui_lib::empty::create(glm::vec2(rules::kRollItemWidth, 0.0f), glm::vec2(0.0f));
            },
            [](unsigned) { return true; }, 0, false);
        const float stop = rules::rollStopPos(rules::rollStopIndex(60), strip->getSize().x);
        float position = 0.0f;
        for (int i = 0; i < kMaxFrames && position < stop; ++i) {
            bool slowing = false;
            const float next = std::min(position + kStep * rules::rollSpeed(stop - position, slowing), stop);
            const auto start = std::chrono::steady_clock::now();
            scroller->scrollForced({next - position, 0.0f});
            game().frame();
            figures.frames.push_back(bench_support::secondsSince(start));
            position = next;
            figures.peakLive = std::max(figures.peakLive, countElements(strip) - 1);
        }
        figures.live = countElements(strip) - 1;
        strip->destroy();
        game().frame();
    }
    report(state, figures, &gPeerMedianMs);
}
BENCHMARK(BM_ScrollForcedPeer)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_NewUnitRoll(benchmark::State& state) {
    if (!game().entered() || !vyx::getAdsUnit()) {
        state.SkipWithError("no owner or no hero");
        return;
    }
    battle::registerVYXNewUnitPopup();
    Figures figures;
    for (auto _ : state) {
        if (!PopupPage::show(battle::VYXNewUnitPopup::getPageName(), Page::Params(false), nullptr)) {
            state.SkipWithError("the popup did not open");
            return;
        }
        game().frame();
        auto* popup = dynamic_cast<battle::VYXNewUnitPopup*>(page_manager::getPopup(0, true));
        UIElement* panel = popup && popup->getRoot() ? popup->getRoot()->findChild("Panel") : nullptr;
        if (!panel) {
            state.SkipWithError("no strip");
            return;
        }
        for (int i = 0; i < kMaxFrames && !popup->isRollFinished(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            game().frame();
            figures.frames.push_back(bench_support::secondsSince(start));
            figures.peakLive = std::max(figures.peakLive, countElements(panel));
        }
        figures.made = unsigned(popup->getLastItemIndex() + 1);
        figures.live = countItems(panel);
        popup->closeImmediately();
        game().frame();
    }
    double median = 0.0;
    report(state, figures, &median);
    if (gPeerMedianMs > 0.0)
        state.counters["frame_ratio"] = median / gPeerMedianMs;
}
BENCHMARK(BM_NewUnitRoll)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace vyx_new_unit_popup_bench
