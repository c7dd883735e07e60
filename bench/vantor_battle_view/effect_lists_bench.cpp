// One update of an effect run list of N started effects, of which a share
// ends in that update: the list's own single-pass walk, beside the
// erase-in-place walk whose behaviour it keeps and a std::erase_if
// compaction of the same vector.
#include "sources/Features/Battle/View/Effects/Internal/run_list.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace effect_lists_bench {
namespace {

struct FakeEffect {
    bool ends = false;
    int updates = 0;
    bool update() {
        ++updates;
        return !ends;
    }
};

using List = std::vector<std::shared_ptr<FakeEffect>>;

// N effects, every `period`-th of which ends.
List makeList(int count, int period) {
    List list;
    list.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        list.push_back(std::make_shared<FakeEffect>());
        list.back()->ends = i % period == period - 1;
    }
    return list;
}

// Erases each ending entry at once: the later ones move down one place each time.
void eraseInPlace(List& list) {
    for (size_t i = 0; i < list.size();) {
        std::shared_ptr<FakeEffect> held = list[i];
        if (held->update())
            ++i;
        else
            list.erase(list.begin() + std::ptrdiff_t(i));
    }
}

void runListWalk(List& list) {
    battle::view::run_list::update(
        list, [](const std::shared_ptr<FakeEffect>& effect) { return effect->update(); });
}

void eraseIfCompaction(List& list) {
    for (const std::shared_ptr<FakeEffect>& effect : list)
        effect->update();
    std::erase_if(list, [](const std::shared_ptr<FakeEffect>& effect) { return effect->ends; });
}

template <void (*Walk)(List&)> void updateOnce(benchmark::State& state) {
    const int count = int(state.range(0));
    const int period = int(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        List list = makeList(count, period);
        state.ResumeTiming();
        Walk(list);
        benchmark::DoNotOptimize(list.data());
        state.PauseTiming();
        list.clear();
        state.ResumeTiming();
    }
    state.counters["ended"] = double(count / period);
}

// Periods 20 and 2: 5 % and 50 % of the effects end in the update.
void sizes(benchmark::internal::Benchmark* bench) {
    for (int count : {500, 2000, 8000})
        for (int period : {20, 2})
            bench->Args({count, period});
}

BENCHMARK(updateOnce<runListWalk>)->Name("RunList")->Apply(sizes);
BENCHMARK(updateOnce<eraseInPlace>)->Name("EraseInPlace")->Apply(sizes);
BENCHMARK(updateOnce<eraseIfCompaction>)->Name("EraseIfPeer")->Apply(sizes);

} // namespace

} // namespace effect_lists_bench
