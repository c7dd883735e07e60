// Frame CPU time of whole sprite frames (begin, draw, end: the layer sort, the
// walk, the command buffer, the execution and the back end) at 1024 × 768.
// The scene: N sprites of 32 × 32 from 4 atlas textures (4 frames each) over
// 200 layers, at the raster benchmarks' places; 10 % rotated, 20 % moving and
// fading each frame, 2 % changing layer each frame, 5 clip ranges and 1 hidden
// range. Rows:
//   BM_SpriteFrame/N/record:1/batcher:B  the engine and back end alone (the
//                                        device only counts), batcher off/on;
//   BM_SpriteFrame/N/record:0/batcher:B  the same frames rasterized;
//   BM_Sdl2SoftwareSpriteQuads/N         SDL2's software renderer drawing N
//                                        32 × 32 quads at the same places, with
//                                        engine_vs_sdl = rasterized frame (batcher
//                                        off) / SDL frame.
// Counters per frame: device draws, render encoders started (every target or
// stencil switch), sprites recorded and sprites merged by the batcher.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/Internal/RenderCommandBatcher.h"
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "bench/support/quads_scene.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace sprite_frame_bench {
namespace {

using namespace quads_scene;

constexpr int kLayers = 200;
constexpr int kAtlases = 4;

std::map<int64_t, double> gEngineSecondsPerFrame;

// 64 × 64 texels: the raster scene's sprite image in each quarter.
std::vector<uint8_t> atlasTexels() {
    const std::vector<uint8_t> sprite = spriteTexels();
    std::vector<uint8_t> texels(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            for (int c = 0; c < 4; ++c)
                texels[(y * 64 + x) * 4 + c] = sprite[((y % kSide) * kSide + x % kSide) * 4 + c];
    return texels;
}

class Scene {
public:
    explicit Scene(int count) {
        const std::vector<uint8_t> texels = atlasTexels();
        for (int a = 0; a < kAtlases; ++a) {
            const std::string name = "atlas" + std::to_string(a);
            Texture* texture =
                Texture::create(TF_RGBA8888, 64, 64, texels.data(), unsigned(texels.size()), name.c_str());
            Material* atlas = Material::create(texture, name.c_str());
            texture->release();
            for (int f = 0; f < 4; ++f) {
                Material* frame = Material::clone(atlas, nullptr);
                const float u = 0.5f * float(f % 2), v = 0.5f * float(f / 2);
                frame->setRect({u, v, u + 0.5f, v + 0.5f});
                mFrames.push_back(frame);
            }
            atlas->release();
        }
        const std::vector<Position> places = positions(count);
        uint32_t seed = 777;
        for (int i = 0; i < count; ++i) {
            seed = seed * 1664525u + 1013904223u;
            Sprite* sprite =
                Sprite::create(mFrames[size_t(seed >> 8) % mFrames.size()], int(seed >> 12) % kLayers);
            sprite->setPosition({float(places[size_t(i)].x), float(places[size_t(i)].y)});
            sprite->setSize({float(kSide), float(kSide)});
            if (i % 10 == 0)
                sprite->setRotation(float(15 + i % 60));
            mSprites.push_back(sprite);
        }
        Render* r = render::get();
        for (int c = 0; c < 5; ++c) {
            const float rect[4] = {float(40 * c), float(30 * c), float(kWidth - 80 * c),
                                   float(kHeight - 60 * c)};
            mClips.push_back(r->addClipRect(40 * c, 40 * c + 20, rect, false));
        }
        mHidden = r->addHiddenLayers(190, 194);
    }
    ~Scene() {
        Render* r = render::get();
        for (int id : mClips)
            r->removeClipRect(id);
        r->removeHiddenLayers(mHidden);
        for (Sprite* sprite : mSprites)
            Sprite::destroy(sprite);
        for (Material* frame : mFrames)
            frame->release();
    }

    // What the game changes between frames: 20 % move and fade, 2 % move layer.
    void advance() {
        ++mFrame;
        const float wobble = (mFrame % 2) ? 1.0f : -1.0f;
        for (size_t i = 0; i < mSprites.size(); ++i) {
            Sprite* sprite = mSprites[i];
            if (i % 5 == 1) {
                sprite->setPosition(sprite->getPosition() + glm::vec2(wobble, 0.0f));
                sprite->setAlpha(0.5f + 0.5f * float((mFrame + int(i)) % 2));
            }
            if (i % 50 == 2)
                sprite->setLayer((sprite->getLayer() + 7) % kLayers);
        }
    }

private:
    std::vector<Material*> mFrames;
    std::vector<Sprite*> mSprites;
    std::vector<int> mClips;
    int mHidden = -1;
    int mFrame = 0;
};

void BM_SpriteFrame(benchmark::State& state) {
    const int count = int(state.range(0));
    const bool record = state.range(1) != 0;
    const bool batcher = state.range(2) != 0;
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
        r->getCommandBatcher()->setEnabled(batcher);
        {
            Scene scene(count);
            const auto frame = [&] {
                view.frame([&] {
                    r->beginFrame();
                    r->draw();
                    r->endFrame();
                });
            };
            // The first frame sizes the screen and the render targets.
            frame();
            const uint64_t draws = device->count(mtl::Stat::DrawCalls);
            const uint64_t encoders = device->count(mtl::Stat::RenderEncoders);
            double collected = 0, batched = 0, seconds = 0;
            for (auto _ : state) {
                state.PauseTiming();
                scene.advance();
                state.ResumeTiming();
                const auto start = std::chrono::steady_clock::now();
                frame();
                seconds += secondsSince(start);
                collected += r->getFrameStats().getCurrent(FrameStats::CollectedSprites);
                batched += r->getFrameStats().getCurrent(FrameStats::BatchedSprites);
            }
            const double frames = double(std::max<int64_t>(1, state.iterations()));
            if (!record && !batcher)
                gEngineSecondsPerFrame[count] = seconds / frames;
            state.SetItemsProcessed(state.iterations() * count);
            state.counters["draws_per_frame"] = double(device->count(mtl::Stat::DrawCalls) - draws) / frames;
            state.counters["encoders_per_frame"] =
                double(device->count(mtl::Stat::RenderEncoders) - encoders) / frames;
            state.counters["recorded_per_frame"] = collected / frames;
            state.counters["batched_per_frame"] = batched / frames;
        }
        render::shutdown();
    }
    vary::shutdown();
    event::shutdown();
}

void BM_Sdl2SoftwareSpriteQuads(benchmark::State& state) {
    sdl2SoftwareQuads(state, gEngineSecondsPerFrame, "engine_vs_sdl");
}

BENCHMARK(BM_SpriteFrame)
    ->ArgNames({"sprites", "record", "batcher"})
    ->ArgsProduct({{500, 2000, 8000}, {1}, {0, 1}})
    ->ArgsProduct({{500, 2000, 8000}, {0}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sdl2SoftwareSpriteQuads)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace sprite_frame_bench
