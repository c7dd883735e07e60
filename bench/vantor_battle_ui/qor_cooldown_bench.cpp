// The trench assault's spawn cooldown over a full strip: eight cards for 300
// frames of a 5 s cooldown at 1/60 s, each card's sector rebuilt whenever its
// whole-degree angle changes. Rows:
//   BM_QORCooldownSectors  the indicators: us_per_frame, allocs_per_frame;
//   BM_SectorMeshCachePeer the reference: the same frames taking each angle's
//                          vertices from a 360-entry cache built before the
//                          run (the engine keeps at most 128 meshes alive, so
//                          the meshes themselves cannot be cached), with
//                          sectors_vs_mesh_cache = indicators / cache;
//   BM_QORSectorsStandinRaster  the eight sectors of one frame (45° to 360°)
//                          drawn by the Metal stand-in into a 1024 × 768
//                          target, one draw per sector over a 32 × 32 mask;
//   BM_QORSectorsSdlGeometryPeer the same fans through SDL2's software
//                          SDL_RenderGeometry into a 1024 × 768 surface, with
//                          standin_vs_sdl = stand-in / SDL per frame.
// Run from the source tree, whose data folder has the placeholder atlas.
#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/graphics/2d/MeshSprite.h"
#include "TolmarEngine/native/graphics/2d/SSI/SSISpriteMesh.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/render/Mesh.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "bench/support/allocation_count.h"
#include "bench/support/bench_timing.h"
#include "bench/support/blended_sprites.h"
#include "bench/support/quads_scene.h"
#include "bench/support/ui_library_world.h"
#include "platform/metal/mtl.h"
#include "sources/Features/Battle/UI/QOR/QORUnitCooldown.h"
#include "sources/Tools/UI/library/ui_library.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <chrono>
#include <memory>
#include <vector>

namespace qor_cooldown_bench {
namespace {

using battle::ui::QORUnitCooldown;
using bench_support::secondsSince;

constexpr int kCards = 8;
constexpr int kFrames = 300;
constexpr float kStep = 1.0f / 60.0f;
constexpr float kCooldown = 5.0f;
const glm::vec2 kCardSize{108.0f, 158.4f};

double gSectorSeconds = 0.0;

float fractionAt(int frame) {
    return 1.0f - float(frame) * kStep / kCooldown;
}

// Eight card holders under a fresh root; the root is the caller's to destroy.
std::vector<UIElement*> makeCards(UIElement*& root) {
    root = UIElement::createChild("Root", UIElement::getScreen(), 0, true);
    std::vector<UIElement*> cards;
    for (int i = 0; i < kCards; ++i) {
        UIElement* card = ui_lib::empty::create("Card", kCardSize, {100.0f * float(i), 0.0f});
        root->addChild(card);
        cards.push_back(card);
    }
    return cards;
}

void reportFrames(benchmark::State& state, double seconds, uint64_t allocations) {
    const double frames = double(state.iterations()) * kFrames;
    state.counters["us_per_frame"] = seconds / frames * 1e6;
    state.counters["allocs_per_frame"] = double(allocations) / frames;
}

void BM_QORCooldownSectors(benchmark::State& state) {
    const bench_support::AllocationCounting counting;
    ui_library_world::withUILibrary({"battle_qor_hud"}, [&] {
        // The sectors are drawn only while the application is in front.
        app::state::setActive(true);
        double total = 0.0;
        uint64_t allocations = 0;
        for (auto _ : state) {
            UIElement* root = nullptr;
            std::vector<UIElement*> cards = makeCards(root);
            std::vector<std::unique_ptr<QORUnitCooldown>> cooldowns;
            for (UIElement* card : cards)
                cooldowns.push_back(std::make_unique<QORUnitCooldown>(card));
            const uint64_t before = bench_support::heapAllocations();
            const auto start = std::chrono::steady_clock::now();
            for (int frame = 0; frame < kFrames; ++frame)
                for (const std::unique_ptr<QORUnitCooldown>& cooldown : cooldowns) {
                    cooldown->setSize(cooldown->getOwnerSize());
                    cooldown->update(fractionAt(frame));
                }
            total += secondsSince(start);
            allocations += bench_support::heapAllocations() - before;
            cooldowns.clear();
            root->destroy();
        }
        gSectorSeconds = total;
        reportFrames(state, total, allocations);
    });
}

void BM_SectorMeshCachePeer(benchmark::State& state) {
    const bench_support::AllocationCounting counting;
    ui_library_world::withUILibrary({"battle_qor_hud"}, [&] {
        Material* mask = Material::get(QORUnitCooldown::kMaskMaterial);
        if (!mask) {
            state.SkipWithError("no mask material");
            return;
        }
        struct Vertex {
            glm::vec2 position;
            glm::vec2 texCoord;
        };
        static const VertexDecl kDecl = VertexDecl::make({{VU_POSITION, 2}, {VU_TEXCOORD, 2}});
        std::array<std::vector<Vertex>, 361> cache{};
        for (unsigned angle = 1; angle <= 360; ++angle)
            for (const glm::vec2& point : QORUnitCooldown::sectorTriangles(kCardSize, angle))
                cache[angle].push_back({point, point / kCardSize});
        double total = 0.0;
        uint64_t allocations = 0;
        for (auto _ : state) {
            UIElement* root = nullptr;
            std::vector<UIElement*> cards = makeCards(root);
            std::vector<unsigned> shown(kCards, 0);
            const uint64_t before = bench_support::heapAllocations();
            const auto start = std::chrono::steady_clock::now();
            for (int frame = 0; frame < kFrames; ++frame)
                for (int i = 0; i < kCards; ++i) {
                    const unsigned angle = unsigned(fractionAt(frame) * 360.0f);
                    if (angle == shown[size_t(i)])
                        continue;
                    shown[size_t(i)] = angle;
                    MeshSprite* sprite = nullptr;
                    if (angle) {
                        const std::vector<Vertex>& vertices = cache[angle];
                        Mesh* mesh =
                            mesh::create(vertices.data(), unsigned(vertices.size()), PK_TRIANGLES, kDecl);
                        sprite = MeshSprite::create(mesh, mask->getTexture(), 0);
                        mesh->release();
                        if (SpriteShaderInfo* shader = SSISpriteMesh::obtain()) {
                            sprite->setShaderInfo(shader);
                            shader->release();
                        }
                    }
                    cards[size_t(i)]->getProp<UIPImage>()->setSprite(sprite);
                }
            total += secondsSince(start);
            allocations += bench_support::heapAllocations() - before;
            root->destroy();
        }
        reportFrames(state, total, allocations);
        if (total > 0.0 && gSectorSeconds > 0.0)
            state.counters["sectors_vs_mesh_cache"] = gSectorSeconds / total;
    });
}

// One frame's fans: card i at 45° × (i + 1), side by side across the target,
// as (x, y, u, v) per point, texture coordinates over the whole mask; card i
// draws points firsts[i] up to firsts[i + 1].
struct FrameFans {
    std::vector<std::array<float, 4>> points;
    std::vector<uint32_t> firsts;
};

FrameFans frameFans() {
    FrameFans fans;
    for (int i = 0; i < kCards; ++i) {
        fans.firsts.push_back(uint32_t(fans.points.size()));
        const glm::vec2 origin{8.0f + 126.0f * float(i), 300.0f};
        for (const glm::vec2& point : QORUnitCooldown::sectorTriangles(kCardSize, 45u * unsigned(i + 1)))
            fans.points.push_back(
                {origin.x + point.x, origin.y + point.y, point.x / kCardSize.x, point.y / kCardSize.y});
    }
    fans.firsts.push_back(uint32_t(fans.points.size()));
    return fans;
}

double gStandinRasterSeconds = 0.0;

void BM_QORSectorsStandinRaster(benchmark::State& state) {
    using namespace quads_scene;
    auto device = mtl::createSystemDefaultDevice();
    auto queue = device->newCommandQueue();
    auto library = device->newDefaultLibrary();
    auto target = bench_support::frameTarget(*device, kWidth, kHeight);
    auto mask = device->newTexture(
        mtl::TextureDescriptor::texture2DDescriptor(mtl::PixelFormat::RGBA8Unorm, kSide, kSide, false));
    const auto texels = spriteTexels();
    mask->replaceRegion({0, 0, kSide, kSide}, 0, texels.data(), kSide * 4);
    auto sampler = device->newSamplerState({});
    std::string error;
    auto pipelineState = bench_support::blendedSprites(*device, *library, error);
    if (!pipelineState) {
        state.SkipWithError(error.c_str());
        return;
    }
    const glm::mat4 projection = glm::ortho(0.0f, float(kWidth), float(kHeight), 0.0f, -1.0f, 1.0f);
    auto projectionBuffer = device->newBuffer(&projection, sizeof projection, 0);
    const FrameFans fans = frameFans();
    const std::vector<uint32_t>& firsts = fans.firsts;
    std::vector<float> vertices;
    for (const auto& point : fans.points)
        vertices.insert(vertices.end(), {point[0], point[1], point[2], point[3], 0, 0, 0, 0.6f});
    mtl::RenderPassDescriptor pass;
    pass.colorAttachments[0].texture = target;
    pass.colorAttachments[0].loadAction = mtl::LoadAction::Clear;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        auto commands = queue->commandBuffer();
        auto encoder = commands->renderCommandEncoder(pass);
        encoder->setRenderPipelineState(pipelineState);
        encoder->setVertexBuffer(projectionBuffer, 0, 1);
        encoder->setFragmentTexture(mask, 0);
        encoder->setFragmentSamplerState(sampler, 0);
        encoder->setVertexBuffer(device->newBuffer(vertices.data(), vertices.size() * sizeof(float), 0), 0,
                                 0);
        for (int i = 0; i < kCards; ++i)
            encoder->drawPrimitives(mtl::PrimitiveType::Triangle, firsts[size_t(i)],
                                    firsts[size_t(i) + 1] - firsts[size_t(i)]);
        encoder->endEncoding();
        commands->commit();
    }
    gStandinRasterSeconds = secondsSince(start) / double(state.iterations());
    state.counters["fragments_per_frame"] =
        double(device->count(mtl::Stat::Fragments)) / double(std::max<int64_t>(1, state.iterations()));
    mtl::testing::reset();
}

void BM_QORSectorsSdlGeometryPeer(benchmark::State& state) {
    using namespace quads_scene;
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    const std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(
        surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr, SDL_DestroyRenderer);
    const std::unique_ptr<SDL_Texture, decltype(&SDL_DestroyTexture)> mask(
        renderer ? SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                     kSide, kSide)
                 : nullptr,
        SDL_DestroyTexture);
    if (!mask) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    const auto texels = spriteTexels();
    SDL_UpdateTexture(mask.get(), nullptr, texels.data(), kSide * 4);
    SDL_SetTextureBlendMode(mask.get(), SDL_BLENDMODE_BLEND);
    const FrameFans fans = frameFans();
    const std::vector<uint32_t>& firsts = fans.firsts;
    std::vector<SDL_Vertex> vertices;
    for (const auto& point : fans.points)
        vertices.push_back({{point[0], point[1]}, {0, 0, 0, 153}, {point[2], point[3]}});
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer.get());
        // One call per card, as the stand-in draws them.
        for (int i = 0; i < kCards; ++i)
            SDL_RenderGeometry(renderer.get(), mask.get(), vertices.data() + firsts[size_t(i)],
                               int(firsts[size_t(i) + 1] - firsts[size_t(i)]), nullptr, 0);
        SDL_RenderFlush(renderer.get());
    }
    const double seconds = secondsSince(start) / double(state.iterations());
    if (gStandinRasterSeconds > 0.0 && seconds > 0.0)
        state.counters["standin_vs_sdl"] = gStandinRasterSeconds / seconds;
}

BENCHMARK(BM_QORCooldownSectors)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SectorMeshCachePeer)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_QORSectorsStandinRaster)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_QORSectorsSdlGeometryPeer)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

} // namespace qor_cooldown_bench
