// Frame cost of the treatment popup's heal particles: 300 elements, each on a
// pooled UI affector wrapper running a particle's five affectors (two fades,
// a scale and two moves) over a long range, one queue update per iteration.
// Rows:
//   BM_HealParticleWrappers  the wrappers' queue update;
//   BM_PlainTimeRanges       the peer: as many plain TimeRange evaluations
//                            writing the same values into the same elements,
//                            with wrappers_vs_plain = wrappers / plain.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "TolmarEngine/native/tools/anim/TimeRange.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "bench/support/bench_timing.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace heal_particles_bench {
namespace {

constexpr int kParticles = 300;
constexpr int kAffectorsPerParticle = 5;
constexpr int kUIQueue = 0;
constexpr int kEffectsQueue = 12;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kLong = 1e6f;

double gWrapperSeconds = 0.0;

using bench_support::secondsSince;

// The engine pieces UI affectors need and kParticles elements, around `body`.
void withParticles(const std::function<void(const std::vector<UIElement*>&)>& body) {
    event::init();
    file::init();
    file::setStorageRoot(file::stData, "data");
    vary::init();
    vary::createQueue(kUIQueue, {32, 0.001f, 1.0f, "BENCH_UI_QUEUE"});
    vary::createQueue(kEffectsQueue, {512, 0.001f, 1.0f, "VARY_UI_EFFECTS_QUEUE"});
    {
        OffscreenMetalView view(std::make_shared<mtl::Device>(), 64, 64);
        render::init(kRenderBackendMetal);
        UIElement::init();
        UIAffectorsWrapper::init(kEffectsQueue);
        std::vector<UIElement*> particles;
        for (int i = 0; i < kParticles; ++i)
            particles.push_back(UIElement::createChild("particle_heal", UIElement::getScreen(), 0, true));
        body(particles);
        UIAffectorsWrapper::shutdown();
        UIElement::shutdown();
        render::shutdown();
    }
    vary::shutdown();
    file::shutdown();
    event::shutdown();
}

void BM_HealParticleWrappers(benchmark::State& state) {
    withParticles([&](const std::vector<UIElement*>& particles) {
        for (UIElement* particle : particles) {
            UIAffectorsWrapper* wrapper = UIAffectorsWrapper::create(particle, kEffectsQueue);
            if (!wrapper) {
                state.SkipWithError("no free wrapper");
                return;
            }
            wrapper->addAffector(new AlphaUIAffector(false, false, 0, 0.0f, kLong, 0.0f, 1.0f));
            wrapper->addAffector(new AlphaUIAffector(false, false, 0, 0.0f, kLong, 1.0f, 0.0f));
            wrapper->addAffector(new ScaleUIAffector(false, 0, false, 0.0f, kLong, 1.0f, 0.7f));
            wrapper->addAffector(new PositionUIAffector(glm::vec2(5.0f), false, 2, 0.0f, kLong));
            wrapper->addAffector(new PositionUIAffector(glm::vec2(0.0f, -60.0f), false, 1, 0.0f, kLong));
        }
        double seconds = 0.0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            vary::update(kFrame);
            seconds += secondsSince(start);
        }
        gWrapperSeconds = bench_support::perIteration(state, seconds);
        state.SetItemsProcessed(state.iterations() * kParticles * kAffectorsPerParticle);
    });
}

void BM_PlainTimeRanges(benchmark::State& state) {
    withParticles([&](const std::vector<UIElement*>& particles) {
        const int interpolations[kAffectorsPerParticle] = {0, 0, 0, 2, 1};
        std::vector<TimeRange> ranges;
        for (size_t i = 0; i < particles.size(); ++i)
            for (int type : interpolations)
                ranges.emplace_back(type, 0.0f, kLong);
        double seconds = 0.0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            for (size_t i = 0; i < particles.size(); ++i) {
                TimeRange* range = &ranges[i * kAffectorsPerParticle];
                for (int k = 0; k < kAffectorsPerParticle; ++k)
                    range[k].update(kFrame);
                UIElement* particle = particles[i];
                particle->setAlpha(range[0].getProgress(), false);
                particle->setAlpha(1.0f - range[1].getProgress(), false);
                particle->setScale(glm::vec2(1.0f - 0.3f * range[2].getProgress()), false);
                particle->setPos(glm::vec2(5.0f * range[3].getProgress()) +
                                     glm::vec2(0.0f, -60.0f * range[4].getProgress()),
                                 false);
            }
            seconds += secondsSince(start);
        }
        const double plain = bench_support::perIteration(state, seconds);
        if (gWrapperSeconds > 0.0 && plain > 0.0)
            state.counters["wrappers_vs_plain"] = gWrapperSeconds / plain;
        state.SetItemsProcessed(state.iterations() * kParticles * kAffectorsPerParticle);
    });
}

BENCHMARK(BM_HealParticleWrappers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainTimeRanges)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace heal_particles_bench
