// Frame CPU time of the renderer through its Metal back end: N textured
// 32 × 32 quads with alpha blending at 1024 × 768, drawn as the command
// execution draws sprites (one upload of the frame's vertices, then per
// sprite the cached texture, sampler and blend state and one draw), into the
// main target and presented. Rows:
//   BM_EngineFrame/N/rasterize  the whole frame on the software device (N = 0:
//                               an empty frame, i.e. the clear and the present),
//                               with present_ms the present and end of frame alone
//                               (CPU time of the thread, as the machine may be shared;
//                               the device's band threads rasterize the main target's
//                               draws when the present leaves it, so with N > 0 this
//                               holds the drawing thread's share of them too),
//                               allocations_per_frame the operator new calls of a
//                               frame (three frames before the timed ones fill
//                               the device's recycling and make what a first
//                               frame makes) and
//                               peak_rss_mb the process's peak resident memory so far;
//   BM_EngineFrame/N/record     the engine and back end alone (the device only
//                               counts), i.e. the CPU the renderer costs;
//   .../shortcuts:0             the device's general path alone (same bytes);
//   BM_Sdl2SoftwareQuads/N      SDL2's software renderer drawing the same quads
//                               into an offscreen surface in the same run, with
//                               engine_vs_sdl = rasterized engine frame / SDL frame.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/graphics/2d/SSI/SpriteShaderInfo.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "bench/support/allocation_count.h"
#include "bench/support/quads_scene.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <sys/resource.h>
#include <vector>

namespace render_bench {
namespace {

using namespace quads_scene;

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

std::vector<SpriteVertex> spriteVertices(int count) {
    std::vector<SpriteVertex> vertices;
    for (const Position& p : positions(count)) {
        const float x0 = float(p.x), y0 = float(p.y), x1 = x0 + kSide, y1 = y0 + kSide;
        const SpriteVertex corners[4] = {{{x0, y0}, {0, 0}, glm::vec4(1)},
                                         {{x1, y0}, {1, 0}, glm::vec4(1)},
                                         {{x0, y1}, {0, 1}, glm::vec4(1)},
                                         {{x1, y1}, {1, 1}, glm::vec4(1)}};
        for (int i : {0, 1, 2, 2, 1, 3})
            vertices.push_back(corners[i]);
    }
    return vertices;
}

std::map<int64_t, double> gEngineSecondsPerFrame;

// Frames before the timed ones, which fill the device's recycling.
constexpr int kWarmUpFrames = 3;

void BM_EngineFrame(benchmark::State& state) {
    const bench_support::AllocationCounting counting;
    const int count = int(state.range(0));
    const bool record = state.range(1) != 0;
    const bool shortcuts = state.range(2) != 0;
    mtl::testing::setShortcuts(shortcuts);
    event::init();
    // The renderer's materials hook into frame queue 0.
    vary::init();
    vary::createQueue(0, {32, 0.01f, 0.05f, "BENCH_QUEUE"});
    auto device = std::make_shared<mtl::Device>();
    device->setMode(record ? mtl::Device::Mode::Record : mtl::Device::Mode::Rasterize);
    {
        OffscreenMetalView view(device, kWidth, kHeight);
        render::init(kRenderBackendMetal);
        Render* r = render::get();
        const auto texels = spriteTexels();
        Texture* sprite =
            Texture::create(TF_RGBA8888, kSide, kSide, texels.data(), unsigned(texels.size()), "sprite");
        const std::vector<SpriteVertex> vertices = spriteVertices(count);

        double presentSeconds = 0;
        uint64_t allocations = 0;
        // Made once: a capturing lambda turned into a std::function may allocate.
        const std::function<void()> frame = [&] {
            r->beginFrame();
            r->_prepareRenderTargets();
            r->_switchRenderTarget(r->getMainRT(), true, nullptr);
            const glm::mat4 projection = r->getCamera2D().getViewProjection();
            if (!vertices.empty())
                r->uploadSpriteVertices(vertices.data(), unsigned(vertices.size() * sizeof(SpriteVertex)));
            for (int i = 0; i < count; ++i) {
                r->bindTexture(sprite, 0);
                r->applyTextureFilter(0, 0);
                r->applyTextureWrap(0, 0);
                r->applyBlendMode(BM_ALPHA);
                r->_drawSpriteVertices(r->getDefaultSSI(), projection, unsigned(i) * 6, 6);
            }
            const double presentStart = threadSeconds();
            r->_presentMainRT();
            r->endFrame();
            presentSeconds += threadSeconds() - presentStart;
        };
        for (int i = 0; i < kWarmUpFrames; ++i)
            view.frame(frame);
        presentSeconds = 0;
        device->resetStats();
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state) {
            const uint64_t allocationsBefore = bench_support::heapAllocations();
            view.frame(frame);
            allocations += bench_support::heapAllocations() - allocationsBefore;
        }
        if (!record && shortcuts)
            gEngineSecondsPerFrame[count] = secondsSince(start) / double(state.iterations());
        state.SetItemsProcessed(state.iterations() * count);
        const double frames = double(std::max<int64_t>(1, state.iterations()));
        state.counters["present_ms"] = presentSeconds * 1000 / frames;
        state.counters["allocations_per_frame"] = double(allocations) / frames;
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024;
        state.counters["draw_calls_per_frame"] = double(device->count(mtl::Stat::DrawCalls)) / frames;
        state.counters["pipeline_binds_per_frame"] =
            double(device->count(mtl::Stat::SetPipelineState)) / frames;
        state.counters["fragments_per_frame"] = double(device->count(mtl::Stat::Fragments)) / frames;
        state.counters["copied_fragments_per_frame"] =
            double(device->count(mtl::Stat::CopiedFragments)) / frames;
        state.counters["blended_texel_fragments_per_frame"] =
            double(device->count(mtl::Stat::BlendedTexelFragments)) / frames;
        sprite->release();
        render::shutdown();
    }
    vary::shutdown();
    event::shutdown();
    mtl::testing::reset();
}

void BM_Sdl2SoftwareQuads(benchmark::State& state) {
    sdl2SoftwareQuads(state, gEngineSecondsPerFrame, "engine_vs_sdl");
}

BENCHMARK(BM_EngineFrame)
    ->ArgNames({"quads", "record", "shortcuts"})
    ->Args({0, 0, 1})
    ->Args({1000, 0, 1})
    ->Args({10000, 0, 1})
    ->Args({1000, 1, 1})
    ->Args({10000, 1, 1})
    ->Args({0, 0, 0})
    ->Args({1000, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Sdl2SoftwareQuads)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

} // namespace render_bench
