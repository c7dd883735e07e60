// Event delivery cost: one send to 100 listener objects, to 100 smart-listener
// callbacks and to 100 plain handlers, against a bare vector of function
// pointers (the floor: no lock, no shared entries).
#include "TolmarEngine/native/core/event.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace event_bench {
namespace {

constexpr unsigned short kId = 300;
constexpr int kListeners = 100;
long gSink = 0;

struct Counter : event::Listener {
    void onEvent(unsigned short, void* param) override { gSink += reinterpret_cast<long>(param); }
};

template <int N> void handler(unsigned short, void* param) {
    gSink += reinterpret_cast<long>(param) + N;
}

template <int... N> std::vector<event::Handler> handlers(std::integer_sequence<int, N...>) {
    return {handler<N>...};
}

void BM_SendToListeners(benchmark::State& state) {
    event::init();
    std::vector<Counter> listeners(kListeners);
    for (auto& listener : listeners)
        event::regListener(kId, &listener);
    for (auto _ : state)
        event::sendEvent(kId, reinterpret_cast<void*>(1));
    for (auto& listener : listeners)
        event::unregListener(kId, &listener);
    event::shutdown();
    state.SetItemsProcessed(state.iterations() * kListeners);
}
BENCHMARK(BM_SendToListeners);

void BM_SendToSmartListeners(benchmark::State& state) {
    event::init();
    std::vector<std::unique_ptr<event::SmartListener>> listeners;
    for (int i = 0; i < kListeners; ++i) {
        listeners.push_back(std::make_unique<event::SmartListener>());
        listeners.back()->regEvent(kId, [](void* param) { gSink += reinterpret_cast<long>(param); });
    }
    for (auto _ : state)
        event::sendEvent(kId, reinterpret_cast<void*>(1));
    listeners.clear();
    event::shutdown();
    state.SetItemsProcessed(state.iterations() * kListeners);
}
BENCHMARK(BM_SendToSmartListeners);

void BM_SendToHandlers(benchmark::State& state) {
    event::init();
    const auto all = handlers(std::make_integer_sequence<int, kListeners>());
    for (event::Handler h : all)
        event::regHandler(kId, h);
    for (auto _ : state)
        event::sendEvent(kId, reinterpret_cast<void*>(1));
    event::shutdown();
    state.SetItemsProcessed(state.iterations() * kListeners);
}
BENCHMARK(BM_SendToHandlers);

void BM_PlainObserverList(benchmark::State& state) {
    const auto all = handlers(std::make_integer_sequence<int, kListeners>());
    for (auto _ : state)
        for (event::Handler h : all)
            h(kId, reinterpret_cast<void*>(1));
    state.SetItemsProcessed(state.iterations() * kListeners);
}
BENCHMARK(BM_PlainObserverList);

} // namespace

} // namespace event_bench
