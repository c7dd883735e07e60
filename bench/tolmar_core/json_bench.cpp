// JSON parse and write of one document of records, against nlohmann-json (a
// DOM library of the same kind) on the same text in the same run.
#include "TolmarEngine/native/tools/json.h"

#include "bench/support/smoke_size.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

namespace json_bench {
namespace {

std::string makeText() {
    const int records = bench_support::bySmoke(20000, 500);
    std::string text = "{\"records\":[";
    for (int i = 0; i < records; ++i) {
        if (i)
            text += ',';
        text += "{\"id\":" + std::to_string(i * 7919) + ",\"name\":\"unit_" + std::to_string(i) +
                "\",\"level\":" + std::to_string(i % 60) + ",\"ratio\":" + std::to_string((i % 1000) / 8.0) +
                ",\"active\":" + (i % 3 ? "false" : "true") +
                ",\"tags\":[\"infantry\",\"rare\"],\"note\":null}";
    }
    return text + "]}";
}

const std::string& text() {
    static const std::string t = makeText();
    return t;
}

void BM_JsonParse(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(json::parse(text().c_str()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text().size()));
}

void BM_JsonParsePeerNlohmann(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::json::parse(text()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text().size()));
}

void BM_JsonWrite(benchmark::State& state) {
    const auto value = json::parse(text().c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(value->toString());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text().size()));
}

void BM_JsonWritePeerNlohmann(benchmark::State& state) {
    const auto value = nlohmann::json::parse(text());
    for (auto _ : state)
        benchmark::DoNotOptimize(value.dump());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text().size()));
}

BENCHMARK(BM_JsonParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonParsePeerNlohmann)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonWritePeerNlohmann)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace json_bench
