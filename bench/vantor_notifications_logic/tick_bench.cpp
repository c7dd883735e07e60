// One pass of the notifications logic's "Check" timer over 150 watched
// pairs with 3 subscribers each, the checker answering at no cost, with
// event 256 at its end; argument 0 passes with no state changing, 1 with
// every pair turning over (450 callbacks). Peer in the same run: the same
// pass over an unordered_map keyed by (possibility, id). Also 1000
// subscribe and unsubscribe cycles against the map's insert and erase.
// "calls" counts the callbacks of the last pass.
//
// Measured on the shared development machine in the sanitized Debug build
// (median of 3):
// - a pass without changes: 18.7 us against the map's 16.1 us, 1.2 times;
// - a pass turning every pair over: 106 us against 49.6 us, 2.1 times (each
//   callback runs from a copy, so a subscriber may subscribe meanwhile);
// - 1000 subscribe and unsubscribe cycles: 34 ms against 1.33 ms, 26 times:
//   an unsubscription walks every pair's subscribers in order.
// A pass stays far below a frame.
#include "bench/support/game_context_world.h"
#include "bench/support/sole_world.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/NotificationsLogic/Api/NotificationsLogic.h"
#include "sources/Features/NotificationsLogic/Api/possibility_checker.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace tick_bench {
namespace {

using notifications_logic::api::NotificationsLogic;
namespace checker = notifications_logic::api::possibility_checker;

constexpr uint32_t kPairs = 150;
constexpr int kSubscribers = 3;
constexpr int kCycles = 1000;

// What every pair answers in the current pass.
bool gActive = false;
uint64_t gCalls = 0;

void onChange(unsigned int, bool) {
    ++gCalls;
}

// The pairs' possibility and id: 50 possibilities with three ids each.
uint32_t possibilityOf(uint32_t pair) {
    return pair % 50;
}
uint32_t idOf(uint32_t pair) {
    return pair / 50;
}

struct Game : bench_support::GameContextWorld {
    Game() {
        gameAPI::context::start();
        checker::setAnswer([](uint32_t, int) { return gActive; });
    }
    ~Game() {
        checker::setAnswer({});
        gameAPI::context::stop();
    }
};

Game& game() {
    return bench_support::soleWorld<Game>();
}

// The same bookkeeping keyed by (possibility, id).
class MapPeer {
public:
    unsigned int subscribe(uint32_t possibility, uint32_t id, NotificationsLogic::Callback callback) {
        Entry& entry = mEntries[key(possibility, id)];
        entry.possibility = possibility;
        entry.id = id;
        entry.subscribers.push_back({++mLastId, std::move(callback)});
        entry.subscribers.back().callback(mLastId, entry.state);
        return mLastId;
    }
    void unsubscribe(uint32_t possibility, uint32_t id, unsigned int subscriptionId) {
        const auto found = mEntries.find(key(possibility, id));
        if (found == mEntries.end())
            return;
        std::erase_if(found->second.subscribers, [&](const Subscriber& s) { return s.id == subscriptionId; });
        if (found->second.subscribers.empty())
            mEntries.erase(found);
    }
    void pass() {
        for (auto& [unused, entry] : mEntries) {
            const bool result = checker::check(entry.possibility, static_cast<int>(entry.id));
            if (result == entry.state)
                continue;
            entry.state = result;
            for (const Subscriber& subscriber : entry.subscribers)
                subscriber.callback(subscriber.id, result);
        }
        event::send<game_event::Id::NotificationsChecked>();
    }

private:
    struct Subscriber {
        unsigned int id;
        NotificationsLogic::Callback callback;
    };
    struct Entry {
        uint32_t possibility = 0;
        uint32_t id = 0;
        bool state = false;
        std::vector<Subscriber> subscribers;
    };
    static uint64_t key(uint32_t possibility, uint32_t id) { return (uint64_t{possibility} << 32) | id; }

    std::unordered_map<uint64_t, Entry> mEntries;
    unsigned int mLastId = 0;
};

void BM_NotificationsPass(benchmark::State& state) {
    game();
    NotificationsLogic logic;
    gActive = false;
    for (uint32_t pair = 0; pair < kPairs; ++pair)
        for (int s = 0; s < kSubscribers; ++s)
            logic.subscribe(possibilityOf(pair), &onChange, idOf(pair));
    for (auto _ : state) {
        if (state.range(0))
            gActive = !gActive;
        gCalls = 0;
        logic._check();
    }
    state.counters["calls"] = static_cast<double>(gCalls);
}

void BM_UnorderedMapPassPeer(benchmark::State& state) {
    game();
    MapPeer peer;
    gActive = false;
    for (uint32_t pair = 0; pair < kPairs; ++pair)
        for (int s = 0; s < kSubscribers; ++s)
            peer.subscribe(possibilityOf(pair), idOf(pair), &onChange);
    for (auto _ : state) {
        if (state.range(0))
            gActive = !gActive;
        gCalls = 0;
        peer.pass();
    }
    state.counters["calls"] = static_cast<double>(gCalls);
}

void BM_SubscribeCycles(benchmark::State& state) {
    game();
    gActive = false;
    NotificationsLogic logic;
    for (uint32_t pair = 0; pair < kPairs; ++pair)
        logic.subscribe(possibilityOf(pair), &onChange, idOf(pair));
    for (auto _ : state)
        for (int i = 0; i < kCycles; ++i)
            logic.unsubscribe(logic.subscribe(possibilityOf(i % kPairs), &onChange, idOf(i % kPairs)));
    state.SetItemsProcessed(state.iterations() * kCycles);
}

void BM_UnorderedMapCyclesPeer(benchmark::State& state) {
    game();
    gActive = false;
    MapPeer peer;
    for (uint32_t pair = 0; pair < kPairs; ++pair)
        peer.subscribe(possibilityOf(pair), idOf(pair), &onChange);
    for (auto _ : state)
        for (int i = 0; i < kCycles; ++i) {
            const uint32_t pair = static_cast<uint32_t>(i) % kPairs;
            peer.unsubscribe(possibilityOf(pair), idOf(pair),
                             peer.subscribe(possibilityOf(pair), idOf(pair), &onChange));
        }
    state.SetItemsProcessed(state.iterations() * kCycles);
}

BENCHMARK(BM_NotificationsPass)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnorderedMapPassPeer)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SubscribeCycles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnorderedMapCyclesPeer)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tick_bench
