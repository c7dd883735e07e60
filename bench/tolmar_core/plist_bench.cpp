// Property-list load and save on a config-like tree (records of seven fields),
// in both encodings. Peer: Python's plistlib loads the same shape of XML at
// about 12.6 MB/s and binary plists at about 17 MB/s on the reference machine
// (notes/style-and-performance.md); bytes per second here compare directly.
#include "TolmarEngine/native/core/plist/plist.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "bench/support/smoke_size.h"

#include <benchmark/benchmark.h>

#include <string>
#include <utility>

namespace plist_bench {
namespace {

// Blocks are kept alive through a read-only DoNotOptimize: GCC's read-write
// form may hand back a different pointer under the sanitizers, which then
// frees the wrong address or leaks the block.

const int kRecords = bench_support::bySmoke(20000, 500);

plist::Element* makeTree() {
    plist::Elem root(plist::createElement(plist::tDict, nullptr, nullptr, false));
    plist::Elem records = root.addArray("records");
    const uint8_t blob[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    for (int i = 0; i < kRecords; ++i) {
        plist::Elem r = records.addDict(nullptr);
        r.addInt("id", i * 7919);
        r.addString("name", ("unit_" + std::to_string(i)).c_str());
        r.addInt("level", i % 60);
        r.addFloat("ratio", static_cast<float>(i % 1000) / 8.0f);
        r.addBool("active", i % 3 == 0);
        plist::Elem tags = r.addArray("tags");
        tags.addString(nullptr, "infantry");
        tags.addString(nullptr, i % 2 ? "rare" : "common");
        r.addData("blob", blob, sizeof(blob));
    }
    return root.get();
}

std::string encode(bool binary) {
    plist::Element* tree = makeTree();
    unsigned size = 0;
    void* data = plist::saveToMemory(tree, binary, &size);
    std::string bytes(static_cast<const char*>(data), size);
    tolmar_free(data);
    plist::destroyElement(tree);
    return bytes;
}

void load(benchmark::State& state, bool binary) {
    plist::init();
    const std::string bytes = encode(binary);
    for (auto _ : state) {
        plist::Element* root = plist::loadFromMemory(bytes.data(), static_cast<unsigned>(bytes.size()));
        benchmark::DoNotOptimize(std::as_const(root));
        plist::destroyElement(root);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void save(benchmark::State& state, bool binary) {
    plist::init();
    plist::Element* tree = makeTree();
    int64_t bytes = 0;
    for (auto _ : state) {
        unsigned size = 0;
        void* data = plist::saveToMemory(tree, binary, &size);
        benchmark::DoNotOptimize(std::as_const(data));
        tolmar_free(data);
        bytes += size;
    }
    plist::destroyElement(tree);
    state.SetBytesProcessed(bytes);
}

void BM_PlistLoadBinary(benchmark::State& state) {
    load(state, true);
}
void BM_PlistLoadXml(benchmark::State& state) {
    load(state, false);
}
void BM_PlistSaveBinary(benchmark::State& state) {
    save(state, true);
}
void BM_PlistSaveXml(benchmark::State& state) {
    save(state, false);
}

BENCHMARK(BM_PlistLoadBinary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlistLoadXml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlistSaveBinary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlistSaveXml)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace plist_bench
