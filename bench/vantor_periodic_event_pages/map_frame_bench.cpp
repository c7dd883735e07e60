// Whole frames of the operations map (six 500-texel tiles at scale 4 on the
// 5700 x 2870 map, the countries' names, the header) on the started engine
// and game context, a quarter of the tablet screen: with the view at the top
// left (Arg 0) and scrolled to the far corner (Arg 1). Peer in the same run:
// pixman compositing (OVER) the same visible tile pixels into a frame of the
// same size. The map clips before rasterising when both views cost the same.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "bench/support/smoke_size.h"
#include "bench/support/sole_world.h"
#include "bench/support/war_base_world.h"
#include "sources/Features/PeriodicEvent/Api/PeriodicEvent.h"
#include "sources/Features/PeriodicEvent/UI/Pages/PeriodicEventMapPage.h"
#include "sources/Features/PeriodicEvent/UI/Pages/PeriodicEventPage.h"
#include "sources/Features/WarBase/Api/WarBase.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <array>
#include <vector>

namespace map_frame_bench {
namespace {

using periodic_event::api::PeriodicEvent;
using periodic_event::ui::PeriodicEventMapPage;

constexpr int64_t kNow = 1767744000;
constexpr const char* kAtlases[] = {"ui_library", "economy", "warbase_hud", "periodic_event",
                                    "periodic_event_map"};
// The frame: the tablet screen at a quarter, as the world draws it.
constexpr int kFrameW = 256, kFrameH = 192;
// Screen points per frame pixel, and the map's far corner offset in points.
constexpr float kCoef = 4.0f;
constexpr float kCornerX = 5700.0f - 1024.0f, kCornerY = 2870.0f - 768.0f;

struct Registered {
    Registered() {
        war_base::api::WarBase::registerFeature();
        periodic_event::ui::PeriodicEventPage::registerPage();
    }
};

struct Game : Registered, bench_support::WarBaseWorld {
    Game() {
        startWorld();
        startUi({std::begin(kAtlases), std::end(kAtlases)});
        enter(bench_support::typicalBaseEnvelope(kNow));
        PeriodicEvent::testing::create();
        PeriodicEvent::testing::setMissions(0, 1, {});
    }
    ~Game() {
        page_manager::shutdown();
        PeriodicEvent::testing::remove();
        gameAPI::context::stop();
        stopUi();
    }
};

Game& game() {
    return bench_support::soleWorld<Game>();
}

void BM_MapFrame(benchmark::State& state) {
    if (!game().entered()) {
        state.SkipWithError("the owner did not enter");
        return;
    }
    page_manager::gotoPage(PeriodicEventMapPage::getPageName(), Page::Params());
    for (int i = 0; i < bench_support::bySmoke(30, 3); ++i)
        game().frame();
    BasePage* page = dynamic_cast<BasePage*>(page_manager::getCurrentPage());
    UIElement* scroller = page && page->getRoot() ? page->getRoot()->getChild("Scroller") : nullptr;
    if (!scroller) {
        state.SkipWithError("the map did not open");
        return;
    }
    scroller->getProp<UIPScroller>()->scrollTo(state.range(0) ? glm::vec2(kCornerX, kCornerY)
                                                              : glm::vec2(0.0f));
    game().frame();
    for (auto _ : state)
        game().frame();
    state.counters["offset_x"] = scroller->getProp<UIPScroller>()->getOffset().x;
}
BENCHMARK(BM_MapFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Peer: the tiles' pixels that the view shows, one texel per frame pixel at
// this scale, composited over a cleared frame.
void BM_PixmanPeer(benchmark::State& state) {
    constexpr int kTile = 512;
    std::vector<uint32_t> texels(size_t(kTile) * kTile);
    for (size_t i = 0; i < texels.size(); ++i)
        texels[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
    std::array<pixman_image_t*, 6> tiles{};
    for (pixman_image_t*& tile : tiles)
        tile = pixman_image_create_bits(PIXMAN_a8r8g8b8, kTile, kTile, texels.data(), kTile * 4);
    std::vector<uint32_t> pixels(size_t(kFrameW) * kFrameH);
    pixman_image_t* frame =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, kFrameW, kFrameH, pixels.data(), kFrameW * 4);
    const float viewX = state.range(0) ? kCornerX : 0.0f, viewY = state.range(0) ? kCornerY : 0.0f;
    const pixman_color_t clear = {0, 0, 0, 0xFFFF};
    pixman_image_t* fill = pixman_image_create_solid_fill(&clear);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_SRC, fill, nullptr, frame, 0, 0, 0, 0, 0, 0, kFrameW, kFrameH);
        for (int t = 0; t < 6; ++t) {
            // A tile covers 2000 points, 500 frame pixels; its place in frame pixels.
            const int left = int((2000.0f * float(t % 3) - viewX) / kCoef);
            const int top = int((2000.0f * float(t / 3) - viewY) / kCoef);
            if (left >= kFrameW || top >= kFrameH || left + 500 <= 0 || top + 500 <= 0)
                continue;
            pixman_image_composite32(PIXMAN_OP_OVER, tiles[size_t(t)], nullptr, frame, 0, 0, 0, 0, left, top,
                                     500, 500);
        }
        benchmark::DoNotOptimize(pixels.data());
    }
    pixman_image_unref(fill);
    pixman_image_unref(frame);
    for (pixman_image_t* tile : tiles)
        pixman_image_unref(tile);
}
BENCHMARK(BM_PixmanPeer)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace map_frame_bench
