// The rating arena window's ratings tab over a rating of N members (100,
// 500, 1000; 100 for the smoke run), on the started engine and game context
// with the window open over ra_basic's arena, the player in the middle of
// the list. Each iteration builds the tab's content (header, the
// virtualised list and the pinned own row); after the loop the list is
// scrolled 24 points a frame, down to its end and back, for 240 frames,
// each frame updated and drawn: the frame's CPU time at the median and the
// draw calls per frame the recording device counts. Peer in the same run:
// the same N rows, made by the tab's own row builder, built at once into the
// engine's plain scroller and moved by the same steps, with the ratios
// eager_vs_tab of its build time, frame time and draws.
// In the sanitized Debug build (build in ms, median frame in ms, draws a
// frame; eager / tab in brackets):
//   rows   tab: build frame draws   eager: build        frame        draws
//    100         9.4   6.7   381           81 (8.6)     8.3 (1.2)    400 (1.05)
//    500         9.6   7.3   396          361 (38)     25.7 (3.5)    399 (1.01)
//   1000        10.8   7.5   396          725 (67)     44.3 (5.9)    399 (1.01)
// The tab's build and frame stay flat with the rating's length while the
// eager list's grow with it; the draws are the same, as both lists clip to
// their view.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "bench/support/bench_timing.h"
#include "bench/support/smoke_size.h"
#include "bench/support/sole_world.h"
#include "bench/support/war_base_world.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/Proto/rating_arena.pb.h"
#include "sources/Features/Arenas/RatingArena/Api/Logics/RatingArenaRatingLogic.h"
#include "sources/Features/Arenas/RatingArena/Api/RatingArena.h"
#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainPopup.h"
#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainRatingsTab.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace ratings_list_bench {
namespace {

using rating_arena::api::RatingArenaRatingLogic;
using rating_arena::api::RatingPlayer;
using rating_arena::ui::RatingArenaMainPopup;
using rating_arena::ui::RatingArenaMainRatingsTab;

// ra_basic is written at this time.
constexpr int64_t kNow = 1700000000;
constexpr float kStep = 24.0f;
const int kFrames = bench_support::bySmoke(240, 10);
constexpr const char* kAtlases[] = {"ui_library", "economy", "rating_arena"};
// The tab's row pitch and its list's place and size in the window's content.
constexpr float kRowPitch = 82.0f;
const glm::vec2 kListSize{815.0f, 599.0f};
const glm::vec2 kListPos{97.0f, 169.0f};

// What the tab's run measured, for its peer's ratios.
struct Figures {
    double buildSeconds = 0.0;
    double frameSeconds = 0.0;
    double draws = 0.0;
};
std::map<int64_t, Figures> gTab;

// ra_basic without the welcome reward, so nothing opens over the window.
std::string arenaEnvelope() {
    proto_vantor::OwnerEnterResponse response;
    if (!bench_support::readOwner("ra_basic", response))
        return {};
    response.mutable_rating_arena()->set_is_welcome_reward_collected(true);
    return bench_support::envelopeOf(response.SerializeAsString(), static_cast<int32_t>(kNow));
}

// N members, points falling with the place; the player the middle one.
proto_vantor::rating_arena::GetRatingResponse ratingOf(int members) {
    proto_vantor::rating_arena::GetRatingResponse response;
    const int own = members / 2;
    for (int place = 1; place <= members; ++place) {
        auto* member = response.add_players();
        member->set_place(static_cast<uint32_t>(place));
        auto* enemy = member->mutable_enemy();
        enemy->mutable_profile()->set_account_id(place == own ? "acc-ra-self" : "m-" + std::to_string(place));
        enemy->mutable_profile()->set_name("Member " + std::to_string(place));
        enemy->set_league_points(static_cast<uint32_t>(100000 - 10 * place));
    }
    response.mutable_player()->mutable_enemy()->mutable_profile()->set_account_id("acc-ra-self");
    response.mutable_player()->set_place(static_cast<uint32_t>(own));
    return response;
}

struct Registered {
    Registered() {
        rating_arena::api::RatingArena::registerFeature();
        rating_arena::ui::registerPopups();
    }
    ~Registered() { rating_arena::api::RatingArena::registerFeature(false); }
};

struct Game : Registered, bench_support::WarBaseWorld {
    Game() {
        startWorld();
        startUi({std::begin(kAtlases), std::end(kAtlases)});
        enter(arenaEnvelope());
    }
    ~Game() {
        page_manager::shutdown();
        gameAPI::context::stop();
        stopUi();
    }
};

Game& game() {
    return bench_support::soleWorld<Game>();
}

// The window on its ratings tab, the rating of `members` loaded after the
// window's opening made the list stale; the tab's content is built anew by
// the caller, which cancels the fetch the opening started.
RatingArenaMainPopup* openRatingsTab(benchmark::State& state, int members) {
    if (!game().entered()) {
        state.SkipWithError("the owner did not enter");
        return nullptr;
    }
    auto* popup =
        dynamic_cast<RatingArenaMainPopup*>(page_manager::findPopup(RatingArenaMainPopup::getPageName()));
    if (!popup) {
        PopupPage::show(RatingArenaMainPopup::getPageName(),
                        Page::Params(UniParam<1024u>(
                            RatingArenaMainPopup::TabInfo{RatingArenaMainPopup::TabType::Ratings, false})),
                        nullptr);
        for (int i = 0; i < bench_support::bySmoke(60, 5); ++i)
            game().frame();
        popup =
            dynamic_cast<RatingArenaMainPopup*>(page_manager::findPopup(RatingArenaMainPopup::getPageName()));
    }
    if (!popup || popup->getTabType() != RatingArenaMainPopup::TabType::Ratings) {
        state.SkipWithError("the window did not open on its ratings tab");
        return nullptr;
    }
    RatingArenaRatingLogic::get()->applyRatings(ratingOf(members));
    return popup;
}

// Closed while the program runs: the window's stand-ins keep records that
// the program's end takes away before the world.
void closeWindow() {
    page_manager::closePopups(true, true);
    for (int i = 0; i < 5; ++i)
        game().frame();
}

// kFrames frames, each after one step of `scroll`, which answers false at an
// end of the list, where the steps turn round. The median frame and the
// draws per frame.
template <class Scroll> Figures scrollFrames(Scroll&& scroll) {
    const std::shared_ptr<mtl::Device>& device = game().view.device();
    std::vector<double> frames;
    uint64_t draws = 0;
    float step = kStep;
    for (int i = 0; i < kFrames; ++i) {
        const uint64_t before = device->count(mtl::Stat::DrawCalls);
        const auto start = std::chrono::steady_clock::now();
        if (!scroll(step))
            step = -step;
        game().frame();
        frames.push_back(bench_support::secondsSince(start));
        draws += device->count(mtl::Stat::DrawCalls) - before;
    }
    std::sort(frames.begin(), frames.end());
    return {0.0, frames[frames.size() / 2], double(draws) / double(kFrames)};
}

void report(benchmark::State& state, const Figures& figures) {
    state.counters["build_ms"] = figures.buildSeconds * 1e3;
    state.counters["frame_p50_us"] = figures.frameSeconds * 1e6;
    state.counters["draws_per_frame"] = figures.draws;
}

void BM_RatingsTab(benchmark::State& state) {
    const int members = int(state.range(0));
    RatingArenaMainPopup* popup = openRatingsTab(state, members);
    if (!popup)
        return;
    double build = 0.0;
    int64_t builds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        popup->_ratingsContent(false);
        build += bench_support::secondsSince(start);
        ++builds;
        state.PauseTiming();
        UIElement::_deleteQueued();
        state.ResumeTiming();
    }
    UIElement* scroller = popup->getRoot()->getChildByPath("Screen.Content.Scroller");
    auto* list = scroller ? scroller->findProp<UIPDynamicScroller>() : nullptr;
    if (!list) {
        state.SkipWithError("the tab built no list");
        closeWindow();
        return;
    }
    Figures figures = scrollFrames([list](float step) { return list->scrollForced({0.0f, -step}); });
    figures.buildSeconds = build / double(std::max<int64_t>(1, builds));
    gTab[members] = figures;
    report(state, figures);
    closeWindow();
}
BENCHMARK(BM_RatingsTab)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

// Peer: every row made at once by the tab's row builder into a plain scroller
// where the tab's list stands; the tab's header and pinned row stay, its
// list's rows are hidden.
void BM_EagerRows(benchmark::State& state) {
    const int members = int(state.range(0));
    RatingArenaMainPopup* popup = openRatingsTab(state, members);
    if (!popup)
        return;
    popup->_ratingsContent(false);
    UIElement* content = popup->getRoot()->getChildByPath("Screen.Content");
    UIElement* tabList = content->getChild("Scroller");
    if (!tabList || !tabList->findProp<UIPDynamicScroller>()) {
        state.SkipWithError("the tab built no list");
        closeWindow();
        return;
    }
    tabList->findProp<UIPDynamicScroller>()->getContainer()->setVisible(false);
    std::vector<RatingPlayer> players;
    for (const auto& player : RatingArenaRatingLogic::get()->getPlayers())
        players.push_back(*player);
    const uint32_t ownPlace = RatingArenaRatingLogic::get()->getPlace();
    UIElement* scroller = nullptr;
    UIPScroller* list = nullptr;
    double build = 0.0;
    int64_t builds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (scroller) {
            UIElement::destroyElement(scroller);
            UIElement::_deleteQueued();
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        scroller = UIElement::createChild("EagerScroller", content, 20, false);
        scroller->setAlignAndAnchor(UIElement::Align::TopCenter, UIElement::Align::TopCenter);
        scroller->setSize(kListSize);
        scroller->setPos(kListPos);
        list = scroller->getProp<UIPScroller>();
        list->setup(UIPScroller::Vert, 20);
        for (size_t i = 0; i < players.size(); ++i) {
            UIElement* row =
                RatingArenaMainRatingsTab::_item(unsigned(i), players[i], players[i].getPlace() == ownPlace,
                                                 RatingArenaMainRatingsTab::TabType::Points, false, false);
            row->setPos({0.0f, float(i) * kRowPitch}, true);
            list->addElement(row);
        }
        list->updateContent();
        build += bench_support::secondsSince(start);
        ++builds;
    }
    const float end = std::max(0.0f, list->getContainer()->getSize().y - kListSize.y);
    Figures figures = scrollFrames([list, end](float step) {
        const float to = list->getOffset().y + step;
        list->scrollTo({0.0f, std::clamp(to, 0.0f, end)});
        return to >= 0.0f && to <= end;
    });
    figures.buildSeconds = build / double(std::max<int64_t>(1, builds));
    report(state, figures);
    const Figures& tab = gTab[members];
    if (tab.buildSeconds > 0.0 && tab.frameSeconds > 0.0 && tab.draws > 0.0) {
        state.counters["eager_vs_tab_build"] = figures.buildSeconds / tab.buildSeconds;
        state.counters["eager_vs_tab_frame"] = figures.frameSeconds / tab.frameSeconds;
        state.counters["eager_vs_tab_draws"] = figures.draws / tab.draws;
    }
    closeWindow();
}
BENCHMARK(BM_EagerRows)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace ratings_list_bench
