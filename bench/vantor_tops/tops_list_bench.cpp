// The leaderboards popup's list over a 100-member ranking (the own place 150,
// so 98 rows with the appended own row), on the started engine and game
// context with the popup open over the entered owner.
//   - BM_ValidatorStateCalls: 10,000 of the list validator's state checks
//     (getTopState of the shown kind, which asks the request cache whether
//     the stored answer is still fresh); peer BM_PlainStateReads: the same
//     count of plain reads of the stored state. "ns_per_call" is one check.
//   - BM_TopsListScroll: the content rebuilt and its list scrolled 20 points
//     a frame for 100 frames towards its later rows, each frame updated and
//     drawn; peer BM_BareRowsScroll: the same with rows of empty elements of
//     the row's size. "p95_frame_us" is the 95th percentile of one scrolled
//     frame. Both fail when the list's first row has not moved.
// Run from the source tree, where the game's font list is found.
//
// Measured on the shared development machine in the sanitized Debug build
// (median of 3): a validator state check 2.37 us, a plain read 19 ns, about
// 124 times; a check serialises the request, hashes it and walks the cache,
// so a list that validates many indices a frame pays microseconds for each.
// The list's rows 381 ms CPU for one rebuild and 100 scrolled frames, p95
// frame 5.4 ms; the bare rows 272 ms, p95 frame 4.5 ms: 1.40 times the peer.
// The 2,000 points bring about 29 rows into view; making those rows is what
// the list pays over the peer.
#include "TolmarEngine/native/ui/page_manager.h"
#include "bench/support/bench_timing.h"
#include "bench/support/fixture_config.h"
#include "bench/support/game_fonts.h"
#include "bench/support/smoke_size.h"
#include "bench/support/sole_world.h"
#include "bench/support/war_base_world.h"
#include "sources/Features/Tops/Api/Tops.h"
#include "sources/Features/Tops/UI/TopsPopup.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "tests/support/game/top_info_answer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace tops_list_bench {
namespace {

using tops::api::Tops;
using tops::ui::TopsPopup;
using TopType = Tops::TopType;

constexpr int32_t kNow = 1'700'000'000;
constexpr int kMembers = 100;
// Members 4 to 100 and the appended own row.
constexpr unsigned kRows = kMembers - 3 + 1;
constexpr int kStateCalls = 10'000;
constexpr const char* kAtlases[] = {"ui_library",    "economy",        "tops",        "tournaments",
                                    "battle_popups", "player_profile", "rating_arena"};

std::string ownerEnvelope() {
    proto_vantor::OwnerEnterResponse response;
    response.mutable_profile()->mutable_player_info()->set_account_id("bench-owner");
    return bench_support::envelopeOf(response.SerializeAsString(), kNow);
}

struct Registered {
    Registered() {
        Tops::registerFeature();
        tops::ui::registerPopups();
    }
    ~Registered() { Tops::registerFeature(false); }
};

struct Game : Registered, bench_support::WarBaseWorld {
    Game() {
        startWorld();
        bench_support::loadGameFonts();
        startUi({std::begin(kAtlases), std::end(kAtlases)});
        mConfigs = bench_support::installFixtureConfig(Tops::kMilestonesConfig, "top_milestone_rewards");
        enter(ownerEnvelope());
        mLoaded = entered() && loadRanking();
    }
    ~Game() {
        page_manager::shutdown();
        gameAPI::context::stop();
        stopUi();
    }

    // The campaign ranking asked for and answered.
    bool loadRanking() {
        Tops* tops = Tops::get();
        if (!tops)
            return false;
        tops->updateTop(TopType::CampaignProgress);
        GSProtocol::RequestHandle posted = GS_HANDLE_INVALID;
        for (int i = 0; i < 4 && posted == GS_HANDLE_INVALID; ++i) {
            GSProtocol::update(0.016f);
            for (GSProtocol::RequestHandle running : transport().running)
                if (std::strstr(GSProtocol::impl::findRequest(running)->url.data(), "/owner/top_info"))
                    posted = running;
        }
        if (posted == GS_HANDLE_INVALID)
            return false;
        transport().finish(
            posted, NetworkAPI::RESULT_OK, 200,
            bench_support::envelopeOf(game_test::topInfoAnswer(0, {}, kMembers).SerializeAsString(), kNow));
        for (int i = 0; i < 60 && tops->getTopState(TopType::CampaignProgress) == Tops::TopState::Loading;
             ++i)
            GSProtocol::update(0.016f);
        return tops->getTopState(TopType::CampaignProgress) == Tops::TopState::Loaded;
    }

    bool mConfigs = false;
    bool mLoaded = false;
};

Game& game() {
    return bench_support::soleWorld<Game>();
}

Tops* loadedTops(benchmark::State& state) {
    if (!game().mConfigs || !game().mLoaded) {
        state.SkipWithError("the ranking did not load");
        return nullptr;
    }
    return Tops::get();
}

void stateCalls(benchmark::State& state, bool (*isLoaded)(Tops&)) {
    Tops* tops = loadedTops(state);
    if (!tops)
        return;
    for (auto _ : state) {
        int loaded = 0;
        for (int i = 0; i < kStateCalls; ++i)
            loaded += isLoaded(*tops) ? 1 : 0;
        benchmark::DoNotOptimize(loaded);
    }
    state.SetItemsProcessed(state.iterations() * kStateCalls);
    state.counters["ns_per_call"] =
        benchmark::Counter(double(state.iterations()) * kStateCalls * 1e-9,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ValidatorStateCalls(benchmark::State& state) {
    stateCalls(state, [](Tops& tops) {
        return tops.getTopState(TopType::CampaignProgress) == Tops::TopState::Loaded;
    });
}
BENCHMARK(BM_ValidatorStateCalls)->Unit(benchmark::kMicrosecond);

// Peer: the stored state, read.
void BM_PlainStateReads(benchmark::State& state) {
    stateCalls(state, [](Tops& tops) {
        return tops.getTopData(TopType::CampaignProgress).state == Tops::TopState::Loaded;
    });
}
BENCHMARK(BM_PlainStateReads)->Unit(benchmark::kMicrosecond);

TopsPopup* openPopup(benchmark::State& state) {
    if (!loadedTops(state))
        return nullptr;
    if (auto* open = dynamic_cast<TopsPopup*>(page_manager::findPopup(TopsPopup::getPageName())))
        return open;
    PopupPage::show(TopsPopup::getPageName(), nullptr);
    for (int i = 0; i < bench_support::bySmoke(60, 30); ++i)
        game().frame();
    auto* popup = dynamic_cast<TopsPopup*>(page_manager::findPopup(TopsPopup::getPageName()));
    if (!popup)
        state.SkipWithError("the popup did not open");
    return popup;
}

// Rebuilds the shown kind's content, lets `prepare` change the list, then
// scrolls it 20 points a frame for 100 frames (a positive offset brings the
// later rows up); each frame's CPU time is kept.
template <class Prepare> void rebuildAndScroll(benchmark::State& state, Prepare prepare) {
    TopsPopup* popup = openPopup(state);
    if (!popup)
        return;
    const int frames = bench_support::bySmoke(100, 5);
    std::vector<double> frameMicros;
    for (auto _ : state) {
        popup->_selectTop(TopType::CampaignProgress);
        UIElement* list = popup->getRoot()->getChildByPath("Screen.Skin.Paper.Content.Scroller");
        UIPDynamicScroller* dynamic = list ? list->findProp<UIPDynamicScroller>() : nullptr;
        if (!dynamic) {
            state.SkipWithError("no list");
            return;
        }
        prepare(dynamic);
        for (int i = 0; i < frames; ++i) {
            const auto start = std::chrono::steady_clock::now();
            dynamic->scrollForced({0.0f, 20.0f});
            game().frame();
            frameMicros.push_back(bench_support::secondsSince(start) * 1e6);
        }
        if (dynamic->getFirstIndex() == 0) {
            state.SkipWithError("the list did not scroll");
            return;
        }
    }
    if (frameMicros.empty())
        return;
    state.counters["p95_frame_us"] = bench_support::percentile95(frameMicros);
    state.SetItemsProcessed(state.iterations() * frames);
}

void BM_TopsListScroll(benchmark::State& state) {
    rebuildAndScroll(state, [](UIPDynamicScroller*) {});
}
BENCHMARK(BM_TopsListScroll)->Unit(benchmark::kMillisecond);

// Peer: the same list with bare elements of the row's size for rows.
void BM_BareRowsScroll(benchmark::State& state) {
    rebuildAndScroll(state, [](UIPDynamicScroller* list) {
        list->setup(
            [](unsigned) {
                return ui_lib::empty::create("Empty", {668.0f, 68.0f}, glm::vec2(0.0f));
            },
            [](unsigned index) { return index < kRows; }, list->getFirstIndex(), false);
    });
}
BENCHMARK(BM_BareRowsScroll)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tops_list_bench
