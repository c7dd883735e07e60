// Replays at their three costs, each beside a peer in the same run:
// - the writer's finish (MD5 of the events and the header) and compression
//   of 1, 10 and 50 MB logs, against zlib's compress2 at the default level
//   plus the same MD5 of the same bytes;
// - the reader's inflation, checks and parse of a body of 300,000 events and
//   of 1,048,576 events on its worker task, and the checks and parse alone,
//   against zlib's uncompress plus the MD5 alone;
// - the executor playing 1,048,576 events at queue speeds 1, 2 and 4 in
//   frames of 1/60 s, against a walk of the same events by the same clock
//   windows with one cursor.
// Events come from the tests' seeded stream of every type.
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "TolmarEngine/native/tools/tools.h"
#include "bench/support/smoke_size.h"
#include "bench/support/sole_world.h"
#include "sources/Features/Battle/Api/Log/BattleLog.h"
#include "sources/Features/Battle/Api/Replay/LogReplayReader.h"
#include "sources/Features/Battle/Api/Replay/LogReplayWriter.h"
#include "sources/Features/Battle/Api/Replay/ReplayExecutor.h"
#include "sources/Features/Battle/Api/Replay/replay_log_format.h"
#include "tests/support/battle/event_stream.h"
#include "tests/support/battle/line_battlefield.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace replay_bench {
namespace {

using battle::BattleEvent;
using battle::api::LogReplayReader;
using battle::api::LogReplayWriter;
using battle::api::ReplayExecutor;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kBattleQueue = 18;

// The engine pieces a read task needs: queue 0 for the task pump and events
// for the hand-back; configs for the executor's battle length.
struct Engine {
    Engine() {
        vary::init();
        vary::createQueue(0, {32, 0.01f, 0.05f, "ENGINE_VARY_APP_QUEUE"});
        event::init();
        plist::init();
        config::init();
        task::init();
    }
    ~Engine() {
        task::shutdown();
        config::shutdown();
        plist::shutdown();
        event::shutdown();
        vary::shutdown();
    }
};

Engine& engine() {
    return bench_support::soleWorld<Engine>();
}

// A finished writer's log of at least `megabytes` (64 KiB in the smoke run),
// made once per size.
const LogReplayWriter& writtenLog(int megabytes) {
    // The writers go before the log they leave.
    static battle::BattleLog battleLog;
    static battle_test::LineBattlefield field;
    static std::map<int, std::unique_ptr<LogReplayWriter>> logs;
    auto& writer = logs[megabytes];
    if (!writer) {
        writer = std::make_unique<LogReplayWriter>(field, battleLog);
        writer->start();
        const unsigned wanted = bench_support::bySmoke(unsigned(megabytes) << 20, 64u << 10);
        const size_t streamEvents = bench_support::bySmoke<size_t>(100000, 5000);
        for (uint64_t seed = 1; writer->getLog().getPosition() < wanted; ++seed)
            for (const BattleEvent& event : battle_test::seededStream(seed, streamEvents))
                writer->onBattleEvent(event);
        writer->finish();
    }
    return *writer;
}

// The log of exactly `count` events of the seeded stream, unthinned, and its
// body.
struct Body {
    std::vector<BattleEvent> events;
    std::string log;
    std::string body;
};

const Body& bodyOf(int count) {
    count = bench_support::bySmoke(count, 3000);
    static std::map<int, Body> bodies;
    Body& made = bodies[count];
    if (made.events.empty()) {
        made.events = battle_test::seededStream(7, size_t(count));
        MemoryBuffer events(1024, MemoryBuffer::fAutoGrow);
        for (const BattleEvent& event : made.events)
            battle::write(event, events);
        String digest;
        tools::md5Hex(events.getData(), events.getPosition(), digest);
        MemoryBuffer log(1024, MemoryBuffer::fAutoGrow);
        const int32_t head[2] = {battle::api::replay_log::kHeaderSize, 4};
        log.write(head, sizeof(head));
        log.write(digest.data(), 32);
        log.write("", 1);
        const uint32_t announced = uint32_t(count);
        log.write(&announced, 4);
        log.write(events.getData(), events.getPosition());
        made.log.assign(reinterpret_cast<const char*>(log.getData()), log.getPosition());
        uLongf size = compressBound(uLong(made.log.size()));
        made.body.resize(size);
        compress2(reinterpret_cast<Bytef*>(made.body.data()), &size,
                  reinterpret_cast<const Bytef*>(made.log.data()), uLong(made.log.size()),
                  Z_DEFAULT_COMPRESSION);
        made.body.resize(size);
    }
    return made;
}

void WriterFinish(benchmark::State& state) {
    engine();
    const LogReplayWriter& log = writtenLog(int(state.range(0)));
    auto& writer = const_cast<LogReplayWriter&>(log);
    for (auto _ : state) {
        writer.finish();
        MemoryBuffer body = writer.getCompressedData();
        benchmark::DoNotOptimize(body.getData());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * log.getLog().getPosition());
}
BENCHMARK(WriterFinish)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

void ZlibCompressAndMD5(benchmark::State& state) {
    engine();
    const MemoryBuffer& log = writtenLog(int(state.range(0))).getLog();
    std::string out(compressBound(log.getPosition()), '\0');
    for (auto _ : state) {
        String digest;
        tools::md5Hex(log.getData() + battle::api::replay_log::kEventsPos,
                      log.getPosition() - battle::api::replay_log::kEventsPos, digest);
        uLongf size = uLongf(out.size());
        compress2(reinterpret_cast<Bytef*>(out.data()), &size, log.getData(), log.getPosition(),
                  Z_DEFAULT_COMPRESSION);
        benchmark::DoNotOptimize(size);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * log.getPosition());
}
BENCHMARK(ZlibCompressAndMD5)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

void ReaderLoad(benchmark::State& state) {
    engine();
    const Body& body = bodyOf(int(state.range(0)));
    for (auto _ : state) {
        LogReplayReader reader;
        reader.load(body.body.data(), unsigned(body.body.size()));
        while (reader.getState() == LogReplayReader::State::Loading) {
            task::sleep(1);
            vary::update(0.02f);
        }
        if (reader.getState() != LogReplayReader::State::Ready)
            state.SkipWithError("the body was refused");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(body.log.size()));
}
BENCHMARK(ReaderLoad)->Arg(300000)->Arg(1048576)->Unit(benchmark::kMillisecond)->UseRealTime();

// The checks and parse alone, on this thread, of the inflated log.
void ReaderParse(benchmark::State& state) {
    const Body& body = bodyOf(int(state.range(0)));
    for (auto _ : state) {
        std::vector<BattleEvent> events;
        if (!battle::api::parseReplayLog(reinterpret_cast<const uint8_t*>(body.log.data()),
                                         unsigned(body.log.size()), events))
            state.SkipWithError("the log was refused");
        benchmark::DoNotOptimize(events.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(body.log.size()));
}
BENCHMARK(ReaderParse)->Arg(300000)->Arg(1048576)->Unit(benchmark::kMillisecond);

void ZlibUncompressAndMD5(benchmark::State& state) {
    const Body& body = bodyOf(int(state.range(0)));
    std::string out(body.log.size(), '\0');
    for (auto _ : state) {
        uLongf size = uLongf(out.size());
        uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                   reinterpret_cast<const Bytef*>(body.body.data()), uLong(body.body.size()));
        String digest;
        tools::md5Hex(out.data() + battle::api::replay_log::kEventsPos,
                      size - battle::api::replay_log::kEventsPos, digest);
        benchmark::DoNotOptimize(digest.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(body.log.size()));
}
BENCHMARK(ZlibUncompressAndMD5)->Arg(300000)->Arg(1048576)->Unit(benchmark::kMillisecond)->UseRealTime();

// Counts what the executor hands out.
struct Counter : ReplayExecutor::Listener {
    int64_t events = 0;
    bool finished = false;
    void onBattleEvent(const BattleEvent&) override { ++events; }
    void onReplayFinished() override { finished = true; }
    void onReplaySpeedChanged(float) override {}
};

void ExecutorPlay(benchmark::State& state) {
    engine();
    const Body& body = bodyOf(int(state.range(0)));
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        VaryManager manager;
        manager.createQueue(kBattleQueue, {4096, 0.01f, 0.05f, "VARY_BATTLE_QUEUE"});
        auto executor = std::make_unique<ReplayExecutor>(&manager);
        Counter counter;
        executor->addListener(&counter);
        executor->getReader().load(body.body.data(), unsigned(body.body.size()));
        while (executor->getReader().getState() == LogReplayReader::State::Loading) {
            task::sleep(1);
            vary::update(0.02f);
        }
        executor->setSpeed(float(state.range(1)));
        manager.add(executor.get(), kBattleQueue);
        state.ResumeTiming();
        while (!counter.finished) {
            manager.update(kFrame);
            ++frames;
        }
        state.PauseTiming();
        executor.reset();
        state.ResumeTiming();
    }
    state.counters["us_per_frame"] =
        benchmark::Counter(double(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ExecutorPlay)
    ->Args({300000, 4})
    ->Args({1048576, 1})
    ->Args({1048576, 2})
    ->Args({1048576, 4})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The lower bound: one cursor through the same events by the same windows.
void WindowWalk(benchmark::State& state) {
    const Body& body = bodyOf(int(state.range(0)));
    const float step = kFrame * float(state.range(1));
    for (auto _ : state) {
        int64_t delivered = 0;
        size_t cursor = 0;
        for (float clock = step; cursor < body.events.size(); clock += step) {
            while (cursor < body.events.size() && body.events[cursor].time < clock) {
                benchmark::DoNotOptimize(body.events[cursor].type);
                ++cursor;
                ++delivered;
            }
        }
        benchmark::DoNotOptimize(delivered);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(WindowWalk)
    ->Args({1048576, 1})
    ->Args({1048576, 2})
    ->Args({1048576, 4})
    ->Unit(benchmark::kMillisecond);

} // namespace

} // namespace replay_bench
