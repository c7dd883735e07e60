// A summon answer of medals put into the owner's inventory as the medal
// summon logic does it: each medal onto the free grade-0 stack of its type
// and tier (gameAPI::Inventory::addMedals, which scans the medals), in an
// inventory of 3000 records (the 264 free stacks of 24 types x 11 tiers, the
// rest worn). Peer in the same run: the same counts added through a hash of
// (type, tier) to the stack.
#include "sources/CommonApi/Inventory/Inventory.h"

#include <benchmark/benchmark.h>

#include <random>
#include <unordered_map>
#include <vector>

namespace medal_answer_bench {
namespace {

using gameAPI::Medal;
constexpr int kRecords = 3000;
constexpr int kTypes = 24;
constexpr int kTiers = 11;

Medal::Info infoOf(int index) {
    return Medal::Info(Medal::Type(index % kTypes), Medal::Tier(index / kTypes % kTiers), 0, 0);
}

// The free stacks first in uid order, as an owner's oldest medals are.
gameAPI::Inventory inventoryOf3000() {
    gameAPI::Inventory inventory;
    for (int i = 0; i < kRecords; ++i) {
        auto medal = std::make_shared<Medal>();
        const bool worn = i >= kTypes * kTiers;
        medal->init(infoOf(i), worn ? 1000 + i : 0, static_cast<uint32_t>(100 + i));
        inventory.addMedal(std::move(medal));
    }
    return inventory;
}

std::vector<Medal::Info> answerOf(int count) {
    std::mt19937 random(7);
    std::vector<Medal::Info> answer;
    for (int i = 0; i < count; ++i)
        answer.push_back(infoOf(static_cast<int>(random() % (kTypes * kTiers))));
    return answer;
}

void BM_ApplyMedalAnswer(benchmark::State& state) {
    gameAPI::Inventory inventory = inventoryOf3000();
    const std::vector<Medal::Info> answer = answerOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (const Medal::Info& info : answer)
            benchmark::DoNotOptimize(inventory.addMedals(info, 1));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * answer.size()));
}
BENCHMARK(BM_ApplyMedalAnswer)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Peer: the stacks found through a hash of (type, tier).
void BM_ApplyMedalAnswerHashed(benchmark::State& state) {
    gameAPI::Inventory inventory = inventoryOf3000();
    std::unordered_map<int, std::shared_ptr<Medal>> stacks;
    for (const auto& medal : inventory.getMedals())
        if (medal->isStackable())
            stacks.emplace(static_cast<int>(medal->getType()) * 1000 + static_cast<int>(medal->getTier()),
                           medal);
    const std::vector<Medal::Info> answer = answerOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (const Medal::Info& info : answer) {
            const auto stack = stacks.find(static_cast<int>(info.type) * 1000 + static_cast<int>(info.tier));
            stack->second->setCount(stack->second->getCount() + 1);
            benchmark::DoNotOptimize(stack->second);
        }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * answer.size()));
}
BENCHMARK(BM_ApplyMedalAnswerHashed)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace medal_answer_bench
