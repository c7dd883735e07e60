// Frame cost of sprite affectors: N game sprites, each moved, faded, scaled
// and turned by its own Position, Alpha, Scale and Rotate affectors over a
// long range, one frame-queue update per iteration. Rows:
//   BM_SpriteAffectors/N  the game sprites' queue update;
//   BM_PlainInterpolation/N  the floor: one loop over arrays computing the
//                            same four interpolations into the same sprites,
//                            with affectors_vs_plain = affectors / plain.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "bench/support/bench_timing.h"
#include "sources/Tools/Affectors/SpriteAffectors.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <map>
#include <vector>

namespace affectors_bench {
namespace {

constexpr int kQueue = 11;
constexpr float kStep = 1.0f / 60.0f;
constexpr float kLong = 1e6f;

std::map<int64_t, double> gAffectorSecondsPerFrame;

using bench_support::secondsSince;

// The engine pieces sprites need, around `body` (given a material).
void withSprites(const std::function<void(Material*)>& body) {
    event::init();
    vary::init();
    vary::createQueue(0, {32, 0.01f, 0.05f, "BENCH_QUEUE"});
    vary::createQueue(kQueue, {4096, 0.001f, 1.0f, "VARY_GAME_EFFECTS_QUEUE"});
    {
        OffscreenMetalView view(std::make_shared<mtl::Device>(), 64, 64);
        render::init(kRenderBackendMetal);
        Texture* texture = Texture::create(TF_RGBA8888, 8, 8, 0xFFFFFFFFu, "bench");
        Material* material = Material::create(texture, "bench");
        texture->release();
        body(material);
        vary::removeQueue(kQueue);
        material->release();
        render::shutdown();
    }
    vary::shutdown();
    event::shutdown();
}

void BM_SpriteAffectors(benchmark::State& state) {
    const int count = int(state.range(0));
    withSprites([&](Material* material) {
        for (int i = 0; i < count; ++i) {
            Sprite* sprite = Sprite::create(material, 0);
            sprite->setSize({8.0f, 8.0f});
            GameSprite* gameSprite =
                GameSprite::create(sprite, GameSprite::FLAG_OWNS_SPRITE, nullptr, kQueue);
            const float f = float(i);
            gameSprite->addAffector(new PositionAffector({f, 0.0f}, {0.0f, f}, 0.0f, kLong));
            gameSprite->addAffector(new AlphaAffector(0.0f, kLong, 1.0f, 0.0f));
            gameSprite->addAffector(new ScaleAffector(0.0f, kLong, 1.0f, 2.0f));
            gameSprite->addAffector(new RotateAffector(0.0f, kLong, 0.0f, 360.0f));
        }
        double seconds = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            vary::update(kStep);
            seconds += secondsSince(start);
        }
        gAffectorSecondsPerFrame[count] = bench_support::perIteration(state, seconds);
        state.SetItemsProcessed(state.iterations() * count);
    });
}

// The same interpolations with the ranges' state in arrays.
void BM_PlainInterpolation(benchmark::State& state) {
    const int count = int(state.range(0));
    withSprites([&](Material* material) {
        std::vector<Sprite*> sprites;
        std::vector<glm::vec2> from, to;
        std::vector<float> time(size_t(count), 0.0f);
        for (int i = 0; i < count; ++i) {
            Sprite* sprite = Sprite::create(material, 0);
            sprite->setSize({8.0f, 8.0f});
            sprites.push_back(sprite);
            from.push_back({float(i), 0.0f});
            to.push_back({0.0f, float(i)});
        }
        double seconds = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            for (size_t i = 0; i < sprites.size(); ++i) {
                time[i] += kStep;
                const float k = time[i] / kLong;
                Sprite* sprite = sprites[i];
                sprite->setPosition(from[i] + (to[i] - from[i]) * k - sprite->getSize() * 0.5f);
                sprite->setAlpha(1.0f - k);
                sprite->setScale(glm::vec2(1.0f + k));
                sprite->setRotation(360.0f * k);
            }
            seconds += secondsSince(start);
        }
        const double plain = bench_support::perIteration(state, seconds);
        if (gAffectorSecondsPerFrame.count(count) && plain > 0)
            state.counters["affectors_vs_plain"] = gAffectorSecondsPerFrame[count] / plain;
        state.SetItemsProcessed(state.iterations() * count);
        for (Sprite* sprite : sprites)
            Sprite::destroy(sprite);
    });
}

BENCHMARK(BM_SpriteAffectors)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainInterpolation)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace affectors_bench
