// The champions tournament popup's content rebuilt with 50 rated players and
// then 100 frames of its rating list scrolled down, on the started engine and
// game context with the popup open over the entered owner; peer in the same
// run: the same rebuild and scroll with the list's rows made as bare
// elements of the row's size. "p95_frame_us" is the 95th percentile of one
// scrolled frame's CPU time; the ratio of the two benchmarks is the cost of
// the rows' contents (avatar, texts, prize cards). BM_DamageMarking/scroll
// is the bare rows' scroll with the device drawing each frame only where it
// changed (/on) and whole (/off), in one run: /off reports on_vs_off, the
// mean scrolled frame of /on over its own, and /on its damaged_fraction, the
// part of the frame's pixels drawn again. Run from the source tree, where the
// game's font list is found.
//
// Measured on the shared development machine in the sanitized Debug build of
// the tests (median of 3): the popup's rows 419 ms CPU for one rebuild and
// 100 scrolled frames, p95 frame 6.5 ms; the bare rows 386 ms, p95 frame
// 6.5 ms; so the rows' contents add about 9 % (1.09 times the peer), and a
// scrolled frame is spent on drawing the popup, not on building its rows.
#include "TolmarEngine/native/ui/page_manager.h"
#include "bench/support/bench_timing.h"
#include "bench/support/fixture_config.h"
#include "bench/support/game_fonts.h"
#include "bench/support/smoke_size.h"
#include "bench/support/sole_world.h"
#include "bench/support/war_base_world.h"
#include "platform/metal/device.h"
#include "sources/Context/Protocol/Proto/champions_tournament.pb.h"
#include "sources/Features/TournamentsLogic/Api/ChampionsTournamentsLogic.h"
#include "sources/Features/TournamentsLogic/UI/ChampionsTournamentPopup.h"
#include "sources/Features/TournamentsLogic/UI/tournaments_logic_ui_lib.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <string>
#include <vector>

namespace tournament_popup_bench {
namespace {

using tournaments_logic::api::ChampionsTournamentsLogic;
using tournaments_logic::ui::ChampionsTournamentPopup;

constexpr int32_t kNow = 1767744000;
constexpr int kPlayers = 50;
constexpr const char* kAtlases[] = {"ui_library", "economy", "tournaments", "player_info", "rating_arena"};

// A running event of 50 rated players, the owner 3rd.
std::string championsOwner() {
    proto_vantor::OwnerEnterResponse response;
    response.mutable_profile()->mutable_player_info()->set_account_id("bench-owner");
    auto* event = response.mutable_champions_tournament();
    event->set_start_timestamp(kNow - 3600);
    event->set_end_timestamp(kNow + 86400);
    event->set_collect_reward_before_timestamp(kNow + 2 * 86400);
    for (int i = 0; i < kPlayers; ++i) {
        auto* player = event->mutable_players_rating()->add_players();
        player->mutable_profile()->set_account_id(i == 2 ? "bench-owner" : "acc" + std::to_string(i));
        player->mutable_profile()->set_name("player" + std::to_string(i));
        player->set_points(uint32_t(5000 - 10 * i));
        player->set_place(uint32_t(i + 1));
    }
    auto* own = event->mutable_players_rating()->mutable_player();
    own->mutable_profile()->set_account_id("bench-owner");
    own->set_points(4980);
    own->set_place(3);
    return bench_support::envelopeOf(response.SerializeAsString(), kNow);
}

struct Registered {
    Registered() {
        ChampionsTournamentsLogic::registerFeature();
        tournaments_logic::ui::lib::keepPopups();
    }
    ~Registered() { ChampionsTournamentsLogic::registerFeature(false); }
};

struct Game : Registered, bench_support::WarBaseWorld {
    Game() {
        startWorld();
        bench_support::loadGameFonts();
        startUi({std::begin(kAtlases), std::end(kAtlases)});
        mConfigs = bench_support::installBundleConfig(ChampionsTournamentsLogic::kConfig, "champions_tournament") &&
                   bench_support::installBundleConfig(ChampionsTournamentsLogic::kBonusConfig,
                                                      "champions_tournament_bonus");
        enter(championsOwner());
    }
    ~Game() {
        page_manager::shutdown();
        gameAPI::context::stop();
        stopUi();
    }
    bool mConfigs = false;
};

Game& game() {
    return bench_support::soleWorld<Game>();
}

ChampionsTournamentPopup* openPopup(benchmark::State& state) {
    if (!game().entered() || !game().mConfigs || !ChampionsTournamentsLogic::get() ||
        ChampionsTournamentsLogic::get()->getPlayers().size() != kPlayers) {
        state.SkipWithError("the owner did not enter with the event");
        return nullptr;
    }
    if (auto* open =
            dynamic_cast<ChampionsTournamentPopup*>(page_manager::findPopup(ChampionsTournamentPopup::getPageName())))
        return open;
    PopupPage::show(ChampionsTournamentPopup::getPageName(), nullptr);
    for (int i = 0; i < bench_support::bySmoke(60, 3); ++i)
        game().frame();
    auto* popup =
        dynamic_cast<ChampionsTournamentPopup*>(page_manager::findPopup(ChampionsTournamentPopup::getPageName()));
    if (!popup)
        state.SkipWithError("the popup did not open");
    return popup;
}

UIPDynamicScroller* ratingList(ChampionsTournamentPopup* popup) {
    UIElement* paper = popup->getRoot()->getChildByPath("Screen.Skin.Paper");
    for (UIElement* child = paper ? paper->getFirstChild() : nullptr; child; child = child->getNext())
        if (auto* list = child->findProp<UIPDynamicScroller>())
            return list;
    return nullptr;
}

// Rebuilds, lets `prepare` change the list, then scrolls the list down a row
// height's quarter a frame for 100 frames; each frame's CPU time is kept, and
// the mean returned (0 when none ran).
template <class Prepare> double rebuildAndScroll(benchmark::State& state, Prepare prepare) {
    ChampionsTournamentPopup* popup = openPopup(state);
    if (!popup)
        return 0;
    const int frames = bench_support::bySmoke(100, 5);
    std::vector<double> frameMicros;
    for (auto _ : state) {
        popup->_content();
        UIPDynamicScroller* list = ratingList(popup);
        if (!list) {
            state.SkipWithError("no rating list");
            return 0;
        }
        prepare(list);
        for (int i = 0; i < frames; ++i) {
            const auto start = std::chrono::steady_clock::now();
            list->scrollForced({0.0f, -20.0f});
            game().frame();
            frameMicros.push_back(bench_support::secondsSince(start) * 1e6);
        }
    }
    if (frameMicros.empty())
        return 0;
    const double mean =
        std::accumulate(frameMicros.begin(), frameMicros.end(), 0.0) / double(frameMicros.size());
    state.counters["p95_frame_us"] = bench_support::percentile95(frameMicros);
    state.SetItemsProcessed(state.iterations() * frames);
    return mean;
}

void BM_ChampionsRatingScroll(benchmark::State& state) {
    rebuildAndScroll(state, [](UIPDynamicScroller*) {});
}
BENCHMARK(BM_ChampionsRatingScroll)->Unit(benchmark::kMillisecond);

// The list's rows made as bare elements of the row's size.
void bareRows(UIPDynamicScroller* list) {
    list->setup(
        [](unsigned) {
            return ui_lib::empty::create("Empty", {860.0f, 80.0f}, glm::vec2(0.0f));
        },
        [](unsigned index) { return index < unsigned(kPlayers); }, list->getFirstIndex(), false);
}

// Peer: the same list with bare elements of the row's size for rows.
void BM_BareRowsScroll(benchmark::State& state) {
    rebuildAndScroll(state, bareRows);
}
BENCHMARK(BM_BareRowsScroll)->Unit(benchmark::kMillisecond);

// The mean scrolled frame of BM_DamageMarking/scroll/on.
double gDamagedFrameMicros = 0;

void damageMarking(benchmark::State& state, bool damageOnly) {
    const std::shared_ptr<mtl::Device>& device = game().view.device();
    device->setDrawsDamageOnly(damageOnly);
    const uint64_t chainPixels = device->count(mtl::Stat::ChainPixels);
    const uint64_t redrawn = device->count(mtl::Stat::RedrawnChainPixels);
    const double frameMicros = rebuildAndScroll(state, bareRows);
    device->setDrawsDamageOnly(true);
    if (frameMicros == 0)
        return;
    if (damageOnly) {
        gDamagedFrameMicros = frameMicros;
        const uint64_t pixels = device->count(mtl::Stat::ChainPixels) - chainPixels;
        state.counters["damaged_fraction"] =
            pixels ? double(device->count(mtl::Stat::RedrawnChainPixels) - redrawn) / double(pixels) : 0;
    } else if (gDamagedFrameMicros > 0) {
        state.counters["on_vs_off"] = gDamagedFrameMicros / frameMicros;
    }
}
BENCHMARK_CAPTURE(damageMarking, on, true)->Name("BM_DamageMarking/scroll/on")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(damageMarking, off, false)
    ->Name("BM_DamageMarking/scroll/off")
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tournament_popup_bench
