// The before-battle army panel of the KRU page over squads of 30, 300 and
// 3,000 units (seven of them placed), on the started engine and game context:
// the whole panel built (createBeforeBattleHUD, its eight filter tabs each
// sorting the squad once), one fill of the card strip (_fillCards(0)), which
// makes only the cards in view, and one card pitch of scrolling along the
// strip (one card made as it scrolls in, one released). Counters: elements
// made per fill and power look-ups per sort. Peer in the same run:
// std::stable_sort of the same (placed, power) keys.
//
// Measured in a Release build on one core of the shared development machine,
// 30 / 300 / 3,000 units: while every card was made a fill took 1.08 / 12.1 /
// 171 ms (460 / 4,517 / 45,091 elements) and a step of scrolling 126 us at
// 300 and 5.7 ms at 3,000; with the cards near the view only, a fill takes
// 0.87 / 0.88 / 1.69 ms (325 elements at every size) and a step 40 to 60 us.
// What still grows is the sort's power look-up of every unit (0.27 us a unit
// against the peer's 0.01 us).
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "bench/support/battle_bench_setup.h"
#include "bench/support/kru_battle_world.h"
#include "bench/support/sole_world.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlotsBase.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/UI/BattlePageUnits.h"
#include "sources/Features/Battle/UI/KRU/KRUBattlePage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace army_panel_bench {
namespace {

using battle::ui::BattlePageUnits;

constexpr int64_t kNow = 1767744000;
constexpr const char* kEmptyPage = "ArmyPanelBenchEmpty";

class EmptyPage : public Page {};
PageCreatorOf<EmptyPage> gEmptyPage(kEmptyPage);

// The KRU page without a panel of its own, held before its start: the
// benchmark builds the panels under its "__content".
class BenchKRUPage : public battle::ui::KRUBattlePage {
public:
    void onUpdateUnits() override {}

protected:
    bool _isAutoBattle() override { return true; }
};
constexpr const char* kBattlePage = "KRUBattlePage_PanelBench";
PageCreatorWithPacks<BenchKRUPage> gBattlePage(kBattlePage);

struct Game : bench_support::KRUBattleWorld {
    Game() : KRUBattleWorld(kNow) {}
};

Game& game() {
    return bench_support::soleWorld<Game>();
}

void settle(int frames) {
    for (int i = 0; i < frames; ++i)
        game().frame();
}

void closePage() {
    page_manager::gotoPage(kEmptyPage, Page::Params());
    settle(3);
}

// The bench page over a squad of `size`, or null.
battle::ui::KRUBattlePage* openPage(int size) {
    closePage();
    battle::api::BattleContext::get()->reset();
    battle::api::AttackContext attack;
    attack.ownerSquad = bench_support::rosterSquad(1, 0, size);
    attack.enemySquad = bench_support::rosterSquad(1001, 7, 7);
    attack.country = gameAPI::Country(5);
    battle::api::BattleContext::get()->load(&game().feature, attack);
    page_manager::gotoPage(kBattlePage, Page::Params(gameAPI::context::Mode::Attack));
    settle(5);
    return dynamic_cast<battle::ui::KRUBattlePage*>(page_manager::getCurrentPage());
}

size_t countElements(const UIElement* element) {
    size_t count = 1;
    for (const UIElement* child = element->getFirstChild(); child; child = child->getNext())
        count += countElements(child);
    return count;
}

void BM_CreateBeforeBattleHUD(benchmark::State& state) {
    battle::ui::KRUBattlePage* page = openPage(int(state.range(0)));
    if (!page) {
        state.SkipWithError("the page did not come in");
        return;
    }
    UIElement* content = page->getRoot()->getChild("__content");
    const uint64_t lookups = battle::ui::testing::powerLookups();
    for (auto _ : state) {
        auto panel = std::make_unique<BattlePageUnits>(page);
        panel->createBeforeBattleHUD();
        state.PauseTiming();
        panel.reset();
        UIElement::destroyElement(content->getChild("Units"));
        game().frame();
        state.ResumeTiming();
    }
    state.counters["power_lookups_per_build"] =
        double(battle::ui::testing::powerLookups() - lookups) / double(state.iterations());
    closePage();
}
BENCHMARK(BM_CreateBeforeBattleHUD)->Arg(30)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

void BM_FillCards(benchmark::State& state) {
    battle::ui::KRUBattlePage* page = openPage(int(state.range(0)));
    if (!page) {
        state.SkipWithError("the page did not come in");
        return;
    }
    auto panel = std::make_unique<BattlePageUnits>(page);
    panel->createBeforeBattleHUD();
    const uint64_t lookups = battle::ui::testing::powerLookups();
    for (auto _ : state) {
        panel->_fillCards(BattlePageUnits::UnitsFilterType::All);
        state.PauseTiming();
        game().frame();
        state.ResumeTiming();
    }
    UIElement* scroller = page->getRoot()->getChildByPath("__content.Units.Scroller");
    state.counters["elements_per_fill"] =
        double(countElements(scroller->getProp<UIPScroller>()->getContainer()));
    // One sort per fill.
    state.counters["power_lookups_per_sort"] =
        double(battle::ui::testing::powerLookups() - lookups) / double(state.iterations());
    state.counters["units"] = double(state.range(0));
    panel.reset();
    closePage();
}
BENCHMARK(BM_FillCards)->Arg(30)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

// Back and forth over the strip, one card pitch a step.
void BM_ScrollStrip(benchmark::State& state) {
    battle::ui::KRUBattlePage* page = openPage(int(state.range(0)));
    if (!page) {
        state.SkipWithError("the page did not come in");
        return;
    }
    auto panel = std::make_unique<BattlePageUnits>(page);
    panel->createBeforeBattleHUD();
    UIPScroller* strip = page->getRoot()->getChildByPath("__content.Units.Scroller")->getProp<UIPScroller>();
    const float range = strip->getContainer()->getSize().x - strip->getOwner()->getSize().x;
    float step = BattlePageUnits::kCardPitch;
    for (auto _ : state) {
        if (strip->getOffset().x + step > range || strip->getOffset().x + step < 0.0f)
            step = -step;
        strip->scrollTo(strip->getOffset() + glm::vec2(step, 0.0f));
    }
    state.counters["elements_in_strip"] = double(countElements(strip->getContainer()));
    panel.reset();
    closePage();
}
BENCHMARK(BM_ScrollStrip)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

// The sort's share alone: the same keys, placed first then by power, through
// the standard library.
void BM_StableSortPeer(benchmark::State& state) {
    struct Key {
        const gameAPI::EquippedUnitWithState* unit;
        bool placed;
        uint32_t power;
    };
    const gameAPI::Squad squad = bench_support::rosterSquad(1, 0, int(state.range(0)));
    std::vector<Key> keys;
    for (const gameAPI::EquippedUnitWithState& unit : squad.equippedUnits())
        keys.push_back({&unit, unit.getUnit().getUID() <= 7, unit.getUnit().getPower()});
    for (auto _ : state) {
        std::vector<Key> sorted = keys;
        std::stable_sort(sorted.begin(), sorted.end(), [](const Key& a, const Key& b) {
            return a.placed != b.placed ? a.placed : a.power > b.power;
        });
        benchmark::DoNotOptimize(sorted.data());
    }
}
BENCHMARK(BM_StableSortPeer)->Arg(30)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace army_panel_bench
