// A page of N sprites (64 × 64 images on a 1024 × 768 screen; N = 2000, and
// 200 for the smoke run) under a full-screen popup background, drawn on the
// software Metal device. Rows:
//   BM_PopupOverPage/0/N  the background without the opaque prop: the page is
//                         drawn under it every frame;
//   BM_PopupOverPage/1/N  with UIPOpaque: the renderer skips every layer below;
// each reports draw calls and rasterised fragments per frame, frame time,
// and (on /1) the ratios plain / opaque of the three.
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "bench/vantor_ui_props/ui_props_engine.h"
#include "platform/metal/device.h"
#include "sources/Tools/UI/props/UIPOpaque.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace opaque_bench {
namespace {

using ui_props_bench::secondsSince;

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kWarmUpFrames = 3;

struct FrameFigures {
    double drawCalls = 0.0;
    double fragments = 0.0;
    double seconds = 0.0;
};
std::map<int64_t, FrameFigures> gPlain;

Material* makeMaterial(const char* name, uint32_t colour) {
    Texture* texture = Texture::create(TF_RGBA8888, 8, 8, colour, name);
    Material* material = Material::create(texture, name);
    texture->release();
    return material;
}

void BM_PopupOverPage(benchmark::State& state) {
    const bool opaque = state.range(0) != 0;
    const int kSprites = int(state.range(1));
    auto device = std::make_shared<mtl::Device>();
    ui_props_bench::withUIEngine(device, kWidth, kHeight, [&](OffscreenMetalView& view) {
        Material* tile = makeMaterial("bench_tile", 0xFF3080C0u);
        Material* paper = makeMaterial("bench_paper", 0xFFE0E0E0u);
        UIElement* page = UIElement::createChild("Page", UIElement::getScreen(), 0, false);
        page->setSize({float(kWidth), float(kHeight)});
        uint32_t seed = 12345;
        for (int i = 0; i < kSprites; ++i) {
            seed = seed * 1664525u + 1013904223u;
            UIElement* e = UIElement::createChild(("Tile" + std::to_string(i)).c_str(), page, i % 50, false);
            e->setSize({64.0f, 64.0f});
            e->setPos({float((seed >> 8) % (kWidth - 64)), float((seed >> 20) % (kHeight - 64))}, true);
            e->getProp<UIPImage>()->setMaterial(tile);
        }
        UIElement* back = UIElement::createChild("_popup_back", UIElement::getScreen(), 1000, false);
        back->setSize({float(kWidth), float(kHeight)});
        back->getProp<UIPImage>()->setMaterial(paper);
        if (opaque)
            back->getProp<UIPOpaque>()->setup();
        Render* r = render::get();
        const std::function<void()> frame = [r] {
            r->beginFrame();
            r->draw();
            r->endFrame();
        };
        for (int i = 0; i < kWarmUpFrames; ++i)
            view.frame(frame);
        device->resetStats();
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state)
            view.frame(frame);
        const double frames = double(std::max<int64_t>(1, state.iterations()));
        const FrameFigures figures{double(device->count(mtl::Stat::DrawCalls)) / frames,
                                   double(device->count(mtl::Stat::Fragments)) / frames,
                                   secondsSince(start) / frames};
        state.counters["draw_calls_per_frame"] = figures.drawCalls;
        state.counters["fragments_per_frame"] = figures.fragments;
        state.counters["ms_per_frame"] = figures.seconds * 1e3;
        const FrameFigures& plain = gPlain[kSprites];
        if (!opaque) {
            gPlain[kSprites] = figures;
        } else if (plain.drawCalls > 0.0) {
            state.counters["draw_calls_plain_vs_opaque"] = plain.drawCalls / figures.drawCalls;
            state.counters["fragments_plain_vs_opaque"] = plain.fragments / figures.fragments;
            state.counters["time_plain_vs_opaque"] = plain.seconds / figures.seconds;
        }
        back->destroy();
        page->destroy();
        UIElement::_deleteQueued();
        tile->release();
        paper->release();
    });
}

} // namespace

BENCHMARK(BM_PopupOverPage)->ArgsProduct({{0, 1}, {200, 2000}})->Unit(benchmark::kMillisecond);

} // namespace opaque_bench
