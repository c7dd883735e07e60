// The economy widgets of the UI library. Rows:
//   BM_RewardGridWithCosts      a 40-card reward grid (8 per row), a 6-cell
//                               "have" panel and 3 checked cost lines built
//                               and destroyed; ms and texts rendered per build;
//   BM_BareCardsWithCosts       the peer: the same 40 resource cards made one
//                               by one and placed by hand, with the same panel
//                               and cost lines, with grid_vs_bare_cards =
//                               grid / bare;
//   BM_WatcherFanOut/N          event 167 for one kind reaching N watchers
//                               through the library's watcher list;
//   BM_IndexedFanOut/N          the peer: a watcher list indexed by element
//                               making the same calls in the same order, with
//                               list_vs_indexed = library / peer;
//   BM_WatchedTeardown/N and BM_IndexedTeardown/N
//                               destroying N watched cells, each taking its
//                               entries with it, the same way against both.
// Run from the source tree, whose data folder has the placeholder atlases,
// the strings and the font list.
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "bench/support/bench_timing.h"
#include "bench/support/ui_library_world.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/props/UIPDestroyCallback.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace economy_widgets_bench {
namespace {

namespace res = ui_lib::resources;
using gameAPI::resource::Type;

constexpr unsigned short kResourceChangedEvent = 167;
constexpr int kCards = 40;
constexpr int kPerRow = 8;
const std::vector<Type> kHave = {Type::Gold, Type::Money, Type::Steel, Type::Oil, Type::UnitExp, Type::Radio};

double gGridSeconds = 0.0;
std::map<int64_t, double> gListFanOut;
std::map<int64_t, double> gListTeardown;

using bench_support::perIteration;
using bench_support::secondsSince;

// The first 40 kinds that make plain resource cards.
std::vector<Type> cardKinds() {
    using namespace gameAPI::resource;
    std::vector<Type> kinds;
    for (int value = 0; value < int(Type::Num) && int(kinds.size()) < kCards; ++value) {
        const Type type = Type(value);
        if (!isBadge(type) && !isAvatarFrame(type) && !isEquipmentSet(type) && !isFactionEquipmentSet(type) &&
            !isMedalSet(type))
            kinds.push_back(type);
    }
    return kinds;
}

const std::vector<gameAPI::Resources>& costs() {
    static const std::vector<gameAPI::Resources> lines = {
        {{Type::Gold, 120}, {Type::Steel, 3000}},
        {{Type::Oil, 450}, {Type::Money, 25000}},
        {{Type::UnitExp, 900}, {Type::Radio, 4}, {Type::Gold, 15}}};
    return lines;
}

int renderedTexts(const UIElement* elem) {
    const UIPText* text = elem->findProp<UIPText>();
    int count = text && text->getTextSprite() ? 1 : 0;
    for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext())
        count += renderedTexts(child);
    return count;
}

// The panel and cost lines both rows build after their cards.
void addHaveAndCosts(UIElement* root) {
    root->addChild(res::have(kHave, {0.0f, -400.0f}));
    for (size_t i = 0; i < costs().size(); ++i)
        root->addChild(res::costV2(costs()[i], true, {0.0f, 400.0f + 40.0f * float(i)}, false));
}

UIElement* gridBuild() {
    gameAPI::Reward reward;
    uint64_t amount = 10;
    for (Type type : cardKinds())
        reward.addItem(gameAPI::RewardItem(type, amount += 35), false);
    UIElement* root = ui_lib::empty::create("Economy", {100.0f, 100.0f}, {0.0f, 0.0f});
    root->addChild(ui_lib::reward::available(reward, true, true, 1.0f, {0.0f, 0.0f}, kPerRow,
                                             ui_lib::reward::LockedType::None, 0.0f, 0.0f, false,
                                             ui_lib::reward::CollectedType::Marker));
    addHaveAndCosts(root);
    return root;
}

UIElement* bareBuild() {
    UIElement* root = ui_lib::empty::create("Economy", {100.0f, 100.0f}, {0.0f, 0.0f});
    uint64_t amount = 10;
    int index = 0;
    for (Type type : cardKinds()) {
        const glm::vec2 pos(300.0f * float(index % kPerRow), 300.0f * float(index / kPerRow));
        root->addChild(res::createCard(type, amount += 35, pos, 1.0f));
        ++index;
    }
    addHaveAndCosts(root);
    return root;
}

void runBuilds(benchmark::State& state, UIElement* (*build)(), double* seconds) {
    ui_library_world::withUILibrary({"ui_library", "economy"}, [&] {
        res::testing::setSources([](Type) { return uint64_t(1000); }, [](Type) { return uint64_t(0); });
        double total = 0.0;
        int texts = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            UIElement* root = build();
            total += secondsSince(start);
            state.PauseTiming();
            texts = renderedTexts(root);
            root->destroy();
            UIElement::_deleteQueued();
            state.ResumeTiming();
        }
        res::testing::setSources({}, {});
        *seconds = perIteration(state, total);
        state.counters["ms_per_build"] = *seconds * 1000.0;
        state.counters["texts_rendered"] = double(texts);
    });
}

void BM_RewardGridWithCosts(benchmark::State& state) {
    runBuilds(state, gridBuild, &gGridSeconds);
}

void BM_BareCardsWithCosts(benchmark::State& state) {
    double seconds = 0.0;
    runBuilds(state, bareBuild, &seconds);
    if (seconds > 0.0 && gGridSeconds > 0.0)
        state.counters["grid_vs_bare_cards"] = gGridSeconds / seconds;
}

// The peer's watchers: entries in registration order, with the live entries
// of each element indexed, so the alive check and the removal need no scan.
class IndexedWatchers {
public:
    void watch(UIElement* elem, Type type, res::WatchCallback callback) {
        elem->getProp<UIPDestroyCallback>()->setCallback([this](UIElement* gone) { forget(gone); });
        mByElement[elem].push_back(mEntries.size());
        mEntries.push_back({elem, type, std::move(callback), true});
    }
    void changed(Type type, uint64_t amount, uint64_t capacity) {
        std::vector<std::pair<UIElement*, res::WatchCallback>> due;
        for (const Entry& e : mEntries)
            if (e.live && e.type == type)
                due.emplace_back(e.elem, e.callback);
        for (auto& [elem, callback] : due)
            if (mByElement.count(elem) && callback)
                callback(amount, capacity);
    }
    size_t size() const { return mEntries.size() - mDead; }

private:
    struct Entry {
        UIElement* elem;
        Type type;
        res::WatchCallback callback;
        bool live;
    };
    void forget(UIElement* gone) {
        const auto found = mByElement.find(gone);
        if (found == mByElement.end())
            return;
        for (size_t index : found->second) {
            mEntries[index].live = false;
            mEntries[index].callback = nullptr;
            ++mDead;
        }
        mByElement.erase(found);
        // Compacted once half the list is dead, so removal stays amortised O(1).
        if (mDead * 2 > mEntries.size())
            compact();
    }
    void compact() {
        std::erase_if(mEntries, [](const Entry& e) { return !e.live; });
        mDead = 0;
        mByElement.clear();
        for (size_t i = 0; i < mEntries.size(); ++i)
            mByElement[mEntries[i].elem].push_back(i);
    }

    std::vector<Entry> mEntries;
    std::unordered_map<UIElement*, std::vector<size_t>> mByElement;
    size_t mDead = 0;
};

IndexedWatchers* gIndexed = nullptr;

// N cells under one holder, each watched on gold; the call counts the
// amounts it was given.
UIElement* watchedCells(int64_t count, uint64_t* seen, bool indexed) {
    UIElement* holder = ui_lib::empty::create("Cells", {10.0f, 10.0f}, {0.0f, 0.0f});
    for (int64_t i = 0; i < count; ++i) {
        UIElement* cell = ui_lib::empty::create("Cell", {10.0f, 10.0f}, {0.0f, 0.0f});
        holder->addChild(cell);
        res::WatchCallback callback = [seen](uint64_t amount, uint64_t) { *seen += amount; };
        if (indexed)
            gIndexed->watch(cell, Type::Gold, std::move(callback));
        else
            res::watch(cell, Type::Gold, std::move(callback));
    }
    return holder;
}

// The peer hears event 167 through a handler of its own, beside the
// library's (whose list is empty then), so both rows pay the same dispatch.
void onResourceChangedIndexed(unsigned short, void* param) {
    const Type type = Type(event::payload<game_event::Id::ResourceChanged>(param));
    gIndexed->changed(type, res::playerAmount(type), res::storageCapacity(type));
}

// Seconds per event sent.
double runFanOut(benchmark::State& state, bool indexed) {
    double seconds = 0.0;
    ui_library_world::withUILibrary({}, [&] {
        IndexedWatchers watchers;
        gIndexed = &watchers;
        if (indexed)
            event::regHandler(kResourceChangedEvent, onResourceChangedIndexed);
        res::testing::setSources([](Type) { return uint64_t(1); }, [](Type) { return uint64_t(0); });
        uint64_t seen = 0;
        UIElement* holder = watchedCells(state.range(0), &seen, indexed);
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state)
            event::send<game_event::Id::ResourceChanged>(int(Type::Gold));
        seconds = perIteration(state, secondsSince(start));
        if (seen != uint64_t(state.range(0)) * uint64_t(state.iterations()))
            state.SkipWithError("not every watcher was called once per event");
        holder->destroy();
        UIElement::_deleteQueued();
        res::testing::setSources({}, {});
        if (indexed)
            event::unregHandler(kResourceChangedEvent, onResourceChangedIndexed);
        gIndexed = nullptr;
    });
    return seconds;
}

// Seconds per teardown of N watched cells.
double runTeardown(benchmark::State& state, bool indexed) {
    double seconds = 0.0;
    ui_library_world::withUILibrary({}, [&] {
        IndexedWatchers watchers;
        gIndexed = &watchers;
        uint64_t seen = 0;
        double total = 0.0;
        for (auto _ : state) {
            state.PauseTiming();
            UIElement* holder = watchedCells(state.range(0), &seen, indexed);
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            holder->destroy();
            UIElement::_deleteQueued();
            total += secondsSince(start);
        }
        seconds = perIteration(state, total);
        if (res::_watcherCount() != 0 || watchers.size() != 0)
            state.SkipWithError("watchers outlived their cells");
        gIndexed = nullptr;
    });
    return seconds;
}

void BM_WatcherFanOut(benchmark::State& state) {
    gListFanOut[state.range(0)] = runFanOut(state, false);
}

void BM_IndexedFanOut(benchmark::State& state) {
    const double seconds = runFanOut(state, true);
    if (seconds > 0.0 && gListFanOut.count(state.range(0)))
        state.counters["list_vs_indexed"] = gListFanOut[state.range(0)] / seconds;
}

void BM_WatchedTeardown(benchmark::State& state) {
    gListTeardown[state.range(0)] = runTeardown(state, false);
}

void BM_IndexedTeardown(benchmark::State& state) {
    const double seconds = runTeardown(state, true);
    if (seconds > 0.0 && gListTeardown.count(state.range(0)))
        state.counters["list_vs_indexed"] = gListTeardown[state.range(0)] / seconds;
}

BENCHMARK(BM_RewardGridWithCosts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCardsWithCosts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WatcherFanOut)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IndexedFanOut)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WatchedTeardown)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IndexedTeardown)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace economy_widgets_bench
