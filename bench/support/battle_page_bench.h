// What the battle pages' benchmarks share: the page with its start at hand,
// rows registered in order, and over their world `Game` (entered(), and one
// frame a call of frame()) settling frames, the empty peer page the page's
// frames are measured against and a run of timed frames. Main thread only.
#pragma once

#include "TolmarEngine/native/ui/PagePrerequisites.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "bench/support/allocation_count.h"
#include "bench/support/bench_timing.h"
#include "bench/support/sole_world.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace bench_support {

// Registers one row of `run` a (name, argument), in order, each a single
// iteration in milliseconds; a peer goes first so that the row after it can
// measure against it.
inline bool registerRows(void (*run)(benchmark::State&, bool),
                         std::initializer_list<std::pair<const char*, bool>> rows) {
    for (const auto& [name, argument] : rows)
        benchmark::RegisterBenchmark(name, run, argument)->Iterations(1)->Unit(benchmark::kMillisecond);
    return true;
}

// A battle page with its start at hand.
template <class BattlePage> class StartableBattlePage : public BattlePage {
public:
    void start() { this->_startBattle(); }
};

// The peer page: nothing on it.
class EmptyBenchPage : public Page {};

template <class Game> struct BattlePageBench {
    // The name the bench registers its peer page under.
    const char* emptyPage;

    static Game& game() { return soleWorld<Game>(); }

    static void settle(int frames) {
        for (int i = 0; i < frames; ++i)
            game().frame();
    }

    bool openEmptyPage() const {
        page_manager::gotoPage(emptyPage, Page::Params());
        settle(5);
        return page_manager::getCurrentPage() != nullptr;
    }

    // `count` frames a round on the page `open` brings in, each timed into
    // `frames` with the heap allocations it makes summed into `allocations`;
    // `beforeRound` runs before each round's frames and `afterFrame` after
    // each frame's timing, with its allocations. False, with the run skipped
    // for its reason, when the owner did not enter or the page did not come in.
    bool timeFrames(benchmark::State& state, const std::function<bool()>& open, int count,
                    std::vector<double>& frames, uint64_t& allocations,
                    const std::function<void()>& beforeRound = {},
                    const std::function<void(uint64_t)>& afterFrame = {}) const {
        if (!game().entered()) {
            state.SkipWithError("the owner did not enter");
            return false;
        }
        if (!open()) {
            state.SkipWithError("the page did not come in");
            return false;
        }
        for (auto _ : state) {
            if (beforeRound)
                beforeRound();
            for (int i = 0; i < count; ++i) {
                const uint64_t before = heapAllocations();
                const auto start = std::chrono::steady_clock::now();
                game().frame();
                frames.push_back(secondsSince(start));
                const uint64_t made = heapAllocations() - before;
                allocations += made;
                if (afterFrame)
                    afterFrame(made);
            }
        }
        return true;
    }
};

} // namespace bench_support
