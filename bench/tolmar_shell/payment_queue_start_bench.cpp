// Milliseconds a payment queue an earlier run left in the home adds to the
// start before the first frame: the store reads the queue's file and the
// purchase centre takes what it holds at its first run loop turn (the failed
// transactions finished together in one write, the purchases kept for the
// engine's collection), for an empty queue, 40,000 failed transactions and
// 2,000 or 40,000 purchases. The peer is the least such a start can cost:
// the same file read whole by the C library and written once in its place,
// synced and renamed. Items: transactions.
#include "TolmarEngine/ios/services/PurchaseCenter.h"
#include "platform/kit/run_loop.h"
#include "platform/kit/storage.h"
#include "platform/store/store.h"
#include "platform/testing/reset_all.h"
#include "tests/support/base/payment_queue_text.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace payment_queue_start_bench {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPack = "krugold099";

struct Home {
    Home() {
        std::string pattern = (fs::temp_directory_path() / "payment-queue-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        fs::create_directories(dir + "/home/Store");
    }
    ~Home() { fs::remove_all(dir); }
    std::string queueFile() const { return dir + "/home/Store/payment_queue"; }
    std::string dir;
};

void BM_CenterStart(benchmark::State& state) {
    const int failed = static_cast<int>(state.range(0));
    const int paid = static_cast<int>(state.range(1));
    const Home home;
    const std::string text = test_support::longPaymentQueue(failed, paid, kPack);
    size_t left = 0;
    for (auto _ : state) {
        state.PauseTiming();
        platform::testing::resetAll();
        kit::RunLoop::main().bindToCurrentThread();
        std::ofstream(home.queueFile(), std::ios::binary) << text;
        kit::driver::setHomeDirectory(home.dir + "/home");
        state.ResumeTiming();
        {
            PurchaseCenter center;
            kit::RunLoop::main().runUntilIdle();
            left = store::testing::unfinished().size();
        }
    }
    platform::testing::resetAll();
    if (left != static_cast<size_t>(paid))
        state.SkipWithError("the failed transactions were not all finished");
    state.SetItemsProcessed(state.iterations() * (failed + paid));
}

void BM_FileReadAndWriteOncePeer(benchmark::State& state) {
    const int failed = static_cast<int>(state.range(0));
    const int paid = static_cast<int>(state.range(1));
    const Home home;
    const std::string text = test_support::longPaymentQueue(failed, paid, kPack);
    const std::string written = home.queueFile() + ".new";
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(home.queueFile(), std::ios::binary) << text;
        state.ResumeTiming();
        std::ifstream in(home.queueFile(), std::ios::binary);
        const std::string read{std::istreambuf_iterator<char>(in), {}};
        benchmark::DoNotOptimize(read.data());
        FILE* out = std::fopen(written.c_str(), "wb");
        std::fputs(test_support::paymentQueue(static_cast<uint64_t>(failed + paid), "").c_str(), out);
        std::fflush(out);
        fsync(fileno(out));
        std::fclose(out);
        std::rename(written.c_str(), home.queueFile().c_str());
    }
    state.SetItemsProcessed(state.iterations() * (failed + paid));
}

void sizes(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"failed", "paid"})->Args({0, 0})->Args({40000, 0})->Args({0, 2000})->Args({0, 40000});
    bench->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_CenterStart)->Apply(sizes);
BENCHMARK(BM_FileReadAndWriteOncePeer)->Apply(sizes);

} // namespace
} // namespace payment_queue_start_bench
