// The trench assault's spawn cooldown over a full strip: eight cards for 300
// frames of a 5 s cooldown at 1/60 s, each card's sector rebuilt whenever its
// whole-degree angle changes. Rows:
//   BM_QORCooldownSectors  the indicators: us_per_frame, allocs_per_frame;
//   BM_SectorMeshCachePeer the reference: the same frames taking each angle's
//                          vertices from a 360-entry cache built before the
//                          run (the engine keeps at most 128 meshes alive, so
//                          the meshes themselves cannot be cached), with
//                          sectors_vs_mesh_cache = indicators / cache.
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
#include "bench/support/ui_library_world.h"
#include "sources/Features/Battle/UI/QOR/QORUnitCooldown.h"
#include "sources/Tools/UI/library/ui_library.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>
#include <vector>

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

BENCHMARK(BM_QORCooldownSectors)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SectorMeshCachePeer)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
