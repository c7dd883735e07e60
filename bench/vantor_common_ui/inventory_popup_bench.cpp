// The inventory popup's All tab over an owner of many free pieces of
// equipment and medals, entered through the game context on the in-process
// transport. Rows, per equipment and medal count:
//   BM_AllTabOnce   the popup shown and its All tab built, one frame;
//   BM_AllTabStorm  ten resource changes (event 167) in one frame on the open
//                   popup, each rebuilding the All tab;
// each with memo 0, the popup as it is (every sort computes the powers it
// needs afresh), and memo 1, its peer: the same popup keeping the equipment
// powers across sorts until it closes, with kept_vs_per_sort = kept / per
// sort. Both count milliseconds per frame (update and draw).
//
// Measured on the shared development machine in the sanitized Debug build
// (means of three runs): the popup shown with its All tab takes 19-24 ms a
// frame either way, at 200 and at 2000 pieces alike (the open costs more
// than the sort, and a fresh popup has no powers kept); the storm of ten
// rebuilds takes 6.7 against 5.2 ms at 200 pieces and 55 against 27 ms at
// 2000 (kept / per sort 0.48): the power of each tying piece dominates the
// rebuild. The popup keeps computing powers per sort all the same, since an
// equipment popup over it may upgrade a piece and change its power.
#include "TolmarEngine/native/app.h"
#include "TolmarEngine/native/common/account.h"
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonUI/InventoryPopup.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/PostEffects/SSISpriteBlur.h"
#include "sources/PostEffects/SSISpriteTransparentRT.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "tests/support/base/paths.h"
#include "tests/support/engine/fake_transport.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>

namespace {

namespace context = gameAPI::context;

constexpr float kFrame = 0.02f;
constexpr int kStormEvents = 10;

// The inventory keeping the equipment powers from sort to sort until it
// closes.
class KeptMemoInventoryPopup : public InventoryPopup {
public:
    static const char* getPageName() { return "KeptMemoInventoryPopup"; }
    void _onClose() override {
        mPowers.clear();
        InventoryPopup::_onClose();
    }

protected:
    void _sortFreeEquips(std::vector<EquipPtr>& equips) override { sortEquips(equips, mPowers); }

private:
    PowerMemo mPowers;
};
PopupCreator<KeptMemoInventoryPopup> gKeptMemoCreator("KeptMemoInventoryPopup");

const char* popupName(bool keptMemo) {
    return keptMemo ? KeptMemoInventoryPopup::getPageName() : InventoryPopup::getPageName();
}

// Every piece free, its kind, tier, grade and faction spread so that many
// pieces tie up to their power.
std::string enterEnvelope(int equipments, int medals) {
    proto_vantor::OwnerEnterResponse response;
    auto* inventory = response.mutable_profile()->mutable_inventory();
    for (int i = 1; i <= equipments; ++i) {
        const uint32_t uid = uint32_t(i);
        auto* piece = inventory->mutable_equipments()->add_equipments();
        auto* info = piece->mutable_equipment_info();
        info->set_equip_type(static_cast<proto_vantor::EquipType>(1 + uid % 12));
        info->set_tier(static_cast<proto_vantor::EquipmentTier>(1 + uid % 11));
        info->set_grade(uid % 3);
        info->set_faction(static_cast<proto_vantor::Faction>(uid % 5));
        piece->set_count(1);
        piece->set_equipment_id(uid);
    }
    for (int i = 1; i <= medals; ++i) {
        const uint32_t uid = uint32_t(i);
        auto* medal = inventory->mutable_medals()->add_medals();
        auto* info = medal->mutable_medal_info();
        info->set_medal_type(static_cast<proto_vantor::MedalType>(1 + uid % 24));
        info->set_tier(static_cast<proto_vantor::MedalTier>(1 + uid % 10));
        medal->set_count(1);
        medal->set_medal_id(uid);
    }
    gs_protocol::Response reply;
    reply.set_client_ip("127.0.0.1");
    reply.set_server_timestamp(1767830400);
    reply.set_status(true);
    reply.set_result(response.SerializeAsString());
    return reply.SerializeAsString();
}

bool deviceInfo(int id, String& out) {
    out = id == 0 ? "Bench" : id == 1 ? "Linux" : "";
    return true;
}

// The equipment and medal configs the powers and orders read.
bool installModelConfigs() {
    const std::pair<unsigned, const char*> configs[] = {{3, "abilities_stats"},
                                                        {57, "units_equipment"},
                                                        {58, "units_equipment_stats"},
                                                        {62, "units_medals"},
                                                        {63, "units_medals_stats"}};
    for (const auto& [index, name] : configs) {
        std::ifstream in(test_support::sourceDir() + "/tests/fixtures/configs/" + name + ".plist",
                         std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        plist::Element* root = plist::loadFromMemory(bytes.data(), unsigned(bytes.size()));
        if (!root || !config::set(index, root, nullptr))
            return false;
    }
    return true;
}

// The engine on the repository's bundle with the UI library and the page
// bases' hooks, the in-process transport and the game context started.
struct Game {
    OffscreenMetalView view{std::make_shared<mtl::Device>(), 64, 32};
    std::filesystem::path cache = std::filesystem::temp_directory_path() / "vantor_inventory_popup_bench";
    bool ready = false;

    Game() {
        std::filesystem::create_directories(cache);
        platform::install::getDeviceInfo(&deviceInfo);
        GSProtocol::testing::setTransportFactory(&gs_test::makeFakeTransport);
        app::setServerSettingsHook(
            [](app::ServerSettings* settings) { settings->serverURL = "https://gs.bench/"; });
        app::InitParams params;
        std::strcpy(params.deviceId, "bench-device");
        std::snprintf(params.dataPath, sizeof(params.dataPath), "%s",
                      (test_support::sourceDir() + "/data").c_str());
        std::snprintf(params.cachePath, sizeof(params.cachePath), "%s", cache.c_str());
        std::snprintf(params.documentsPath, sizeof(params.documentsPath), "%s", cache.c_str());
        params.screenMaxSide = 1024;
        params.screenMinSide = 768;
        params.renderBackend = 1;
        app::init(&params);
        vary::createQueue(9, {32, 0.01f, 0.05f, "VARY_ROOT_QUEUE"});
        vary::createQueue(23, {32, 0.01f, 0.05f, "VARY_FEATURE_TIMERS_QUEUE"});
        vary::createQueue(13, {32, 0.01f, 0.05f, "VARY_GLOBAL_TIMERS_QUEUE"});
        account::switchAccount("bench-account");
        PlayerProfile::installInContext();
        // The game context sizes the configs the model reads.
        ready = context::globalInit() && installModelConfigs() &&
                Material::loadAtlas("ui_library", "packs/features/ui_library", file::stData) &&
                SSISpriteBlur::init() && SSISpriteTransparentRT::init();
        if (ready) {
            ui_lib::init();
            PopupPage::installToolkitHooks();
            context::start();
        }
    }
    ~Game() {
        page_manager::shutdown();
        page_manager::init();
        PopupPage::removeToolkitHooks();
        if (ui_lib::isInited())
            ui_lib::shutdown();
        SSISpriteBlur::shutdown();
        SSISpriteTransparentRT::shutdown();
        Material::unloadAtlas("ui_library");
        context::stop();
        context::shutdown();
        context::setProfileHooks({});
        vary::removeQueue(9);
        vary::removeQueue(23);
        vary::removeQueue(13);
        app::shutdown();
        GSProtocol::testing::setTransportFactory(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(cache, ignored);
    }

    gs_test::FakeTransport& transport() {
        return *static_cast<gs_test::FakeTransport*>(GSProtocol::testing::transport());
    }

    void frame() {
        view.frame([] {
            app::update(kFrame);
            app::draw();
        });
    }

    // An owner enter with that inventory, answered and switched to.
    bool enter(int equipments, int medals) {
        bool answered = false;
        context::request(context::Mode::Owner,
                         [&answered](context::Result result, context::Mode, const GSProtocol::Response*,
                                     const std::string&) { answered = result == context::Result::OK; });
        GSProtocol::RequestHandle posted = GS_HANDLE_INVALID;
        for (int i = 0; i < 4 && posted == GS_HANDLE_INVALID; ++i) {
            GSProtocol::update(0.016f);
            for (GSProtocol::RequestHandle running : transport().running)
                if (std::strstr(GSProtocol::impl::findRequest(running)->url.data(), "/owner/enter"))
                    posted = running;
        }
        if (posted == GS_HANDLE_INVALID)
            return false;
        transport().finish(posted, NetworkAPI::RESULT_OK, 200, enterEnvelope(equipments, medals));
        GSProtocol::update(0.016f);
        if (!answered || !context::switchToRequestedMode())
            return false;
        return PlayerProfile::getInventory().getEquips().size() == size_t(equipments);
    }

    InventoryPopup* show(bool keptMemo) {
        if (!PopupPage::show(popupName(keptMemo), nullptr))
            return nullptr;
        return dynamic_cast<InventoryPopup*>(page_manager::getPopup(0, true));
    }
    void closeAll() {
        while (auto* popup = dynamic_cast<PopupPage*>(page_manager::getPopup(0, true))) {
            popup->closeImmediately();
            frame();
        }
    }
};

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Milliseconds per frame of the per-sort rows, by (row, equipment count).
std::map<std::pair<std::string, int64_t>, double>& perSortMs() {
    static std::map<std::pair<std::string, int64_t>, double> figures;
    return figures;
}

void report(benchmark::State& state, const std::string& row, double seconds, int64_t frames) {
    const double ms = seconds * 1e3 / double(std::max<int64_t>(1, frames));
    state.counters["ms_per_frame"] = ms;
    const auto key = std::make_pair(row, state.range(0));
    if (state.range(2) == 0) {
        perSortMs()[key] = ms;
    } else if (const auto found = perSortMs().find(key); found != perSortMs().end() && found->second > 0.0) {
        state.counters["kept_vs_per_sort"] = ms / found->second;
    }
}

// Each run starts its own engine: the profile must go while everything it
// refers to is still there.
bool prepare(benchmark::State& state, Game& g) {
    if (!g.ready) {
        state.SkipWithError("the engine, the UI library or the configs did not start");
        return false;
    }
    if (!g.enter(int(state.range(0)), int(state.range(1)))) {
        state.SkipWithError("the owner enter did not load the inventory");
        return false;
    }
    return true;
}

void BM_AllTabOnce(benchmark::State& state) {
    Game g;
    if (!prepare(state, g))
        return;
    const bool kept = state.range(2) != 0;
    double seconds = 0.0;
    int64_t frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        InventoryPopup* popup = g.show(kept);
        g.frame();
        seconds += secondsSince(start);
        ++frames;
        state.PauseTiming();
        if (!popup || popup->getEquipUids().size() != size_t(state.range(0))) {
            state.SkipWithError("the All tab did not list every piece");
            break;
        }
        g.closeAll();
        state.ResumeTiming();
    }
    report(state, "once", seconds, frames);
}

void BM_AllTabStorm(benchmark::State& state) {
    Game g;
    if (!prepare(state, g))
        return;
    InventoryPopup* popup = g.show(state.range(2) != 0);
    if (!popup) {
        state.SkipWithError("the popup did not open");
        return;
    }
    for (int i = 0; i < 20; ++i)
        g.frame();
    const unsigned short changed = event::number(game_event::Id::ResourceChanged);
    double seconds = 0.0;
    int64_t frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kStormEvents; ++i)
            event::sendEvent(changed, reinterpret_cast<void*>(intptr_t(gameAPI::resource::Type::Gold)));
        g.frame();
        seconds += secondsSince(start);
        ++frames;
    }
    if (popup->getEquipUids().size() != size_t(state.range(0)))
        state.SkipWithError("the All tab did not list every piece");
    g.closeAll();
    report(state, "storm", seconds, frames);
}

void counts(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"equip", "medals", "memo"});
    for (const auto& [equipments, medals] : {std::pair{200, 100}, std::pair{2000, 1000}})
        for (int memo : {0, 1})
            bench->Args({equipments, medals, memo});
}

} // namespace

BENCHMARK(BM_AllTabOnce)->Apply(counts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllTabStorm)->Apply(counts)->Unit(benchmark::kMillisecond);
