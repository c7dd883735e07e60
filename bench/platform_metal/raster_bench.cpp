// Software rasterizer throughput: N textured 32 × 32 quads with alpha
// blending into a 1024 × 768 target, one draw per quad as the renderer
// issues them, against SDL2's software renderer drawing the same quads into
// an offscreen surface in the same run. The SDL rows report
// standin_vs_sdl = stand-in time / SDL time for the same N.
#include "platform/metal/mtl.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <chrono>
#include <map>
#include <vector>

namespace {

constexpr int kWidth = 1024, kHeight = 768, kSide = 32;

struct Quad {
    int x, y;
};

// The same pseudo-random positions for both renderers.
std::vector<Quad> quads(int count) {
    std::vector<Quad> result;
    uint32_t state = 12345;
    auto next = [&state] { return state = state * 1664525u + 1013904223u; };
    for (int i = 0; i < count; ++i)
        result.push_back({int(next() >> 8) % (kWidth - kSide), int(next() >> 8) % (kHeight - kSide)});
    return result;
}

// RGBA texels: a colour gradient with alpha from 64 to 255.
std::vector<uint8_t> spriteTexels() {
    std::vector<uint8_t> texels;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            texels.insert(texels.end(), {uint8_t(x * 8), uint8_t(y * 8), uint8_t(255 - x * 4), uint8_t(64 + y * 6)});
    return texels;
}

std::map<int64_t, double> gStandinSecondsPerFrame;

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_StandinQuads(benchmark::State& state) {
    const int count = int(state.range(0));
    auto device = mtl::createSystemDefaultDevice();
    auto queue = device->newCommandQueue();
    auto library = device->newDefaultLibrary();
    auto target = device->newTexture([] {
        auto d = mtl::TextureDescriptor::texture2DDescriptor(mtl::PixelFormat::BGRA8Unorm, kWidth, kHeight, false);
        d.usage = mtl::TextureUsageShaderRead | mtl::TextureUsageRenderTarget;
        return d;
    }());
    auto sprite =
        device->newTexture(mtl::TextureDescriptor::texture2DDescriptor(mtl::PixelFormat::RGBA8Unorm, kSide, kSide, false));
    const auto texels = spriteTexels();
    sprite->replaceRegion({0, 0, kSide, kSide}, 0, texels.data(), kSide * 4);
    auto sampler = device->newSamplerState({});

    mtl::RenderPipelineDescriptor pipeline;
    pipeline.vertexFunction = library->newFunctionWithName("vertexSprite");
    pipeline.fragmentFunction = library->newFunctionWithName("fragmentSprite");
    auto& color = pipeline.colorAttachments[0];
    color.pixelFormat = mtl::PixelFormat::BGRA8Unorm;
    color.blendingEnabled = true;
    color.sourceRGBBlendFactor = mtl::BlendFactor::SourceAlpha;
    color.destinationRGBBlendFactor = mtl::BlendFactor::OneMinusSourceAlpha;
    color.sourceAlphaBlendFactor = color.destinationAlphaBlendFactor = mtl::BlendFactor::One;
    std::string error;
    auto state0 = device->newRenderPipelineState(pipeline, &error);

    const glm::mat4 projection = glm::ortho(0.0f, float(kWidth), float(kHeight), 0.0f, -1.0f, 1.0f);
    auto projectionBuffer = device->newBuffer(&projection, sizeof projection, 0);
    std::vector<float> vertices;
    for (const Quad& q : quads(count)) {
        const float x0 = float(q.x), y0 = float(q.y), x1 = x0 + kSide, y1 = y0 + kSide;
        const float corner[4][4] = {{x0, y0, 0, 0}, {x1, y0, 1, 0}, {x0, y1, 0, 1}, {x1, y1, 1, 1}};
        for (int i : {0, 1, 2, 2, 1, 3})
            vertices.insert(vertices.end(), {corner[i][0], corner[i][1], corner[i][2], corner[i][3], 1, 1, 1, 1});
    }

    mtl::RenderPassDescriptor pass;
    pass.colorAttachments[0].texture = target;
    pass.colorAttachments[0].loadAction = mtl::LoadAction::Clear;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        auto commands = queue->commandBuffer();
        auto encoder = commands->renderCommandEncoder(pass);
        encoder->setRenderPipelineState(state0);
        encoder->setVertexBuffer(projectionBuffer, 0, 1);
        encoder->setFragmentTexture(sprite, 0);
        encoder->setFragmentSamplerState(sampler, 0);
        // The renderer uploads the frame's sprite vertices once, then draws each sprite.
        encoder->setVertexBuffer(device->newBuffer(vertices.data(), vertices.size() * sizeof(float), 0), 0, 0);
        for (int i = 0; i < count; ++i)
            encoder->drawPrimitives(mtl::PrimitiveType::Triangle, uint32_t(i) * 6, 6);
        encoder->endEncoding();
        commands->commit();
    }
    gStandinSecondsPerFrame[count] = secondsSince(start) / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["fragments_per_frame"] =
        double(device->count(mtl::Stat::Fragments)) / double(std::max<int64_t>(1, state.iterations()));
}

void BM_Sdl2SoftwareQuads(benchmark::State& state) {
    const int count = int(state.range(0));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    SDL_Texture* texture =
        renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kSide, kSide)
                 : nullptr;
    if (!texture) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    const auto texels = spriteTexels(); // R, G, B, A bytes = ABGR8888 words
    SDL_UpdateTexture(texture, nullptr, texels.data(), kSide * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const auto positions = quads(count);

    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const Quad& q : positions) {
            const SDL_Rect rect{q.x, q.y, kSide, kSide};
            SDL_RenderCopy(renderer, texture, nullptr, &rect);
        }
        SDL_RenderFlush(renderer);
    }
    const double seconds = secondsSince(start) / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * count);
    if (const auto standin = gStandinSecondsPerFrame.find(count); standin != gStandinSecondsPerFrame.end())
        state.counters["standin_vs_sdl"] = standin->second / seconds;

    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

BENCHMARK(BM_StandinQuads)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sdl2SoftwareQuads)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
