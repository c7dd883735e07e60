// Frame-queue cost per frame: VaryManager::update over 1,000 objects spread
// across the game's busiest queues, against a plain loop over the same
// objects (the floor), and a full battle queue that loses and regains 10 %
// of its objects every frame (removal keeps order, so it shifts the array).
#include "TolmarEngine/native/core/Vary.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace vary_bench {
namespace {

struct Mover : Vary {
    float position = 0.0f;
    bool update(float step) override {
        position += step;
        return true;
    }
};

constexpr float kFrame = 1.0f / 60.0f;
// Queue id and capacity of the game's effects, UI, timers and battle queues.
constexpr struct {
    int id;
    int capacity;
} kQueues[] = {{11, 1024}, {12, 512}, {13, 1024}, {18, 4096}};

void BM_VaryManagerUpdate(benchmark::State& state) {
    const int numObjects = static_cast<int>(state.range(0));
    VaryManager manager;
    for (auto q : kQueues)
        manager.createQueue(q.id, {q.capacity, 0.01f, 0.05f, "BENCH"});
    std::vector<Mover> objects(numObjects);
    for (int i = 0; i < numObjects; ++i)
        manager.add(&objects[i], kQueues[i % 4].id);
    for (auto _ : state)
        manager.update(kFrame);
    state.SetItemsProcessed(state.iterations() * numObjects);
}
BENCHMARK(BM_VaryManagerUpdate)->Arg(1000);

// The floor: the same virtual calls without queues, lock or step rule.
void BM_PlainUpdateLoop(benchmark::State& state) {
    const int numObjects = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Vary>> objects;
    for (int i = 0; i < numObjects; ++i)
        objects.push_back(std::make_unique<Mover>());
    for (auto _ : state)
        for (auto& object : objects)
            benchmark::DoNotOptimize(object->update(kFrame));
    state.SetItemsProcessed(state.iterations() * numObjects);
}
BENCHMARK(BM_PlainUpdateLoop)->Arg(1000);

void BM_BattleQueueChurn(benchmark::State& state) {
    constexpr int kBattleQueue = 18;
    constexpr int kObjects = 4096;
    VaryManager manager;
    manager.createQueue(kBattleQueue, {kObjects, 0.01f, 0.05f, "VARY_BATTLE_QUEUE"});
    std::vector<Mover> objects(kObjects);
    for (auto& object : objects)
        manager.add(&object, kBattleQueue);
    int next = 0;
    for (auto _ : state) {
        for (int i = 0; i < kObjects / 10; ++i) {
            Mover& object = objects[(next + i * 10) % kObjects];
            manager.remove(&object);
            manager.add(&object, kBattleQueue);
        }
        ++next;
        manager.update(kFrame);
    }
}
BENCHMARK(BM_BattleQueueChurn);

} // namespace

} // namespace vary_bench
