// Cold start of the remote configs over a realistic cache: 13 statistics
// tables of 1-3 MB and 58 small configs of 5-50 KB, all binary property lists.
// config::init (read, MD5, parse, install) is measured against the bare read
// and MD5 of the same files as the floor, and the big tables' parse with
// allocator-held elements against plain ones.
//
// Measured on the shared development machine, busy with other builds, in a
// Release build (clang) pinned to one core, medians of nine: config::init
// 97 ms of CPU against the floor's 90 - 93 ms (1.05 - 1.08 times; 106 - 115
// ms against 100 - 102 ms of wall time), where it took 149 ms against 86 ms
// (1.73 times) while every parsed element took the plist lock, drew its
// mask from the system's random source, copied its name twice and was
// appended through the general insert, and every element of a tree went
// through the clean-up's work list.
#include "TolmarEngine/native/app.h"
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/tools/tools.h"
#include "bench/support/smoke_size.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace config_bench {
namespace {

// A dictionary of `rows` records of a few numbers and a name each.
std::string table(unsigned rows) {
    plist::Element* root = plist::createElement(plist::tDict, nullptr, nullptr, false);
    plist::Elem dict(root);
    char name[32];
    for (unsigned row = 0; row < rows; ++row) {
        std::snprintf(name, sizeof name, "row_%07u", row);
        plist::Elem record = dict.addDict(name);
        record.addInt("level", static_cast<int>(row % 100));
        record.addInt("cost", static_cast<int>(row * 7));
        record.addFloat("damage", static_cast<float>(row) * 0.5f);
        record.addString("name", name);
    }
    unsigned size = 0;
    void* bytes = plist::saveToMemory(root, true, &size);
    std::string out(static_cast<const char*>(bytes), size);
    tolmar_free(bytes);
    plist::destroyElement(root);
    return out;
}

struct Cache {
    std::string root;
    std::vector<std::string> paths;
    std::vector<unsigned> bigIndices;

    Cache() {
        char pattern[] = "/tmp/config_bench_XXXXXX";
        root = mkdtemp(pattern);
        std::filesystem::create_directories(root + "/data");
        std::filesystem::create_directories(root + "/cache");
        plist::init();
        const std::string small = table(150);                                  // about 15 KB
        const std::string large = table(bench_support::bySmoke(12000u, 120u)); // about 1.2 MB
        const std::string huge = table(bench_support::bySmoke(25000u, 250u));  // about 2.5 MB
        for (unsigned i = 0; i < config::gNumConfigs; ++i) {
            const bool big = config::getName(i) && isBig(i);
            const std::string path = root + "/cache/" + config::getName(i) + ".plist";
            std::ofstream(path, std::ios::binary) << (big ? (i % 2 ? huge : large) : small);
            paths.push_back(path);
            if (big)
                bigIndices.push_back(i);
        }
        plist::shutdown();
    }
    ~Cache() { std::filesystem::remove_all(root); }

    static bool isBig(unsigned index) {
        for (unsigned big : {3u, 8u, 9u, 15u, 16u, 35u, 56u, 57u, 58u, 62u, 63u, 64u, 65u})
            if (index == big)
                return true;
        return false;
    }
};

const Cache& cache() {
    static const Cache instance;
    return instance;
}

// The engine runtime the configs need, without the server chain.
struct Engine {
    Engine() {
        app::InitParams params;
        std::snprintf(params.dataPath, sizeof params.dataPath, "%s/data", cache().root.c_str());
        std::snprintf(params.cachePath, sizeof params.cachePath, "%s/cache", cache().root.c_str());
        params.modules = app::kCoreModules;
        app::init(&params);
    }
    ~Engine() { app::shutdown(); }
};

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_ConfigInitCold(benchmark::State& state) {
    Engine engine;
    for (auto _ : state) {
        config::init();
        benchmark::DoNotOptimize(config::get(56));
        config::shutdown();
    }
}

void BM_FloorReadAndMd5(benchmark::State& state) {
    String hash;
    for (auto _ : state)
        for (const std::string& path : cache().paths) {
            const std::string bytes = readAll(path);
            tools::md5Hex(bytes.data(), bytes.size(), hash);
            benchmark::DoNotOptimize(hash.data());
        }
}

// The 13 big tables parsed with allocator-held (masked) elements or plain ones.
void parseBig(benchmark::State& state, bool allocatorHeld) {
    plist::init();
    std::vector<std::string> files;
    for (unsigned i : cache().bigIndices)
        files.push_back(readAll(cache().paths[i]));
    for (auto _ : state)
        for (const std::string& bytes : files) {
            plist::Element* tree = plist::loadFromMemory(bytes.data(), static_cast<unsigned>(bytes.size()),
                                                         nullptr, allocatorHeld);
            benchmark::DoNotOptimize(tree != nullptr);
            plist::destroyElement(tree);
        }
    plist::shutdown();
}

void BM_ParseBigAllocatorHeld(benchmark::State& state) {
    parseBig(state, true);
}
void BM_ParseBigPlain(benchmark::State& state) {
    parseBig(state, false);
}

BENCHMARK(BM_ConfigInitCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorReadAndMd5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseBigAllocatorHeld)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseBigPlain)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace config_bench
