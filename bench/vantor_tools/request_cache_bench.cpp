// Saving the request cache (binary property list, ZVKA, file write) with 100
// ranking answers of 20 KB each, against zlib's compress2 of the same
// serialised bytes in the same run; the save reports the ratio as
// "save_vs_compress2".
#include "bench/support/bench_timing.h"
#include "sources/Tools/request_cache.h"

#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/tools/compression/compression.h"

#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace request_cache_bench {
namespace {

constexpr const char* kTopInfo = "/proto_gs_api/owner/top_info";
constexpr int kAnswers = 100;
constexpr size_t kAnswerSize = 20 * 1024;

double gPeerSeconds = 0;

std::filesystem::path folder() {
    return std::filesystem::temp_directory_path() / ("vantor_rc_bench_" + std::to_string(::getpid()));
}

// A ranking answer: rows of names, levels and powers, as the server sends them.
std::string answer(int index) {
    std::string bytes;
    for (int row = 0; bytes.size() < kAnswerSize; ++row) {
        bytes += "\x0a\x20player_" + std::to_string(index * 1000 + row) + "\x10" +
                 std::to_string(row % 90 + 10) + "\x18" + std::to_string(1000000 + (row * 7919 + index) % 99991);
    }
    bytes.resize(kAnswerSize);
    return bytes;
}

using bench_support::secondsSince;

void fill() {
    request_cache::testing::reset();
    request_cache::setLifetime(kTopInfo, 3600);
    for (int i = 0; i < kAnswers; ++i) {
        const std::string bytes = answer(i);
        request_cache::setResponse(kTopInfo, "top " + std::to_string(i), bytes.data(), int(bytes.size()));
    }
}

void BM_RequestCacheSave(benchmark::State& state) {
    plist::init();
    file::init();
    std::filesystem::create_directories(folder());
    file::setStorageRoot(file::stCache, folder().c_str());
    fill();
    const std::string first = answer(0);
    double seconds = 0;
    for (auto _ : state) {
        // One changed answer, so the save writes.
        request_cache::setResponse(kTopInfo, "top 0", first.data(), int(first.size()));
        const auto start = std::chrono::steady_clock::now();
        request_cache::_save();
        seconds += secondsSince(start);
    }
    const double perSave = bench_support::perIteration(state, seconds);
    if (gPeerSeconds > 0)
        state.counters["save_vs_compress2"] = perSave / gPeerSeconds;
    state.counters["file_kb"] = double(std::filesystem::file_size(folder() / "rc")) / 1024;
    request_cache::testing::reset();
    file::shutdown();
    std::filesystem::remove_all(folder());
}

void BM_ZlibCompress2Peer(benchmark::State& state) {
    plist::init();
    fill();
    // The same tree's bytes, read back from the file the cache writes.
    file::init();
    std::filesystem::create_directories(folder());
    file::setStorageRoot(file::stCache, folder().c_str());
    request_cache::_save();
    std::ifstream in(folder() / "rc", std::ios::binary);
    const std::string packed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    unsigned size = 0;
    void* serialised = zvka_decompress(packed.data(), unsigned(packed.size()), &size);
    std::vector<Bytef> out(compressBound(size));
    double seconds = 0;
    for (auto _ : state) {
        uLongf outSize = uLongf(out.size());
        const auto start = std::chrono::steady_clock::now();
        compress2(out.data(), &outSize, static_cast<const Bytef*>(serialised), size, Z_DEFAULT_COMPRESSION);
        seconds += secondsSince(start);
        benchmark::DoNotOptimize(out.data());
    }
    gPeerSeconds = bench_support::perIteration(state, seconds);
    state.counters["tree_kb"] = double(size) / 1024;
    tolmar_free(serialised);
    request_cache::testing::reset();
    file::shutdown();
    std::filesystem::remove_all(folder());
}

BENCHMARK(BM_ZlibCompress2Peer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RequestCacheSave)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace request_cache_bench
