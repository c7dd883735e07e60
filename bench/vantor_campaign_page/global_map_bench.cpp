// The world map popup over the started engine and game context, a new
// player at the campaign's start. Rows:
//   BM_PlainSpritesFrames  the peer, measured first: whole frames of a layer of
//                          150 plain images of the map's countries, without
//                          the alpha clamp: frame_p50_ms;
//   BM_MapShow             opening the map: the popup's creation and _onShow
//                          up to its first frame: show_ms;
//   BM_MapFramesAtRest     whole frames with the map open and its opening
//                          over: frame_p50_ms, with map_vs_plain = map p50 /
//                          peer p50.
//
// Measured on the shared development machine in the sanitized Debug build
// (-O1, address and undefined-behaviour checks), wall time at a quarter of
// the tablet screen: the peer's frame 2.7 ms; the map's show 9.8 ms; the
// map's frame at rest 1.8 ms (0.68 x the peer: most countries lie outside
// the scroller's view and are clipped).
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "bench/support/bench_timing.h"
#include "bench/support/smoke_size.h"
#include "bench/support/sole_world.h"
#include "bench/support/war_base_world.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Campaign/Api/Campaign.h"
#include "sources/Features/Campaign/UI/Popups/CampaignGlobalMapPopup.h"
#include "sources/Features/Campaign/UI/Popups/campaign_popups.h"
#include "sources/PostEffects/SSISpriteAlphaClamp.h"
#include "sources/Tools/UI/library/ui_library.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace global_map_bench {
namespace {

using campaign::ui::CampaignGlobalMapPopup;

constexpr int64_t kNow = 1767744000;
constexpr int kPlainSprites = 150;
const int kFrames = bench_support::bySmoke(120, 10);

// The typical base with the new player's campaign.
std::string ownerEnvelope() {
    proto_vantor::OwnerEnterResponse response;
    for (const char* name : {"enter_base_typical", "campaign_new"}) {
        std::ifstream in(test_support::sourceDir() + "/tests/fixtures/owner/" + name + ".textproto");
        std::stringstream text;
        text << in.rdbuf();
        proto_vantor::OwnerEnterResponse part;
        if (!in || !google::protobuf::TextFormat::ParseFromString(text.str(), &part))
            return {};
        response.MergeFrom(part);
    }
    return bench_support::envelopeOf(response.SerializeAsString(), static_cast<int32_t>(kNow));
}

struct Game : bench_support::WarBaseWorld {
    Game() {
        startWorld();
        startUi({"ui_library"});
        SSISpriteAlphaClamp::init();
        campaign::api::Campaign::registerFeature();
        campaign::ui::registerPopups();
        enter(ownerEnvelope());
    }
    ~Game() {
        page_manager::shutdown();
        gameAPI::context::stop();
        campaign::api::Campaign::registerFeature(false);
        SSISpriteAlphaClamp::shutdown();
        stopUi();
    }
};

Game& game() {
    return bench_support::soleWorld<Game>();
}

double gPlainMedianMs = 0.0;

double median(std::vector<double> frames) {
    std::sort(frames.begin(), frames.end());
    return frames.empty() ? 0.0 : frames[frames.size() / 2] * 1000.0;
}

std::vector<double> timedFrames(benchmark::State& state) {
    std::vector<double> frames;
    for (auto _ : state)
        for (int i = 0; i < kFrames; ++i) {
            const auto start = std::chrono::steady_clock::now();
            game().frame();
            frames.push_back(bench_support::secondsSince(start));
        }
    return frames;
}

void closeMap() {
    PopupPage::closeAllPopups();
    for (int i = 0; i < 60; ++i)
        game().frame();
}

void BM_PlainSpritesFrames(benchmark::State& state) {
    if (!game().entered()) {
        state.SkipWithError("the owner did not enter");
        return;
    }
    UIElement* layer = ui_lib::empty::create("Plain", glm::vec2(1024.0f, 768.0f), glm::vec2(0.0f));
    for (int i = 0; i < kPlainSprites; ++i)
        layer->addChild(ui_lib::image::create("campaign_france",
                                              glm::vec2(float(i % 15) * 60.0f, float(i / 15) * 70.0f)));
    UIElement::getScreen()->addChild(layer);
    gPlainMedianMs = median(timedFrames(state));
    state.counters["frame_p50_ms"] = gPlainMedianMs;
    UIElement::destroyElement(layer);
}

void BM_MapShow(benchmark::State& state) {
    if (!game().entered()) {
        state.SkipWithError("the owner did not enter");
        return;
    }
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        PopupPage::show(CampaignGlobalMapPopup::getPageName(), nullptr);
        game().frame();
        seconds += bench_support::secondsSince(start);
        state.PauseTiming();
        closeMap();
        state.ResumeTiming();
    }
    state.counters["show_ms"] = bench_support::perIteration(state, seconds) * 1000.0;
}

void BM_MapFramesAtRest(benchmark::State& state) {
    if (!game().entered() || !PopupPage::show(CampaignGlobalMapPopup::getPageName(), nullptr)) {
        state.SkipWithError("the map did not open");
        return;
    }
    // Past the opening and the scroll to the current country.
    for (int i = 0; i < 240; ++i)
        game().frame();
    const double mapMs = median(timedFrames(state));
    state.counters["frame_p50_ms"] = mapMs;
    if (gPlainMedianMs > 0.0)
        state.counters["map_vs_plain"] = mapMs / gPlainMedianMs;
    closeMap();
}

BENCHMARK(BM_PlainSpritesFrames)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapShow)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapFramesAtRest)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace global_map_bench
