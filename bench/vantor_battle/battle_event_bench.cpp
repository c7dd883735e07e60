// Battle events written into one buffer and read back, as the replay writer
// and reader do, over a mix of every type with a byte form (each type as
// often as the next); against its upper-bound peer, a memcpy of the same
// serialised bytes. Events are written from a set of 1024 records, as a
// writer takes each event while it is fresh, not from a million records of
// 412 bytes that no cache holds.
//
// Measured on the shared development machine (load average about 14 on 8
// cores) in the RelWithDebInfo build, medians of 5, one core each: 56 to
// 86 M events/s written and 35 to 39 M read (each read starts from a zeroed
// record), against 360 to 460 M events/s for the memcpy of the same 45 MB:
// writing takes 5 to 8 times the copy, reading 10 to 12 times. The sanitized
// Debug build writes and reads about 3 to 5 M events/s.
#include "TolmarEngine/native/tools/MemoryBuffer.h"
#include "sources/Features/Battle/Api/BattleEvent.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace battle_event_bench {
namespace {

constexpr int kRecords = 1024;

std::vector<battle::BattleEvent> mixedEvents(int count) {
    std::vector<battle::BattleEvent> events;
    events.reserve(size_t(count));
    int type = 0;
    for (int i = 0; i < count; ++i) {
        battle::BattleEvent event(type, i, i + 1, float(i) * 0.01f);
        if (type == battle::BattleEvent::UnitModifiers) {
            for (int group = 0; group < i % 5; ++group)
                event.addModifierGroup({group, 61, 1});
        } else {
            event.set<int32_t>(16, i);
        }
        events.push_back(event);
        // Type 41 has no byte form.
        type = (type + 1) % battle::BattleEvent::Num;
        type += type == battle::BattleEvent::VyxBarricade;
    }
    return events;
}

void writeAll(const std::vector<battle::BattleEvent>& records, int64_t count, MemoryBuffer& out) {
    for (int64_t i = 0; i < count; ++i)
        battle::write(records[size_t(i % kRecords)], out);
}

MemoryBuffer serialised(int64_t count) {
    MemoryBuffer out(1024, MemoryBuffer::fAutoGrow);
    writeAll(mixedEvents(kRecords), count, out);
    return out;
}

void report(benchmark::State& state, unsigned bytes) {
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
}

void Write(benchmark::State& state) {
    const auto records = mixedEvents(kRecords);
    MemoryBuffer out = serialised(state.range(0));
    const unsigned bytes = out.getPosition();
    for (auto _ : state) {
        out.setPosition(0);
        writeAll(records, state.range(0), out);
        benchmark::DoNotOptimize(out.getData());
    }
    report(state, bytes);
}

void Read(benchmark::State& state) {
    const MemoryBuffer bytes = serialised(state.range(0));
    const unsigned size = bytes.getPosition();
    for (auto _ : state) {
        MemoryBuffer in(bytes.getData(), size, MemoryBuffer::fReadOnly);
        battle::BattleEvent event;
        while (battle::read(event, in))
            benchmark::DoNotOptimize(event);
    }
    report(state, size);
}

// The same bytes copied whole: what no serialiser can beat.
void MemcpyPeer(benchmark::State& state) {
    const MemoryBuffer bytes = serialised(state.range(0));
    const unsigned size = bytes.getPosition();
    std::vector<uint8_t> copy(size);
    for (auto _ : state) {
        std::memcpy(copy.data(), bytes.getData(), size);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    report(state, size);
}

} // namespace

BENCHMARK(Write)->Arg(1024)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(Read)->Arg(1024)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(MemcpyPeer)->Arg(1024)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

} // namespace battle_event_bench
