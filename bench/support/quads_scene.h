// The sprite scene the raster benchmarks draw (N textured 32 × 32 quads with
// alpha blending at 1024 × 768, the same pseudo-random places every run) and
// SDL2's software renderer drawing it as the peer measured in the same run.
// Benchmark thread only; everything is returned by value.
#pragma once

#include "bench/support/bench_timing.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

namespace quads_scene {

constexpr int kWidth = 1024, kHeight = 768, kSide = 32;

struct Position {
    int x, y;
};

inline std::vector<Position> positions(int count) {
    std::vector<Position> result;
    uint32_t state = 12345;
    auto next = [&state] { return state = state * 1664525u + 1013904223u; };
    for (int i = 0; i < count; ++i)
        result.push_back({int(next() >> 8) % (kWidth - kSide), int(next() >> 8) % (kHeight - kSide)});
    return result;
}

// RGBA texels: a colour gradient with alpha from 64 to 255.
inline std::vector<uint8_t> spriteTexels() {
    std::vector<uint8_t> texels;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            texels.insert(texels.end(),
                          {uint8_t(x * 8), uint8_t(y * 8), uint8_t(255 - x * 4), uint8_t(64 + y * 6)});
    return texels;
}

using bench_support::secondsSince;

// CPU time of the whole process, which on a shared machine measures a
// single-threaded subject's cost better than the wall clock.
inline double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The peer row: each iteration clears an offscreen surface and draws
// state.range(0) quads through SDL's software renderer. Where `subject` holds
// seconds per frame for the same count (measured earlier in the run), the row
// reports subject / SDL as the counter `ratioName`, of wall-clock seconds or,
// for a subject that measured the process's CPU seconds, of those. A run
// where SDL cannot set up is skipped with SDL's error. Each subject and ratio
// name is one pair.
struct Subject {
    const std::map<int64_t, double>* secondsPerFrame;
    const char* ratioName;
    bool cpu = false;
};
inline void sdl2SoftwareQuads(benchmark::State& state, std::initializer_list<Subject> subjects) {
    const int count = int(state.range(0));
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    const std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(
        surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr, SDL_DestroyRenderer);
    const std::unique_ptr<SDL_Texture, decltype(&SDL_DestroyTexture)> texture(
        renderer ? SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                     kSide, kSide)
                 : nullptr,
        SDL_DestroyTexture);
    if (!texture) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    const auto texels = spriteTexels(); // R, G, B, A bytes = ABGR8888 words
    SDL_UpdateTexture(texture.get(), nullptr, texels.data(), kSide * 4);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    const auto places = positions(count);

    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = processCpuSeconds();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer.get());
        for (const Position& p : places) {
            const SDL_Rect rect{p.x, p.y, kSide, kSide};
            SDL_RenderCopy(renderer.get(), texture.get(), nullptr, &rect);
        }
        SDL_RenderFlush(renderer.get());
    }
    const double seconds = secondsSince(start) / double(state.iterations());
    const double cpuSeconds = (processCpuSeconds() - cpuStart) / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * count);
    for (const Subject& subject : subjects)
        if (const auto found = subject.secondsPerFrame->find(count); found != subject.secondsPerFrame->end())
            state.counters[subject.ratioName] = found->second / (subject.cpu ? cpuSeconds : seconds);
}

inline void sdl2SoftwareQuads(benchmark::State& state, const std::map<int64_t, double>& subject,
                              const char* ratioName) {
    sdl2SoftwareQuads(state, {Subject{&subject, ratioName}});
}

} // namespace quads_scene
