// The periodic event page's field rebuild (run on opening, after each move
// and after each reward popup) at 40 and 80 cells, on the started engine and
// game context with the page open; peer in the same run: building and
// destroying the same number of bare elements under the same root. The
// ratio of the two is the cost of a cell's contents and layout.
#include "TolmarEngine/native/ui/page_manager.h"
#include "bench/support/smoke_size.h"
#include "bench/support/sole_world.h"
#include "bench/support/war_base_world.h"
#include "sources/Features/PeriodicEvent/Api/PeriodicEvent.h"
#include "sources/Features/PeriodicEvent/UI/Pages/PeriodicEventPage.h"
#include "sources/Features/WarBase/Api/WarBase.h"
#include "sources/Tools/UI/library/ui_library.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace field_rebuild_bench {
namespace {

using periodic_event::api::CellInfo;
using periodic_event::api::CellObjectType;
using periodic_event::api::LevelInfo;
using periodic_event::api::PeriodicEvent;
using periodic_event::ui::PeriodicEventPage;

constexpr int64_t kNow = 1767744000;
constexpr const char* kAtlases[] = {"ui_library",  "economy", "warbase_hud", "periodic_event",
                                    "campaign_ui", "summon",  "vip_ui"};

// A start column, then columns of three cells alternating kinds, the boss last.
LevelInfo levelOf(int cells) {
    LevelInfo level;
    const CellObjectType kinds[] = {CellObjectType::Reinforcement, CellObjectType::Hospital,
                                    CellObjectType::Enemy, CellObjectType::MiniBoss};
    CellInfo start;
    start.x = 1;
    start.y = 1;
    start.isCompleted = true;
    level.cells.push_back(start);
    for (int i = 1; i < cells - 1; ++i) {
        CellInfo cell;
        cell.x = 2 + (i - 1) / 3;
        cell.y = 1 + (i - 1) % 3;
        cell.objectType = kinds[i % 4];
        level.cells.push_back(cell);
    }
    CellInfo boss;
    boss.x = level.cells.back().x + 1;
    boss.y = 1;
    boss.objectType = CellObjectType::Boss;
    level.cells.push_back(boss);
    return level;
}

struct Registered {
    Registered() {
        war_base::api::WarBase::registerFeature();
        PeriodicEventPage::registerPage();
    }
};

struct Game : Registered, bench_support::WarBaseWorld {
    Game() {
        startWorld();
        startUi({std::begin(kAtlases), std::end(kAtlases)});
        enter(bench_support::typicalBaseEnvelope(kNow));
        PeriodicEvent::testing::create();
    }
    ~Game() {
        page_manager::shutdown();
        PeriodicEvent::testing::remove();
        gameAPI::context::stop();
        stopUi();
    }
};

Game& game() {
    return bench_support::soleWorld<Game>();
}

PeriodicEventPage* openPage(benchmark::State& state, int cells) {
    if (!game().entered()) {
        state.SkipWithError("the owner did not enter");
        return nullptr;
    }
    PeriodicEvent::testing::setMission({levelOf(cells)}, 0, 0, kNow + 3600);
    page_manager::gotoPage(PeriodicEventPage::getPageName(), Page::Params());
    for (int i = 0; i < bench_support::bySmoke(30, 3); ++i)
        game().frame();
    auto* page = dynamic_cast<PeriodicEventPage*>(page_manager::getCurrentPage());
    if (!page)
        state.SkipWithError("the page did not open");
    return page;
}

void BM_FieldRebuild(benchmark::State& state) {
    PeriodicEventPage* page = openPage(state, int(state.range(0)));
    if (!page)
        return;
    for (auto _ : state) {
        page->_recreateFieldElem(false);
        // Destroyed elements go at the frame's end, as on the page.
        UIElement::_deleteQueued();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FieldRebuild)->Arg(40)->Arg(80)->Unit(benchmark::kMicrosecond);

// Peer: as many bare elements built under the page's root and destroyed.
void BM_BareElements(benchmark::State& state) {
    PeriodicEventPage* page = openPage(state, int(state.range(0)));
    if (!page)
        return;
    for (auto _ : state) {
        UIElement* holder = ui_lib::empty::create("Holder", glm::vec2(10.0f), glm::vec2(0.0f));
        page->getRoot()->addChild(holder);
        for (int64_t i = 0; i < state.range(0); ++i)
            holder->addChild(ui_lib::empty::create(("cell_" + std::to_string(i)).c_str(),
                                                   glm::vec2(128.0f, 72.0f), glm::vec2(float(i), 0.0f)));
        holder->destroy();
        UIElement::_deleteQueued();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareElements)->Arg(40)->Arg(80)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace field_rebuild_bench
