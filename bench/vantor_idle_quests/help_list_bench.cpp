// The idle quests help's first full scroll on the started engine and game
// context, a fixed step a frame from the top to the end of its 43 rows: each
// row is built the first time it comes into view (for an example quest one
// protocol message, one quest load and one quest row). Peer in the same run:
// the same scroll over the same popup once every row is built, when a frame
// only makes and drops holders. Rows:
//   BM_FirstScroll   worst_frame_ms (the frame a player feels), mean_frame_ms;
//   BM_CachedScroll  the same figures and first_vs_cached, the ratio of the
//                    worst frames.
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "bench/support/bench_timing.h"
#include "bench/support/smoke_size.h"
#include "bench/support/sole_world.h"
#include "bench/support/war_base_world.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/IdleQuests/UI/HelpIdleQuestsPopup.h"
#include "sources/Features/IdleQuests/UI/IdleQuestsPopup.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace help_list_bench {
namespace {

using idle_quests::ui::HelpIdleQuestsPopup;

constexpr int64_t kNow = 1700000000;
constexpr unsigned kConfig = 43;
constexpr float kStep = 60.0f;
// A scroll that never reaches the end stops here.
constexpr int kMaxFrames = 2000;
constexpr const char* kAtlases[] = {"ui_library", "economy", "idle_quests", "vip_ui"};
constexpr const char* kTiers[] = {"common", "rare", "epic", "legendary", "heroic", "ascended"};

// Six examples a tier, every tier at some of levels 1 to 10.
std::string configXml() {
    std::string body = "<key>idle_quest_params</key><dict>";
    for (const char* tier : kTiers) {
        body += std::string("<key>") + tier + "</key><array>";
        for (int i = 0; i < 6; ++i)
            body +=
                "<dict><key>duration</key><string>" + std::to_string(i + 1) +
                "h</string><key>resource_type</key><string>gold</string><key>resource_count</key><integer>" +
                std::to_string(10 * (i + 1)) + "</integer><key>quest_title</key><string>help_" + tier + "_" +
                std::to_string(i) + "</string></dict>";
        body += "</array>";
    }
    body += "</dict><key>quest_tiers_for_level_with_chances</key><array><dict/>";
    for (int level = 1; level <= 10; ++level) {
        body += "<dict>";
        for (int t = 0; t < 6; ++t)
            if (t <= level && level <= t + 4)
                body += std::string("<key>") + kTiers[t] + "</key><integer>10</integer>";
        body += "</dict>";
    }
    body += "</array>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>" + body +
           "</dict></plist>";
}

struct Game : bench_support::WarBaseWorld {
    Game() {
        idle_quests::ui::registerPopups();
        startWorld();
        startUi({std::begin(kAtlases), std::end(kAtlases)});
        enter(bench_support::envelopeOf(proto_vantor::OwnerEnterResponse().SerializeAsString(),
                                        static_cast<int32_t>(kNow)));
        const std::string xml = configXml();
        configured = config::set(kConfig, plist::loadFromMemory(xml.data(), unsigned(xml.size())), nullptr);
    }
    ~Game() {
        page_manager::shutdown();
        gameAPI::context::stop();
        stopUi();
    }
    bool configured = false;
};

Game& game() {
    return bench_support::soleWorld<Game>();
}

UIPDynamicScroller* openList(benchmark::State& state) {
    if (!game().entered() || !game().configured) {
        state.SkipWithError("the owner did not enter or the config was refused");
        return nullptr;
    }
    PopupPage::show(HelpIdleQuestsPopup::getPageName(), nullptr);
    for (int i = 0; i < bench_support::bySmoke(60, 3); ++i)
        game().frame();
    auto* popup =
        dynamic_cast<HelpIdleQuestsPopup*>(page_manager::findPopup(HelpIdleQuestsPopup::getPageName()));
    UIElement* scroller = popup ? popup->getRoot()->getChildByPath("Skin.Paper.Scroller") : nullptr;
    UIPDynamicScroller* list = scroller ? scroller->findProp<UIPDynamicScroller>() : nullptr;
    if (!list)
        state.SkipWithError("the help did not open");
    return list;
}

void closeList() {
    page_manager::closePopups(true, true);
    for (int i = 0; i < 3; ++i)
        game().frame();
}

struct Scroll {
    double worst = 0.0;
    double total = 0.0;
    int frames = 0;
};

// From the top to the end of the list, one step and one frame at a time.
void scrollThrough(UIPDynamicScroller* list, Scroll& scroll) {
    for (int i = 0; i < kMaxFrames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const bool moved = list->scrollForced({0.0f, kStep});
        game().frame();
        const double seconds = bench_support::secondsSince(start);
        scroll.worst = std::max(scroll.worst, seconds);
        scroll.total += seconds;
        ++scroll.frames;
        if (!moved)
            return;
    }
}

// Back at the top; the popup keeps the rows it built.
void scrollBack(UIPDynamicScroller* list) {
    list->reload(0);
    game().frame();
}

double gFirstWorst = 0.0;

void report(benchmark::State& state, const Scroll& scroll) {
    state.counters["worst_frame_ms"] = scroll.worst * 1e3;
    state.counters["mean_frame_ms"] = scroll.frames ? scroll.total / scroll.frames * 1e3 : 0.0;
    state.counters["frames"] = scroll.frames;
}

void BM_FirstScroll(benchmark::State& state) {
    Scroll scroll;
    for (auto _ : state) {
        state.PauseTiming();
        UIPDynamicScroller* list = openList(state);
        state.ResumeTiming();
        if (!list)
            return;
        scrollThrough(list, scroll);
        state.PauseTiming();
        closeList();
        state.ResumeTiming();
    }
    gFirstWorst = scroll.worst;
    report(state, scroll);
}
BENCHMARK(BM_FirstScroll)->Unit(benchmark::kMillisecond)->Iterations(bench_support::bySmoke(5, 1));

void BM_CachedScroll(benchmark::State& state) {
    UIPDynamicScroller* list = openList(state);
    if (!list)
        return;
    Scroll first;
    scrollThrough(list, first);
    scrollBack(list);
    Scroll scroll;
    for (auto _ : state) {
        scrollThrough(list, scroll);
        state.PauseTiming();
        scrollBack(list);
        state.ResumeTiming();
    }
    closeList();
    report(state, scroll);
    if (scroll.worst > 0.0 && gFirstWorst > 0.0)
        state.counters["first_vs_cached"] = gFirstWorst / scroll.worst;
}
BENCHMARK(BM_CachedScroll)->Unit(benchmark::kMillisecond)->Iterations(bench_support::bySmoke(5, 1));

} // namespace

} // namespace help_list_bench
