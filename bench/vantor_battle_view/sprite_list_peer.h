// The battle view's raster peer: the visible sprites of the engine's list as
// screen rectangles, and SDL2's software renderer drawing those rectangles
// with the quad scene's texture at 1024 × 768. Benchmark thread only;
// everything is returned by value.
#pragma once

#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "bench/support/bench_timing.h"
#include "bench/support/quads_scene.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <glm/vec2.hpp>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace sprite_list_peer {

struct Rect {
    int x, y, w, h;
};

// The visible sprites on the screen as the renderer places them: around
// the 2D camera, zoomed by their layer's scale.
inline std::vector<Rect> visibleSprites() {
    std::vector<Rect> rects;
    Render* render = render::get();
    if (!render)
        return rects;
    const Camera2D& camera = render->getCamera2D();
    const glm::vec2 centre = camera.getPosition() + camera.getOffset();
    const glm::vec2 screenCentre = render->getScreenSize() * 0.5f;
    for (const Sprite* sprite = Sprite::getRoot(); sprite; sprite = sprite->getNext()) {
        if (!sprite->isVisible() || sprite->getColor().a <= 0.0f)
            continue;
        const float zoom = render->getLayerScaleProduct(sprite->getLayer());
        const glm::vec2 size = sprite->getSize() * sprite->getScale();
        const glm::vec2 corner =
            (sprite->getPosition() + (sprite->getSize() - size) * 0.5f - centre) * zoom + screenCentre;
        rects.push_back(
            {int(corner.x), int(corner.y), std::max(1, int(size.x * zoom)), std::max(1, int(size.y * zoom))});
    }
    return rects;
}

// Wall and process CPU seconds per drawing.
struct Timing {
    double seconds = 0.0;
    double cpuSeconds = 0.0;
};

// Each iteration clears an offscreen surface and draws the rectangles; false,
// with the state skipped on SDL's error, when SDL cannot set up.
inline bool drawWithSdl(benchmark::State& state, const std::vector<Rect>& rects, Timing& timing) {
    using quads_scene::kSide;
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, quads_scene::kWidth, quads_scene::kHeight, 32,
                                       SDL_PIXELFORMAT_ARGB8888),
        SDL_FreeSurface);
    const std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(
        surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr, SDL_DestroyRenderer);
    const std::unique_ptr<SDL_Texture, decltype(&SDL_DestroyTexture)> texture(
        renderer ? SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                     kSide, kSide)
                 : nullptr,
        SDL_DestroyTexture);
    if (!texture) {
        state.SkipWithError(SDL_GetError());
        return false;
    }
    const auto texels = quads_scene::spriteTexels();
    SDL_UpdateTexture(texture.get(), nullptr, texels.data(), kSide * 4);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = quads_scene::processCpuSeconds();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer.get());
        for (const Rect& r : rects) {
            const SDL_Rect rect{r.x, r.y, r.w, r.h};
            SDL_RenderCopy(renderer.get(), texture.get(), nullptr, &rect);
        }
        SDL_RenderFlush(renderer.get());
    }
    timing.seconds = bench_support::secondsSince(start) / double(state.iterations());
    timing.cpuSeconds = (quads_scene::processCpuSeconds() - cpuStart) / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * int64_t(rects.size()));
    return true;
}

} // namespace sprite_list_peer
