// The alliance info popup over the own alliance of 50 members (the player
// leading, two vice leaders, 47 members), on the started engine and game
// context with the popup open over the entered owner.
//   - BM_AllianceInfoScroll: the content and the member list built again (as
//     a dismissal rebuilds them), then the list scrolled 20 points a frame for
//     100 frames, each frame updated and drawn; peer BM_EmptyRowsScroll: the
//     same with the list's rows empty elements of the row's size.
//     "build_us" is one build, "p95_frame_us" the 95th percentile of one
//     scrolled frame.
// Run from the source tree, where the game's font list is found.
//
// Measured on the shared development machine in the sanitized Debug build
// (median of 3): the member rows 721 ms CPU for one build and 100 scrolled
// frames, p95 frame 9.4 ms, one build 13.1 ms; the empty rows 262 ms, p95
// frame 6.8 ms: 2.75 times the peer. A scrolled frame makes a row of about
// a dozen elements (avatar, texts, icons) each time one comes into view,
// and in this build that puts the p95 above an 8 ms frame.
#include "TolmarEngine/native/ui/page_manager.h"
#include "bench/support/bench_timing.h"
#include "bench/support/fixture_config.h"
#include "bench/support/game_fonts.h"
#include "bench/support/smoke_size.h"
#include "bench/support/sole_world.h"
#include "bench/support/war_base_world.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/Alliances/Api/Alliances.h"
#include "sources/Features/Alliances/UI/AllianceInfoPopup.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace alliance_info_bench {
namespace {

using alliances::api::Alliances;
using alliances::ui::AllianceInfoPopup;

constexpr int32_t kNow = 1'700'000'000;
constexpr int kMembers = 50;
constexpr const char* kAllianceId = "bench-alliance";
constexpr const char* kAtlases[] = {"ui_library", "alliances", "player_profile", "rating_arena",
                                    "periodic_event_map"};

void fillAlliance(proto_vantor::alliance::Alliance& alliance) {
    alliance.set_internal_alliance_id(kAllianceId);
    alliance.set_external_alliance_id("BENCH1");
    alliance.set_title("Bench Alliance");
    alliance.set_description("Members of every rank");
    alliance.set_join_type(proto_vantor::alliance::JOIN_OPEN);
    alliance.set_member_count(kMembers);
    alliance.set_instance_type("2");
    alliance.set_rating_place(3);
}

std::string ownerEnvelope() {
    proto_vantor::OwnerEnterResponse response;
    response.mutable_profile()->mutable_player_info()->set_account_id("bench-owner");
    proto_vantor::alliance::PlayerAllianceInfo* membership = response.mutable_player_alliance_info();
    membership->set_account_id("bench-owner");
    membership->set_member_type(proto_vantor::alliance::LEADER);
    fillAlliance(*membership->mutable_alliance());
    return bench_support::envelopeOf(response.SerializeAsString(), kNow);
}

// The player first, then vice leaders and members seen at different times.
std::string membersEnvelope() {
    proto_vantor::GetAllianceInfoResponse response;
    fillAlliance(*response.mutable_alliance());
    for (int i = 0; i < kMembers; ++i) {
        proto_vantor::AlienProfile* member = response.add_members();
        const std::string account = i == 0 ? "bench-owner" : "bench-member-" + std::to_string(i);
        member->set_account_id(account);
        member->set_name(i == 0 ? "Leader" : "Member " + std::to_string(i));
        member->set_level(10 + i % 30);
        member->set_update_timestamp(uint32_t(kNow - 900 * i));
        proto_vantor::alliance::PlayerAllianceInfo* info = member->mutable_alliance_info();
        info->set_account_id(account);
        info->set_joined_at(uint32_t(kNow - 86400 + i));
        info->set_war_points(uint32_t(10 * i));
        info->set_member_type(i == 0  ? proto_vantor::alliance::LEADER
                              : i < 3 ? proto_vantor::alliance::VICE_LEADER
                                      : proto_vantor::alliance::REGULAR_MEMBER);
    }
    return bench_support::envelopeOf(response.SerializeAsString(), kNow);
}

struct Registered {
    Registered() {
        Alliances::registerFeature();
        AllianceInfoPopup::registerPopup();
    }
    ~Registered() { Alliances::registerFeature(false); }
};

struct Game : Registered, bench_support::WarBaseWorld {
    Game() {
        startWorld();
        bench_support::loadGameFonts();
        startUi({std::begin(kAtlases), std::end(kAtlases)});
        mConfigs = bench_support::installBundleConfig(6, "alliance");
        enter(ownerEnvelope());
        mOpen = entered() && openWithMembers();
    }
    ~Game() {
        page_manager::shutdown();
        gameAPI::context::stop();
        stopUi();
    }

    // The popup shown on the own alliance, its member request answered.
    bool openWithMembers() {
        const Alliances* alliances = Alliances::get();
        if (!alliances || !alliances->hasAlliance())
            return false;
        PopupPage::show(AllianceInfoPopup::getPageName(), Page::Params(alliances->getOwnAlliance()), nullptr);
        GSProtocol::RequestHandle posted = GS_HANDLE_INVALID;
        for (int i = 0; i < 10 && posted == GS_HANDLE_INVALID; ++i) {
            frame();
            for (GSProtocol::RequestHandle running : transport().running)
                if (std::strstr(GSProtocol::impl::findRequest(running)->url.data(),
                                "/owner/get_alliance_info"))
                    posted = running;
        }
        if (posted == GS_HANDLE_INVALID)
            return false;
        transport().finish(posted, NetworkAPI::RESULT_OK, 200, membersEnvelope());
        for (int i = 0; i < bench_support::bySmoke(60, 30); ++i)
            frame();
        return alliances->getAllianceMembersCount(kAllianceId) == unsigned(kMembers) &&
               page_manager::findPopup(AllianceInfoPopup::getPageName()) != nullptr;
    }

    bool mConfigs = false;
    bool mOpen = false;
};

Game& game() {
    return bench_support::soleWorld<Game>();
}

// Builds the content and the list again, lets `prepare` change the list,
// then scrolls it 20 points a frame for 100 frames; each frame's CPU time is
// kept.
template <class Prepare> void buildAndScroll(benchmark::State& state, Prepare prepare) {
    if (!game().mConfigs || !game().mOpen) {
        state.SkipWithError("the popup did not open with its members");
        return;
    }
    auto* popup = dynamic_cast<AllianceInfoPopup*>(page_manager::findPopup(AllianceInfoPopup::getPageName()));
    const int frames = bench_support::bySmoke(100, 5);
    std::vector<double> frameMicros;
    double buildSeconds = 0.0;
    for (auto _ : state) {
        const auto built = std::chrono::steady_clock::now();
        popup->onPopupClosed("DismissAllianceMemberPopup", Page::Params());
        buildSeconds += bench_support::secondsSince(built);
        UIElement* scroller = popup->getRoot()->findChild("Scroller");
        UIPDynamicScroller* list = scroller ? scroller->findProp<UIPDynamicScroller>() : nullptr;
        if (!list) {
            state.SkipWithError("no list");
            return;
        }
        prepare(list);
        for (int i = 0; i < frames; ++i) {
            const auto start = std::chrono::steady_clock::now();
            list->scrollForced({0.0f, 20.0f});
            game().frame();
            frameMicros.push_back(bench_support::secondsSince(start) * 1e6);
        }
        if (!bench_support::isSmokeRun() && list->getFirstIndex() == 0) {
            state.SkipWithError("the list did not scroll");
            return;
        }
    }
    if (frameMicros.empty())
        return;
    state.counters["build_us"] = bench_support::perIteration(state, buildSeconds) * 1e6;
    state.counters["p95_frame_us"] = bench_support::percentile95(frameMicros);
    state.SetItemsProcessed(state.iterations() * frames);
}

void BM_AllianceInfoScroll(benchmark::State& state) {
    buildAndScroll(state, [](UIPDynamicScroller*) {});
}
BENCHMARK(BM_AllianceInfoScroll)->Unit(benchmark::kMillisecond);

// Peer: the same list with empty elements of the row's size for rows.
void BM_EmptyRowsScroll(benchmark::State& state) {
    buildAndScroll(state, [](UIPDynamicScroller* list) {
        list->setup(
            [](unsigned) {
                return ui_lib::empty::create("Empty", {569.0f, 70.0f}, glm::vec2(0.0f));
            },
            [](unsigned index) { return index < unsigned(kMembers); }, list->getFirstIndex(), false);
    });
}
BENCHMARK(BM_EmptyRowsScroll)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace alliance_info_bench
