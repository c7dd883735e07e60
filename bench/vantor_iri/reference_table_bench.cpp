// Cost of reading one reference table, as every reference info and slide
// text does: the strings parser over a 50 KB and a 250 KB table whose ids come
// in shuffled order, as the packs' tables do. Rows:
//   BM_ParseShuffled/<KB>  the table as the packs hold it; twelve_slides_ms
//                          is twelve such reads, one per slide of a popup;
//   BM_ParseSorted/<KB>    the peer: the same parser on the same records
//                          already in id order, with shuffled_vs_sorted.
//
// Measured on the shared development machine in the sanitized Debug build
// (-O1, address and undefined-behaviour checks), CPU time:
//   50 KB (388 records)     shuffled 2.2 ms, sorted 1.9 ms (1.16 x)
//   250 KB (1940 records)   shuffled 10.9 ms, sorted 10.2 ms (1.07 x)
// Twelve reads of the 50 KB table take 26.7 ms there; the order of the ids
// costs little beside the copying of the texts.
#include "TolmarEngine/native/common/localization.h"
#include "bench/support/bench_timing.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace reference_table_bench {
namespace {

constexpr unsigned kSlidesPerPopup = 12;

std::map<int64_t, double>& shuffledSeconds() {
    static std::map<int64_t, double> seconds;
    return seconds;
}

// "<SUBJECT>_TEXT_<n>;<paragraph>" records up to `kilobytes`, in id order or shuffled.
std::string table(int64_t kilobytes, bool shuffled) {
    std::vector<std::string> records;
    size_t size = 0;
    const std::string paragraph(110, 'x');
    for (int i = 0; size < size_t(kilobytes) * 1024; ++i) {
        char id[48];
        std::snprintf(id, sizeof(id), "SUBJECT_%05d_TEXT_%d;", i / 4, i % 4 + 1);
        records.push_back(id + paragraph + "\n");
        size += records.back().size();
    }
    if (shuffled)
        std::shuffle(records.begin(), records.end(), std::mt19937(7));
    std::string text;
    for (const std::string& record : records)
        text += record;
    return text;
}

double parse(benchmark::State& state, const std::string& text) {
    double seconds = 0;
    size_t entries = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        localization::StringTable strings;
        localization::parseStrings(text.data(), unsigned(text.size()), strings, true);
        entries = strings.entries.size();
        seconds += bench_support::secondsSince(start);
        benchmark::DoNotOptimize(entries);
    }
    state.counters["entries"] = double(entries);
    return bench_support::perIteration(state, seconds);
}

void BM_ParseShuffled(benchmark::State& state) {
    const double seconds = parse(state, table(state.range(0), true));
    shuffledSeconds()[state.range(0)] = seconds;
    state.counters["twelve_slides_ms"] = seconds * kSlidesPerPopup * 1000.0;
}

void BM_ParseSorted(benchmark::State& state) {
    const double seconds = parse(state, table(state.range(0), false));
    const auto shuffled = shuffledSeconds().find(state.range(0));
    if (shuffled != shuffledSeconds().end() && seconds > 0)
        state.counters["shuffled_vs_sorted"] = shuffled->second / seconds;
}

BENCHMARK(BM_ParseShuffled)->Arg(50)->Arg(250)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseSorted)->Arg(50)->Arg(250)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace reference_table_bench
