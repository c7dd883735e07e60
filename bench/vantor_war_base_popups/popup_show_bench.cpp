// The time from showing a popup by name through its first frame, over the
// typical base on the started engine and game context, against the 16.7 ms
// frame: the game-mode chooser with all eight modes open, the events list
// with all ten events running, and the research center's fifteen researches
// with one of fifty levels picked. Counters: milliseconds per show and the share
// of the frame budget it takes. Each show is closed at once between
// iterations (untimed).
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "bench/support/bench_timing.h"
#include "bench/support/smoke_size.h"
#include "bench/support/sole_world.h"
#include "bench/support/war_base_world.h"
#include "platform/metal/png_image.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/ActivityEvent/Api/ActivityEvent.h"
#include "sources/Features/Quests/Api/BattlePass.h"
#include "sources/Features/Quests/Api/GoldBattlePass.h"
#include "sources/Features/Quests/Api/OilBattlePass.h"
#include "sources/Features/Quests/Api/QuestsLogic.h"
#include "sources/Features/Quests/Api/VipBattlePass.h"
#include "sources/Features/SummonEvent/Api/SummonEvent.h"
#include "sources/Features/TournamentsLogic/Api/ChampionsTournamentsLogic.h"
#include "tests/support/game/tournament_state.h"
#include "sources/Features/WarBase/Api/WarBase.h"
#include "sources/Features/WarBase/UI/Pages/war_base_pages.h"
#include "sources/Features/WarBase/UI/Popups/ChooseEventPopup.h"
#include "sources/Features/WarBase/UI/Popups/ChooseGameModePopup.h"
#include "sources/Features/WarBase/UI/Popups/ResearchCenterPopup.h"
#include "sources/Features/WarBase/UI/Popups/war_base_misc_popups.h"
#include "sources/Services/image_loader/image_loader.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/api_tools.h"
#include "tests/support/game/quests_fixture.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace popup_show_bench {
namespace {

namespace context = gameAPI::context;
using gameAPI::Feature;
using war_base::api::WarBase;

constexpr int64_t kNow = 1767744000;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;
constexpr const char* kAtlases[] = {"ui_library", "economy", "warbase_hud", "warbase_modes",
                                    "warbase_research"};

// Every event of the list running, with a countdown each.
void runEvents() {
    // Each pass from its owner state: one checkpoint, its season ending in
    // an hour; its price and window keys as the server sends them.
    plist::Elem passConfig(config::get(42));
    for (const char* section : {"battle_pass", "oil_battle_pass", "gold_battle_pass"}) {
        plist::Elem keys = passConfig.addDict(section);
        keys.addFloat("gold_per_battle_pass_point", 1.0f);
        keys.addInt("num_hours_to_buy_points", 72);
    }
    proto_vantor::OwnerEnterResponse response;
    for (proto_vantor::BattlePass* message :
         {response.mutable_battle_pass(), response.mutable_gold_battle_pass(),
          response.mutable_oil_battle_pass()}) {
        message->set_end_timestamp(static_cast<uint32_t>(api_tools::getServerTime() + 3600));
        message->add_checkpoints()->set_condition(10);
    }
    response.mutable_vip_battle_pass()->set_end_timestamp(
        static_cast<uint32_t>(api_tools::getServerTime() + 3600));
    response.mutable_vip_battle_pass()->add_checkpoints()->set_condition(10);
    for (Feature::Type type : {Feature::Type::BattlePass, Feature::Type::GoldBattlePass,
                               Feature::Type::OilBattlePass, Feature::Type::VipBattlePass})
        context::getFeatureByType(type)->load(response);
    quests::api::QuestsLogic* quests = quests::api::QuestsLogic::testing::create();
    game_test::loadBootcamp(*quests, 3600, 7200);
    game_test::loadDailyLogin(*quests, 3600);
    using activity_event::api::ActivityEventState;
    for (ActivityEventState* event :
         {static_cast<ActivityEventState*>(activity_event::api::ActivityEvent::get()),
          static_cast<ActivityEventState*>(activity_event::api::ActivityEventSummon::get())}) {
        event->setRunning(true);
        event->setSecondsToEnd(3600);
        event->setBanner("events_battle_pass");
    }
    tournament_test::load(tournament_test::championsEvent(3600), Material::get("events_battle_pass"));
}

// The summon event's pictures: each download waits here until answered.
std::vector<std::pair<std::string, network_stream::ChunkCallbacks>>& pictureDownloads() {
    static std::vector<std::pair<std::string, network_stream::ChunkCallbacks>> downloads;
    return downloads;
}
bool startPictureDownload(const char* url, const network_stream::ChunkCallbacks& callbacks) {
    pictureDownloads().emplace_back(url, callbacks);
    return true;
}

// A small PNG as libpng writes it.
std::string pictureBytes() {
    png_io::Image image(8, 8);
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "vantor_bench_summon.png";
    if (!png_io::write(path.string(), image))
        return {};
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove(path);
    return bytes;
}

// The summon event as the server sends it, running once its banner and
// background have been downloaded; `frame` runs the engine meanwhile. False
// when it did not start.
bool runSummonEvent(const std::function<void()>& frame) {
    image_loader::testing::setStreamStarter(&startPictureDownload);
    image_loader::init();
    proto_vantor::OwnerEnterResponse response;
    proto_vantor::SummonEvent* message = response.mutable_summon_event();
    message->set_end_timestamp(static_cast<uint32_t>(api_tools::getServerTime() + 3600));
    message->add_checkpoints()->set_condition(10);
    message->mutable_content()->mutable_banner_url()->set_url("https://cdn.bench/summon_banner.png");
    message->mutable_content()->mutable_background_url()->set_url("https://cdn.bench/summon_background.png");
    summon_event::api::SummonEvent* summon = summon_event::api::SummonEvent::get();
    if (!summon || !summon->load(response))
        return false;
    const std::string bytes = pictureBytes();
    for (int i = 0; i < 2000 && !summon->isActive(); ++i) {
        while (!pictureDownloads().empty()) {
            const auto [url, callbacks] = pictureDownloads().front();
            pictureDownloads().erase(pictureDownloads().begin());
            bool cancel = false;
            callbacks.onData(url.c_str(), bytes.data(), bytes.size(), &cancel);
            callbacks.onComplete(true, url.c_str(), bytes.size(), false);
        }
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return summon->isActive();
}

// The typical base's research center.
constexpr unsigned int kResearchCenterId = 10;
constexpr int kLongResearchLevels = 50;

// The research picked in the research center: USSR infantry's hit points,
// fifty levels long.
void lengthenResearch() {
    plist::Elem infantry(config::get(64));
    infantry = infantry.getElemByPath("researches.ussr.hp");
    infantry.removeElem("infantry");
    plist::Elem levels = infantry.addArray("infantry");
    levels.addDict(nullptr).addInt("gain", 0);
    for (int level = 1; level <= kLongResearchLevels; ++level) {
        plist::Elem entry = levels.addDict(nullptr);
        entry.addInt("gain", level * 10);
        entry.addInt("required_research_center_level", 1);
        entry.addDict("price").addInt("money", 500);
    }
}

// A popup with nothing of its own.
class EmptyPopup : public PopupPage {};
PopupCreator<EmptyPopup> gEmptyPopup{"BenchEmptyPopup"};

struct Registered {
    Registered() {
        WarBase::registerFeature();
        summon_event::api::SummonEvent::registerFeature();
        battle_pass::api::BattlePass::registerFeature();
        battle_pass::api::GoldBattlePass::registerFeature();
        battle_pass::api::OilBattlePass::registerFeature();
        battle_pass::api::VipBattlePass::registerFeature();
        activity_event::api::ActivityEvent::registerFeature();
        activity_event::api::ActivityEventSummon::registerFeature();
        tournaments_logic::api::ChampionsTournamentsLogic::registerFeature();
        war_base::ui::registerPages();
    }
};

struct Game : Registered, bench_support::WarBaseWorld {
    Game() {
        war_base::ui::registerChooseEventPopup();
        war_base::ui::registerMiscPopups();
        war_base::ui::registerResearchCenterPopups();
        startWorld();
        war_base::ui::ChooseGameModePopup::init();
        startUi({std::begin(kAtlases), std::end(kAtlases)});
        enter(bench_support::typicalBaseEnvelope(kNow));
        // Every mode open: none is behind a campaign mission.
        runEvents();
        summonEventRuns = runSummonEvent([this] { frame(); });
        lengthenResearch();
        page_manager::gotoPage("WarBasePage", Page::Params());
        for (int i = 0; i < 60; ++i)
            frame();
    }
    ~Game() {
        page_manager::shutdown();
        quests::api::QuestsLogic::testing::remove();
        context::stop();
        image_loader::shutdown();
        image_loader::testing::setStreamStarter(nullptr);
        stopUi();
        war_base::ui::ChooseGameModePopup::deinit();
    }

    bool summonEventRuns = false;
};

Game& game() {
    return bench_support::soleWorld<Game>();
}

// `shown` runs on the shown popup inside the timing.
void showPopup(benchmark::State& state, const char* name, const Page::Params& params = Page::Params(),
               const std::function<void(Page*)>& shown = nullptr) {
    if (!game().entered()) {
        state.SkipWithError("the war base did not enter");
        return;
    }
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool opened = PopupPage::show(name, params, nullptr);
        game().frame();
        if (opened && shown && page_manager::getPopupsCount() != 0)
            shown(page_manager::getPopup(0, true));
        total += bench_support::secondsSince(start);
        if (!opened || page_manager::getPopupsCount() == 0) {
            state.SkipWithError("the popup did not open");
            return;
        }
        state.PauseTiming();
        PopupPage::closeAllPopups();
        for (int i = 0; i < 30; ++i)
            game().frame();
        state.ResumeTiming();
    }
    const double ms = bench_support::perIteration(state, total) * 1000.0;
    state.counters["show_ms"] = ms;
    state.counters["of_frame_budget"] = ms / kFrameBudgetMs;
}

void BM_PopupShow_ChooseGameModePopup(benchmark::State& state) {
    showPopup(state, war_base::ui::ChooseGameModePopup::getPageName());
}
BENCHMARK(BM_PopupShow_ChooseGameModePopup)
    ->Iterations(bench_support::bySmoke(20, 2))
    ->Unit(benchmark::kMillisecond);

void BM_PopupShow_ChooseEventPopup(benchmark::State& state) {
    if (!game().summonEventRuns) {
        state.SkipWithError("the summon event did not start");
        return;
    }
    showPopup(state, war_base::ui::ChooseEventPopup::getPageName());
}
BENCHMARK(BM_PopupShow_ChooseEventPopup)
    ->Iterations(bench_support::bySmoke(20, 2))
    ->Unit(benchmark::kMillisecond);

void BM_PopupShow_ResearchCenterPopup(benchmark::State& state) {
    using war_base::ui::ResearchCenterPopup;
    showPopup(state, ResearchCenterPopup::getPageName(), Page::Params(kResearchCenterId), [](Page* popup) {
        if (auto* center = dynamic_cast<ResearchCenterPopup*>(popup))
            center->_onItemClick(gameAPI::Unit::Type::Infantry, gameAPI::Unit::Attribute::Hp);
    });
}
BENCHMARK(BM_PopupShow_ResearchCenterPopup)
    ->Iterations(bench_support::bySmoke(20, 2))
    ->Unit(benchmark::kMillisecond);

// Peer: the popup base's own show.
void BM_PopupShow_EmptyPopup(benchmark::State& state) {
    showPopup(state, "BenchEmptyPopup");
}
BENCHMARK(BM_PopupShow_EmptyPopup)->Iterations(bench_support::bySmoke(20, 2))->Unit(benchmark::kMillisecond);

// Peer: one frame of the page beneath, nothing shown.
void BM_PageFrame(benchmark::State& state) {
    if (!game().entered()) {
        state.SkipWithError("the war base did not enter");
        return;
    }
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        game().frame();
        total += bench_support::secondsSince(start);
    }
    const double ms = bench_support::perIteration(state, total) * 1000.0;
    state.counters["frame_ms"] = ms;
    state.counters["of_frame_budget"] = ms / kFrameBudgetMs;
}
BENCHMARK(BM_PageFrame)->Iterations(bench_support::bySmoke(20, 2))->Unit(benchmark::kMillisecond);

} // namespace

} // namespace popup_show_bench
