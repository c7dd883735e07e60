// Images on disk turned into materials: 100 cached 128 × 128 PNGs requested
// through the image loader and delivered to their requesters (the worker
// reads, decodes and uploads each, then frame queue 9 hands it back), against
// libpng reading and decoding the same files in a loop in the same run.
// Rows:
//   BM_LoaderDeliversCachedImages  request all, pump frames until every
//                                  requester was called; loader_vs_libpng =
//                                  this row's time / the peer's;
//   BM_LibpngDecodeFiles           the peer: fopen + png_read_image of each file.
#include "TolmarEngine/native/app.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "TolmarEngine/native/tools/tools.h"
#include "bench/support/smoke_size.h"
#include "sources/Services/image_loader/image_loader.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace image_loader_bench {
namespace {

const int kImages = bench_support::bySmoke(100, 10);
constexpr unsigned kSide = 128;
constexpr int kRootQueue = 9;

using Clock = std::chrono::steady_clock;

double gLoaderSeconds = 0;
double gLibpngSeconds = 0;

const std::string& home() {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("tolmar_image_loader_bench_" + std::to_string(::getpid())))
            .string();
    return path;
}

std::string url(int i) {
    return "https://cdn.bench/image" + std::to_string(i) + ".png";
}

// The cached file of image i, written with libpng: a gradient with noise.
std::string cachedPath(int i) {
    String digest;
    const std::string u = url(i);
    tools::md5Hex(u.data(), u.size(), digest);
    return home() + "/il/" + digest.data() + ".png";
}

void writeImages() {
    std::filesystem::create_directories(home() + "/il");
    // The renderer's materials read the atlases information of the data folder.
    std::filesystem::create_directories(home() + "/data/textures");
    if (FILE* info = std::fopen((home() + "/data/textures/atlasses_info.plist").c_str(), "w")) {
        std::fputs("<plist version=\"1.0\"><dict></dict></plist>\n", info);
        std::fclose(info);
    }
    std::vector<uint8_t> row(kSide * 4);
    uint32_t noise = 12345;
    for (int i = 0; i < kImages; ++i) {
        FILE* file = std::fopen(cachedPath(i).c_str(), "wb");
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_init_io(png, file);
        png_set_IHDR(png, info, kSide, kSide, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (unsigned y = 0; y < kSide; ++y) {
            for (unsigned x = 0; x < kSide * 4; ++x) {
                noise = noise * 1103515245u + 12345u;
                row[x] = uint8_t((x + y + unsigned(i)) / 4 + ((noise >> 16) & 7));
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
    }
}

// The engine's core with the renderer on an offscreen software device and the
// Documents storage in the bench's folder.
struct Engine {
    OffscreenMetalView view{std::make_shared<mtl::Device>(), 64, 32};
    Engine() {
        app::InitParams params;
        std::snprintf(params.dataPath, sizeof(params.dataPath), "%s/data", home().c_str());
        std::snprintf(params.documentsPath, sizeof(params.documentsPath), "%s", home().c_str());
        std::snprintf(params.persistentPath, sizeof(params.persistentPath), "%s", home().c_str());
        params.renderBackend = 1;
        params.modules =
            app::kCoreModules | app::MODULE_RENDER | app::MODULE_LOCALIZATION | app::MODULE_TEXTURE_CACHE;
        app::init(&params);
        vary::createQueue(kRootQueue, {32, 0.01f, 0.05f, "VARY_ROOT_QUEUE"});
        image_loader::init();
    }
    ~Engine() {
        image_loader::shutdown();
        vary::removeQueue(kRootQueue);
        app::shutdown();
    }
    void frame() {
        view.frame([] { app::update(1.0f / 60.0f); });
    }
};

void BM_LoaderDeliversCachedImages(benchmark::State& state) {
    writeImages();
    auto engine = std::make_unique<Engine>();
    std::vector<image_loader::ImageInfos> infos(kImages);
    for (int i = 0; i < kImages; ++i)
        infos[i]._addImageInfo(url(i).c_str(), image_loader::kAnyLanguage, 0, 0, "");
    int delivered = 0;
    int failed = 0;
    auto requester = std::make_shared<image_loader::Requester>(
        [&](Material* material, const image_loader::ImageInfos::ImageInfo*) {
            ++delivered;
            failed += material == nullptr;
        });
    double seconds = 0;
    for (auto _ : state) {
        delivered = 0;
        const auto start = Clock::now();
        for (const auto& info : infos)
            image_loader::requestImage(info, requester);
        while (delivered < kImages)
            engine->frame();
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        // The worker lingers for late tasks; let its job end between rounds.
        state.PauseTiming();
        task::waitForActiveJobs(5000);
        engine->frame();
        state.ResumeTiming();
    }
    gLoaderSeconds = seconds / double(std::max<int64_t>(1, state.iterations()));
    state.counters["failed"] = failed;
    state.counters["images_per_s"] =
        benchmark::Counter(double(state.iterations()) * kImages, benchmark::Counter::kIsRate);
    if (gLibpngSeconds > 0)
        state.counters["loader_vs_libpng"] = gLoaderSeconds / gLibpngSeconds;
    engine.reset();
    std::filesystem::remove_all(home());
}

void BM_LibpngDecodeFiles(benchmark::State& state) {
    writeImages();
    std::vector<uint8_t> texels(size_t(kSide) * kSide * 4);
    std::vector<png_bytep> rows(kSide);
    for (unsigned y = 0; y < kSide; ++y)
        rows[y] = texels.data() + size_t(y) * kSide * 4;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int i = 0; i < kImages; ++i) {
            FILE* file = std::fopen(cachedPath(i).c_str(), "rb");
            png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
            png_infop info = png_create_info_struct(png);
            png_init_io(png, file);
            png_read_info(png, info);
            png_read_image(png, rows.data());
            png_read_end(png, nullptr);
            png_destroy_read_struct(&png, &info, nullptr);
            std::fclose(file);
            benchmark::DoNotOptimize(texels.data());
        }
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    gLibpngSeconds = seconds / double(std::max<int64_t>(1, state.iterations()));
    state.counters["images_per_s"] =
        benchmark::Counter(double(state.iterations()) * kImages, benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_LibpngDecodeFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoaderDeliversCachedImages)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace image_loader_bench
