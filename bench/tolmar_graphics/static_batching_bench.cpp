// Static batching on a battlefield: N ground tiles of 24 × 24 on one layer,
// in a grid of 40 columns 25 × 30 apart at 1024 × 768, each of one of 4
// terrain textures (32 × 32) chosen in a checker, so that no two neighbours
// share a texture. Rows:
//   BM_StaticTilesFrame/tiles:N/static:S/record:1  the engine and back end
//                                   alone (the device only counts), tiles
//                                   batched (S 1) or drawn one by one (S 0);
//   BM_StaticTilesFrame/tiles:N/static:S/record:0  the same frames rasterized;
//   BM_Sdl2SoftwareTiles/N          SDL2's software renderer drawing the same
//                                   tiles from 4 textures, with
//                                   static_vs_sdl and unbatched_vs_sdl = the
//                                   rasterized frame / the SDL frame;
//   BM_BatchRebuildOneMove/N        one batch of N tiles of one texture: one
//                                   tile moves by 0.01, then the rebuild the
//                                   next frame would run (the move included).
// Counters per frame: device draws and sprites recorded by the walk;
// per rebuild: batches built.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/2d/internal/static_batching.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "bench/support/quads_scene.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace static_batching_bench {
namespace {

using quads_scene::kHeight;
using quads_scene::kSide;
using quads_scene::kWidth;
using quads_scene::secondsSince;

constexpr int kTerrains = 4;
constexpr int kColumns = 40;
constexpr float kTile = 24.0f;
constexpr float kStepX = 25.0f, kStepY = 30.0f;

std::map<int64_t, double> gStaticSecondsPerFrame;
std::map<int64_t, double> gUnbatchedSecondsPerFrame;

glm::vec2 tilePosition(int i) {
    return {float(i % kColumns) * kStepX, float(i / kColumns) * kStepY};
}
int terrainOf(int i) {
    return (i % kColumns + i / kColumns) % kTerrains;
}

// RGBA texels of terrain t: the raster scene's image with its channels turned.
std::vector<uint8_t> terrainTexels(int terrain) {
    std::vector<uint8_t> texels = quads_scene::spriteTexels();
    for (size_t p = 0; p < texels.size(); p += 4)
        std::rotate(texels.begin() + long(p), texels.begin() + long(p) + terrain % 3,
                    texels.begin() + long(p) + 3);
    return texels;
}

// The engine on an offscreen view of its own software device.
class Engine {
public:
    explicit Engine(mtl::Device::Mode mode) {
        event::init();
        // The renderer's materials hook into frame queue 0.
        vary::init();
        vary::createQueue(0, {32, 0.01f, 0.05f, "BENCH_QUEUE"});
        mDevice = std::make_shared<mtl::Device>();
        mDevice->setMode(mode);
        mView = std::make_unique<OffscreenMetalView>(mDevice, kWidth, kHeight);
        render::init(kRenderBackendMetal);
        mRender = render::get();
    }
    ~Engine() {
        render::shutdown();
        mView.reset();
        vary::shutdown();
        event::shutdown();
    }
    void frame() {
        mView->frame([&] {
            mRender->beginFrame();
            mRender->draw();
            mRender->endFrame();
        });
    }
    uint64_t draws() const { return mDevice->count(mtl::Stat::DrawCalls); }
    Render* render() const { return mRender; }

private:
    std::shared_ptr<mtl::Device> mDevice;
    std::unique_ptr<OffscreenMetalView> mView;
    Render* mRender = nullptr;
};

// N tiles of `terrains` textures on layer 0, batched or not.
class Battlefield {
public:
    Battlefield(int count, int terrains, bool batched) {
        for (int t = 0; t < terrains; ++t) {
            const std::string name = "terrain" + std::to_string(t);
            const std::vector<uint8_t> texels = terrainTexels(t);
            Texture* texture = Texture::create(TF_RGBA8888, kSide, kSide, texels.data(),
                                               unsigned(texels.size()), name.c_str());
            mTerrains.push_back(Material::create(texture, name.c_str()));
            texture->release();
        }
        for (int i = 0; i < count; ++i) {
            Sprite* tile = Sprite::create(mTerrains[size_t(terrainOf(i) % terrains)], 0);
            tile->setPosition(tilePosition(i));
            tile->setSize({kTile, kTile});
            tile->setStaticBatching(batched);
            mTiles.push_back(tile);
        }
    }
    ~Battlefield() {
        for (Sprite* tile : mTiles)
            Sprite::destroy(tile);
        for (Material* terrain : mTerrains)
            terrain->release();
    }
    Sprite* tile(size_t i) const { return mTiles[i]; }

private:
    std::vector<Material*> mTerrains;
    std::vector<Sprite*> mTiles;
};

void BM_StaticTilesFrame(benchmark::State& state) {
    const int count = int(state.range(0));
    const bool batched = state.range(1) != 0;
    const bool record = state.range(2) != 0;
    {
        Engine engine(record ? mtl::Device::Mode::Record : mtl::Device::Mode::Rasterize);
        Battlefield field(count, kTerrains, batched);
        // The first frame sizes the screen and builds the batches.
        engine.frame();
        const uint64_t draws = engine.draws();
        double seconds = 0, collected = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            engine.frame();
            seconds += secondsSince(start);
            collected += engine.render()->getFrameStats().getCurrent(FrameStats::CollectedSprites);
        }
        const double frames = double(std::max<int64_t>(1, state.iterations()));
        if (!record)
            (batched ? gStaticSecondsPerFrame : gUnbatchedSecondsPerFrame)[count] = seconds / frames;
        state.SetItemsProcessed(state.iterations() * count);
        state.counters["draws_per_frame"] = double(engine.draws() - draws) / frames;
        state.counters["recorded_per_frame"] = collected / frames;
    }
}

void BM_Sdl2SoftwareTiles(benchmark::State& state) {
    const int count = int(state.range(0));
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    const std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(
        surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr, SDL_DestroyRenderer);
    if (!renderer) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    using TexturePtr = std::unique_ptr<SDL_Texture, decltype(&SDL_DestroyTexture)>;
    std::vector<TexturePtr> terrains;
    for (int t = 0; t < kTerrains; ++t) {
        terrains.emplace_back(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ABGR8888,
                                                SDL_TEXTUREACCESS_STATIC, kSide, kSide),
                              SDL_DestroyTexture);
        if (!terrains.back()) {
            state.SkipWithError(SDL_GetError());
            return;
        }
        const std::vector<uint8_t> texels = terrainTexels(t); // R, G, B, A bytes = ABGR8888 words
        SDL_UpdateTexture(terrains.back().get(), nullptr, texels.data(), kSide * 4);
        SDL_SetTextureBlendMode(terrains.back().get(), SDL_BLENDMODE_BLEND);
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer.get());
        for (int i = 0; i < count; ++i) {
            const glm::vec2 at = tilePosition(i);
            const SDL_FRect rect{at.x, at.y, kTile, kTile};
            SDL_RenderCopyF(renderer.get(), terrains[size_t(terrainOf(i))].get(), nullptr, &rect);
        }
        SDL_RenderFlush(renderer.get());
    }
    const double seconds = secondsSince(start) / double(std::max<int64_t>(1, state.iterations()));
    state.SetItemsProcessed(state.iterations() * count);
    if (const auto found = gStaticSecondsPerFrame.find(count); found != gStaticSecondsPerFrame.end())
        state.counters["static_vs_sdl"] = found->second / seconds;
    if (const auto found = gUnbatchedSecondsPerFrame.find(count); found != gUnbatchedSecondsPerFrame.end())
        state.counters["unbatched_vs_sdl"] = found->second / seconds;
}

void BM_BatchRebuildOneMove(benchmark::State& state) {
    const int count = int(state.range(0));
    {
        Engine engine(mtl::Device::Mode::Record);
        Battlefield field(count, 1, true);
        engine.frame();
        static_batching::testing::resetCounts();
        Sprite* moving = field.tile(size_t(count / 2));
        const glm::vec2 home = moving->getPosition();
        int64_t moves = 0;
        for (auto _ : state) {
            moving->setPosition(home + glm::vec2(++moves % 2 ? 0.01f : 0.0f, 0.0f));
            static_batching::rebuild(0, nullptr);
        }
        state.SetItemsProcessed(state.iterations());
        state.counters["batches_built_per_rebuild"] = double(static_batching::testing::counts().built) /
                                                      double(std::max<int64_t>(1, state.iterations()));
        state.counters["batches"] = double(static_batching::testing::numBatches());
    }
}

BENCHMARK(BM_StaticTilesFrame)
    ->ArgNames({"tiles", "static", "record"})
    ->ArgsProduct({{100, 1000}, {0, 1}, {1, 0}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Sdl2SoftwareTiles)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BatchRebuildOneMove)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace static_batching_bench
