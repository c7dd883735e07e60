// Cost of building the upgrade popup's material list: the medal tokens and N
// free medals of one type as cells with their cards, sorted by power. Rows:
//   BM_UpgradeList/N     the list of N medals (and the two token cells);
//   BM_PlainElements/N   the peer: N + 2 empty elements placed on the same
//                        grid, with list_vs_plain = list / plain.
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "bench/support/battle_bench_setup.h"
#include "bench/support/bench_timing.h"
#include "bench/support/ui_library_world.h"
#include "sources/CommonApi/Inventory/Inventory.h"
#include "sources/Features/MedalLogic/UI/medal_logic_ui_lib.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/ui_library.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace {

using gameAPI::Medal;

// The infantry attack medal, the one the stats fixture lists.
constexpr auto kType = static_cast<Medal::Type>(22);
std::map<int64_t, double> gListSeconds;
// The cards' art, badges and the tokens' cards.
const std::vector<std::string> kAtlases = {"medal_cards", "summon",     "warbase_hud", "ui_library",
                                           "economy",     "commanders", "units_ui"};

// N free common medals of one type over the fixture's medal configs. Without
// the game context the profile answers with its stand-in inventory and
// resources (and reports that it is not ready).
void withMedals(int count, const std::function<void()>& body) {
    config::init();
    bench_support::installFixture(62, "units_medals");
    bench_support::installFixture(63, "units_medals_stats");
    gameAPI::Inventory& inventory = PlayerProfile::getInventory();
    uint32_t uid = 1000;
    for (int i = 0; i < count; ++i)
        inventory.addMedalForUnit(kType, Medal::Tier::Common, uint32_t(i % 3), 0, uid);
    PlayerProfile::get().setResourceAmount({gameAPI::resource::Type::MedalTokenCommon, 50});
    PlayerProfile::get().setResourceAmount({gameAPI::resource::Type::MedalTokenRare, 5});
    body();
    inventory.clear();
    config::shutdown();
}

void BM_UpgradeList(benchmark::State& state) {
    const int count = int(state.range(0));
    ui_library_world::withUILibrary(kAtlases, [&] {
        withMedals(count, [&] {
            const medal_logic::ui::lib::MedalInfo filter(kType, Medal::Tier::Num,
                                                         static_cast<gameAPI::Unit::Faction>(6), 0);
            const auto callback = [](bool, uint32_t, uint32_t&, uint32_t&) { return false; };
            double seconds = 0;
            for (auto _ : state) {
                const auto start = std::chrono::steady_clock::now();
                UIElement* list = medal_logic::ui::lib::listForUpgrade(
                    filter, glm::vec2(341.0f, 536.0f), callback, callback, glm::vec2(0.0f), "");
                seconds += bench_support::secondsSince(start);
                list->destroy();
                UIElement::_deleteQueued();
            }
            gListSeconds[count] = bench_support::perIteration(state, seconds);
        });
    });
}

void BM_PlainElements(benchmark::State& state) {
    const int count = int(state.range(0)) + 2;
    ui_library_world::withUILibrary({"ui_library"}, [&] {
        double seconds = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            UIElement* list = ui_lib::empty::create("ItemsList", glm::vec2(341.0f, 536.0f), glm::vec2(0.0f));
            for (int i = 0; i < count; ++i)
                list->addChild(ui_lib::empty::create(
                    glm::vec2(95.0f), glm::vec2(float(i % 3) * 110.0f, float(i / 3) * 113.0f)));
            seconds += bench_support::secondsSince(start);
            list->destroy();
            UIElement::_deleteQueued();
        }
        const double perList = bench_support::perIteration(state, seconds);
        if (gListSeconds.count(state.range(0)) && perList > 0)
            state.counters["list_vs_plain"] = gListSeconds[state.range(0)] / perList;
    });
}

BENCHMARK(BM_UpgradeList)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainElements)->Arg(300)->Unit(benchmark::kMicrosecond);

} // namespace
