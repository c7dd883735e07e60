// Software rasterizer throughput: N textured 32 × 32 quads with alpha
// blending into a 1024 × 768 target, one draw per quad as the renderer
// issues them, against SDL2's software renderer drawing the same quads into
// an offscreen surface in the same run. The SDL rows report
// standin_1_thread_vs_sdl and standin_vs_sdl = stand-in time / SDL time for
// the same N, the first with one raster thread, the second with the
// device's default (a thread per core, at most 8), and
// standin_1_thread_cpu_vs_sdl the first as a ratio of the process's CPU
// time, which other work on a shared machine disturbs less. Rows with
// shortcuts:0 draw through the device's general path alone (same bytes).
// Frames alternate between two clear colours, so that no pass repeats the
// one before it and every frame is drawn; rows with still:1 draw one frame
// over and over, which the device leaves as it was from the third frame on
// (peer: the same row with still:0).
// Times are wall clock, since the band threads work beside the benchmark's own.
// BM_TurnedPuffs draws N dust puffs as the war base does: 64 × 64 cells of
// soft discs with clear margins, turned, magnified and faded, one raster
// thread; its peer is the same row with shortcuts:0.
#include "bench/support/blended_sprites.h"
#include "bench/support/quads_scene.h"
#include "platform/metal/mtl.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <chrono>
#include <cmath>
#include <map>
#include <vector>

namespace raster_bench {
namespace {

using namespace quads_scene;

std::map<int64_t, double> gOneThreadSecondsPerFrame;
std::map<int64_t, double> gOneThreadCpuSecondsPerFrame;
std::map<int64_t, double> gDefaultThreadsSecondsPerFrame;

// One frame of `count` sprites of six vertices each: the renderer uploads
// the frame's sprite vertices once, then draws each sprite.
void drawSprites(mtl::Device& device, auto& commands, const mtl::RenderPassDescriptor& pass, const auto& pipeline,
                 const auto& projection, const auto& texture, const auto& sampler, const std::vector<float>& vertices,
                 int count) {
    auto encoder = commands.renderCommandEncoder(pass);
    encoder->setRenderPipelineState(pipeline);
    encoder->setVertexBuffer(projection, 0, 1);
    encoder->setFragmentTexture(texture, 0);
    encoder->setFragmentSamplerState(sampler, 0);
    encoder->setVertexBuffer(device.newBuffer(vertices.data(), vertices.size() * sizeof(float), 0), 0, 0);
    for (int i = 0; i < count; ++i)
        encoder->drawPrimitives(mtl::PrimitiveType::Triangle, uint32_t(i) * 6, 6);
    encoder->endEncoding();
    commands.commit();
}

void BM_StandinQuads(benchmark::State& state) {
    const int count = int(state.range(0));
    const bool shortcuts = state.range(1) != 0;
    // 0: the device's default.
    const bool oneThread = state.range(2) == 1;
    const bool still = state.range(3) != 0;
    mtl::testing::setShortcuts(shortcuts);
    auto device = mtl::createSystemDefaultDevice();
    if (oneThread)
        device->setRasterThreads(1);
    auto queue = device->newCommandQueue();
    auto library = device->newDefaultLibrary();
    auto target = bench_support::frameTarget(*device, kWidth, kHeight);
    auto sprite = device->newTexture(
        mtl::TextureDescriptor::texture2DDescriptor(mtl::PixelFormat::RGBA8Unorm, kSide, kSide, false));
    const auto texels = spriteTexels();
    sprite->replaceRegion({0, 0, kSide, kSide}, 0, texels.data(), kSide * 4);
    auto sampler = device->newSamplerState({});

    std::string error;
    const auto state0 = bench_support::blendedSprites(*device, *library, error);
    const glm::mat4 projection = glm::ortho(0.0f, float(kWidth), float(kHeight), 0.0f, -1.0f, 1.0f);
    auto projectionBuffer = device->newBuffer(&projection, sizeof projection, 0);
    std::vector<float> vertices;
    for (const Position& p : positions(count)) {
        const float x0 = float(p.x), y0 = float(p.y), x1 = x0 + kSide, y1 = y0 + kSide;
        const float corner[4][4] = {{x0, y0, 0, 0}, {x1, y0, 1, 0}, {x0, y1, 0, 1}, {x1, y1, 1, 1}};
        for (int i : {0, 1, 2, 2, 1, 3})
            vertices.insert(vertices.end(),
                            {corner[i][0], corner[i][1], corner[i][2], corner[i][3], 1, 1, 1, 1});
    }

    mtl::RenderPassDescriptor pass;
    pass.colorAttachments[0].texture = target;
    pass.colorAttachments[0].loadAction = mtl::LoadAction::Clear;
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = processCpuSeconds();
    const uint64_t repeatedBefore = device->count(mtl::Stat::RepeatedPasses);
    int64_t frame = 0;
    for (auto _ : state) {
        pass.colorAttachments[0].clearColor = {0, 0, !still && frame++ % 2 ? 0.25 : 0, 1};
        drawSprites(*device, *queue->commandBuffer(), pass, state0, projectionBuffer, sprite, sampler, vertices,
                    count);
    }
    if (shortcuts && !still)
        (oneThread ? gOneThreadSecondsPerFrame : gDefaultThreadsSecondsPerFrame)[count] =
            secondsSince(start) / double(state.iterations());
    if (shortcuts && oneThread && !still)
        gOneThreadCpuSecondsPerFrame[count] = (processCpuSeconds() - cpuStart) / double(state.iterations());
    mtl::testing::reset();
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["threads"] = device->rasterThreads();
    state.counters["repeated_per_frame"] = double(device->count(mtl::Stat::RepeatedPasses) - repeatedBefore) /
                                           double(std::max<int64_t>(1, state.iterations()));
    state.counters["fragments_per_frame"] =
        double(device->count(mtl::Stat::Fragments)) / double(std::max<int64_t>(1, state.iterations()));
}

// A puff of smoke: grey texels fading out to a disc of radius 28, transparent
// black beyond it.
std::vector<uint8_t> puffTexels() {
    constexpr int kCell = 64;
    std::vector<uint8_t> texels(size_t(kCell) * kCell * 4, 0);
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            const float distance = std::hypot(float(x) - 31.5f, float(y) - 31.5f);
            if (distance >= 28.0f)
                continue;
            uint8_t* texel = &texels[(size_t(y) * kCell + size_t(x)) * 4];
            texel[0] = texel[1] = texel[2] = uint8_t(150 + (x * 7 + y * 3) % 60);
            texel[3] = uint8_t(255.0f * (1.0f - distance / 28.0f));
        }
    return texels;
}

void BM_TurnedPuffs(benchmark::State& state) {
    const int count = int(state.range(0));
    mtl::testing::setShortcuts(state.range(1) != 0);
    auto device = mtl::createSystemDefaultDevice();
    device->setRasterThreads(1);
    auto queue = device->newCommandQueue();
    auto library = device->newDefaultLibrary();
    auto target = bench_support::frameTarget(*device, kWidth, kHeight);
    constexpr int kCell = 64;
    auto puff = device->newTexture(
        mtl::TextureDescriptor::texture2DDescriptor(mtl::PixelFormat::RGBA8Unorm, kCell, kCell, false));
    const auto texels = puffTexels();
    puff->replaceRegion({0, 0, kCell, kCell}, 0, texels.data(), kCell * 4);
    mtl::SamplerDescriptor bilinear;
    bilinear.minFilter = bilinear.magFilter = mtl::SamplerMinMagFilter::Linear;
    auto sampler = device->newSamplerState(bilinear);

    std::string error;
    const auto state0 = bench_support::blendedSprites(*device, *library, error);
    const glm::mat4 projection = glm::ortho(0.0f, float(kWidth), float(kHeight), 0.0f, -1.0f, 1.0f);
    auto projectionBuffer = device->newBuffer(&projection, sizeof projection, 0);
    std::vector<float> vertices;
    int k = 0;
    for (const Position& p : positions(count)) {
        // Sides of 40 to 120 pixels, every angle, alpha 0.2 to 0.8.
        const float side = 40.0f + float(k * 37 % 81), angle = float(k) * 0.7f;
        const float alpha = 0.2f + 0.6f * float(k * 13 % 100) / 100.0f;
        ++k;
        const float cx = float(p.x) + 16, cy = float(p.y) + 16;
        const float c = std::cos(angle) * side * 0.5f, s = std::sin(angle) * side * 0.5f;
        const float corner[4][4] = {{cx - c + s, cy - s - c, 0, 0},
                                    {cx + c + s, cy + s - c, 1, 0},
                                    {cx - c - s, cy - s + c, 0, 1},
                                    {cx + c - s, cy + s + c, 1, 1}};
        for (int i : {0, 1, 2, 2, 1, 3})
            vertices.insert(vertices.end(),
                            {corner[i][0], corner[i][1], corner[i][2], corner[i][3], 1, 1, 1, alpha});
    }

    mtl::RenderPassDescriptor pass;
    pass.colorAttachments[0].texture = target;
    pass.colorAttachments[0].loadAction = mtl::LoadAction::Clear;
    const auto start = std::chrono::steady_clock::now();
    int64_t frame = 0;
    for (auto _ : state) {
        pass.colorAttachments[0].clearColor = {0, 0, frame++ % 2 ? 0.25 : 0, 1};
        drawSprites(*device, *queue->commandBuffer(), pass, state0, projectionBuffer, puff, sampler, vertices,
                    count);
    }
    const double seconds = secondsSince(start);
    mtl::testing::reset();
    state.SetItemsProcessed(state.iterations() * count);
    const double fragments = double(device->count(mtl::Stat::Fragments));
    state.counters["fragments_per_frame"] = fragments / double(std::max<int64_t>(1, state.iterations()));
    state.counters["ns_per_fragment"] = seconds * 1e9 / std::max(1.0, fragments);
}

void BM_Sdl2SoftwareQuads(benchmark::State& state) {
    sdl2SoftwareQuads(state, {{&gOneThreadSecondsPerFrame, "standin_1_thread_vs_sdl"},
                              {&gDefaultThreadsSecondsPerFrame, "standin_vs_sdl"},
                              {&gOneThreadCpuSecondsPerFrame, "standin_1_thread_cpu_vs_sdl", true}});
}

BENCHMARK(BM_StandinQuads)
    ->ArgNames({"quads", "shortcuts", "threads", "still"})
    ->Args({1000, 1, 1, 0})
    ->Args({1000, 1, 0, 0})
    ->Args({10000, 1, 1, 0})
    ->Args({10000, 1, 0, 0})
    ->Args({1000, 0, 1, 0})
    ->Args({10000, 0, 1, 0})
    ->Args({1000, 1, 0, 1})
    ->Args({10000, 1, 0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_TurnedPuffs)
    ->ArgNames({"puffs", "shortcuts"})
    ->Args({230, 1})
    ->Args({230, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Sdl2SoftwareQuads)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

} // namespace raster_bench
