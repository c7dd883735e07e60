// Covering a price: hasEnough of a 5-item cost over a stock of all 227
// kinds, against its peer, a 227-slot array indexed by kind that gives the
// same answers (a kind listed twice needs the sum there too).
//
// Measured on the shared development machine: optimised
// without sanitizers the list takes about 180-310 ns a check against the
// peer's 58-65 ns (3 to 5 times); in the sanitized Debug build 3.3 us against
// 0.24 us (about 13 times). The difference is the copy and merge of the cost
// and the linear search of the stock; a page of buy buttons still costs
// microseconds, so the list keeps its order and arithmetic.
#include "sources/CommonApi/Resources/Resources.h"

#include <benchmark/benchmark.h>

#include <array>

namespace resources_bench {
namespace {

using gameAPI::ResourceInfo;
using gameAPI::Resources;
using gameAPI::resource::Type;

constexpr int kKinds = static_cast<int>(Type::Num);

Resources fullStock() {
    Resources stock;
    for (int i = 0; i < kKinds; ++i)
        stock.addResource({static_cast<Type>(i), static_cast<uint64_t>(1000 + i)});
    return stock;
}

// Kinds spread over the list, one listed twice; every second cost is too dear.
Resources costOf(int round) {
    const uint64_t extra = round % 2 == 0 ? 0 : 5000;
    return Resources{{Type::Gold, 500},
                     {static_cast<Type>(200), 300 + extra},
                     {Type::Oil, 100},
                     {static_cast<Type>(120), 50},
                     {Type::Gold, 400}};
}

bool arrayCovers(const std::array<uint64_t, kKinds>& stock, const Resources& cost) {
    std::array<uint64_t, kKinds> needed{};
    for (const ResourceInfo& item : cost.entries())
        needed[static_cast<size_t>(item.type)] += item.amount;
    for (const ResourceInfo& item : cost.entries())
        if (stock[static_cast<size_t>(item.type)] < needed[static_cast<size_t>(item.type)])
            return false;
    return true;
}

void BM_HasEnough(benchmark::State& state) {
    const Resources stock = fullStock();
    const Resources costs[] = {costOf(0), costOf(1)};
    int round = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(stock.hasEnough(costs[round & 1], false));
        ++round;
    }
}
BENCHMARK(BM_HasEnough);

void BM_HasEnoughArrayPeer(benchmark::State& state) {
    const Resources listed = fullStock();
    std::array<uint64_t, kKinds> stock{};
    for (const ResourceInfo& item : listed.entries())
        stock[static_cast<size_t>(item.type)] = item.amount;
    const Resources costs[] = {costOf(0), costOf(1)};
    // Both give the same answers before anything is timed.
    for (const Resources& cost : costs)
        if (arrayCovers(stock, cost) != listed.hasEnough(cost, false))
            state.SkipWithError("the peer disagrees");
    int round = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(arrayCovers(stock, costs[round & 1]));
        ++round;
    }
}
BENCHMARK(BM_HasEnoughArrayPeer);

} // namespace

} // namespace resources_bench
