// The player's save written with 5000 seen marks of shop offers (they are
// never pruned), in its binary form to the documents storage, against
// Python's plistlib writing the same tree in the same run (dumps in binary
// form, then the file). The peer times itself, so its start-up is not
// counted; both are wall-clock times.
//
// Measured on the shared development machine in the sanitized Debug build:
// the save 15.8 ms, plistlib 34.3 ms (0.46 x the peer).
#include "bench/support/game_context_world.h"
#include "bench/support/smoke_size.h"
#include "sources/Profile/PlayerSave.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace shop_seen_marks_bench {
namespace {

const int kMarks = bench_support::bySmoke(5000, 500);
constexpr int64_t kSeenStamp = 1700000000;

// What the marks look like under the account's node of the save.
std::string markPath(int index) {
    return "Shop._data.shop_temp.seen.offer_" + std::to_string(index);
}

void BM_SaveWithSeenMarks(benchmark::State& state) {
    bench_support::GameContextWorld world;
    PlayerSave* save = PlayerSave::get();
    for (int index = 0; index < kMarks; ++index) {
        std::string name;
        plist::Elem parent = save->addElement(markPath(index).c_str(), "", name);
        if (!parent.isValid()) {
            state.SkipWithError("the save refused a mark");
            return;
        }
        parent.addInt(name.c_str(), static_cast<int>(kSeenStamp + index));
    }
    for (auto _ : state) {
        save->_onChanged();
        save->save();
    }
    state.counters["writes"] = static_cast<double>(save->getWriteCount());
}
BENCHMARK(BM_SaveWithSeenMarks)->Unit(benchmark::kMillisecond);

constexpr const char* kPeer = R"PY(
import os, plistlib, sys, tempfile, time
marks = {"offer_%d" % i: 1700000000 + i for i in range(int(sys.argv[1]))}
tree = {"__version": 1, "bench-account": {"Shop": {"_data": {"shop_temp": {"seen": marks}}}}}
runs = int(sys.argv[2])
with tempfile.TemporaryDirectory() as folder:
    path = os.path.join(folder, "s")
    start = time.perf_counter()
    for _ in range(runs):
        with open(path, "wb") as out:
            out.write(plistlib.dumps(tree, fmt=plistlib.FMT_BINARY))
    seconds = (time.perf_counter() - start) / runs
print(seconds)
)PY";

void BM_PythonPlistlibWritesTheSameTree(benchmark::State& state) {
    const std::string command = "/usr/bin/python3 -c '" + std::string(kPeer) + "' " + std::to_string(kMarks) +
                                " " + std::to_string(bench_support::bySmoke(20, 2));
    for (auto _ : state) {
        FILE* peer = popen(command.c_str(), "r");
        double seconds = 0;
        const bool read = peer && std::fscanf(peer, "%lf", &seconds) == 1;
        if (peer)
            pclose(peer);
        if (!read) {
            state.SkipWithError("python3 with plistlib did not answer");
            return;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_PythonPlistlibWritesTheSameTree)
    ->UseManualTime()
    ->Iterations(bench_support::bySmoke(3, 1))
    ->Unit(benchmark::kMillisecond);

} // namespace

} // namespace shop_seen_marks_bench
