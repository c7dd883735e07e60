// Start-up cost of a pack: the asset scan of a zip of 5000 images of which
// half have an "@2x" twin (7500 entries). Rows:
//   BM_PackScan       building the pack (listing, twin rule, loader callbacks);
//   BM_LibzipListing  the floor: libzip opening the same archive and reading
//                     every entry name, with scan_vs_listing = scan / listing.
#include "TolmarEngine/native/common/resource_loader.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/file.h"
#include "bench/support/bench_timing.h"
#include "bench/support/smoke_size.h"
#include "sources/Tools/Packs/Pack.h"

#include <benchmark/benchmark.h>
#include <zip.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace pack_scan_bench {
namespace {

const int kImages = bench_support::bySmoke(5000, 500);

double gScanSeconds = 0;

using bench_support::secondsSince;

const std::filesystem::path& folder() {
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("tolmar_pack_bench_" + std::to_string(::getpid()));
    return path;
}

// units.zip under the bench's folder: "u<i>.png", and "u<i>@2x.png" for even i.
std::string archive() {
    const std::filesystem::path path = folder() / "units.zip";
    if (std::filesystem::exists(path))
        return path.string();
    std::filesystem::create_directories(folder());
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    static const char kBytes[] = "png";
    for (int i = 0; i < kImages; ++i) {
        for (const char* suffix : {"", "@2x"}) {
            if (*suffix && i % 2)
                continue;
            const std::string name = "units/u" + std::to_string(i) + suffix + ".png";
            zip_file_add(zip, name.c_str(), zip_source_buffer(zip, kBytes, 3, 0), ZIP_FL_OVERWRITE);
        }
    }
    zip_close(zip);
    return path.string();
}

void BM_PackScan(benchmark::State& state) {
    archive();
    event::init();
    file::init();
    file::setStorageRoot(file::stData, folder().c_str());
    resource_loader::init();
    double seconds = 0;
    size_t assets = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Pack pack(String("units"), file::stData, "units.zip", nullptr);
        seconds += secondsSince(start);
        assets = pack.getAssets().size();
    }
    gScanSeconds = bench_support::perIteration(state, seconds);
    state.counters["assets"] = double(assets);
    resource_loader::shutdown();
    file::shutdown();
    event::shutdown();
}

void BM_LibzipListing(benchmark::State& state) {
    const std::string path = archive();
    double seconds = 0;
    size_t names = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        int error = 0;
        zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY, &error);
        const zip_int64_t count = zip_get_num_entries(zip, 0);
        names = 0;
        for (zip_int64_t i = 0; i < count; ++i)
            names += zip_get_name(zip, zip_uint64_t(i), 0) != nullptr;
        zip_discard(zip);
        seconds += secondsSince(start);
        benchmark::DoNotOptimize(names);
    }
    const double listing = bench_support::perIteration(state, seconds);
    if (gScanSeconds > 0 && listing > 0)
        state.counters["scan_vs_listing"] = gScanSeconds / listing;
    std::error_code ignored;
    std::filesystem::remove_all(folder(), ignored);
}

BENCHMARK(BM_PackScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibzipListing)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace pack_scan_bench
