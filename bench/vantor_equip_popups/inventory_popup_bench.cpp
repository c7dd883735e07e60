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
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "bench/support/bench_timing.h"
#include "bench/support/game_context_world.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/EquipLogic/UI/Popups/InventoryPopup.h"
#include "sources/Features/EquipLogic/UI/Popups/equip_popups.h"
#include "sources/PostEffects/SSISpriteBlur.h"
#include "sources/PostEffects/SSISpriteTransparentRT.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "tests/support/base/paths.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>

namespace inventory_popup_bench {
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
    return bench_support::envelopeOf(response.SerializeAsString(), 1767830400);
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
struct Game : bench_support::GameContextWorld {
    bool ready = false;

    Game() {
        // The game context sizes the configs the model reads.
        ready = isContextReady() && installModelConfigs() &&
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
    }

    void frame() {
        view.frame([] {
            app::update(kFrame);
            app::draw();
        });
    }

    // An owner enter with that inventory, answered and switched to.
    bool enter(int equipments, int medals) {
        return enterOwner(enterEnvelope(equipments, medals)) &&
               PlayerProfile::getInventory().getEquips().size() == size_t(equipments);
    }

    InventoryPopup* show(bool keptMemo) {
        equip_logic::ui::registerPopups();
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

using bench_support::secondsSince;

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

} // namespace inventory_popup_bench
