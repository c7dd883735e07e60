// Cost of building the upgrade popup's material list: the medal tokens and N
// free medals of one type as cells with their cards, sorted by power. Rows:
//   BM_UpgradeList/N     the list of N medals (and the two token cells);
//   BM_PlainElements/N   the peer: N + 2 empty elements placed on the same
//                        grid, with list_vs_plain = list / plain.
// Both run on the started game context, whose player profile holds the
// medals.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "bench/support/battle_bench_setup.h"
#include "bench/support/bench_timing.h"
#include "bench/support/card_ui.h"
#include "bench/support/game_context_world.h"
#include "bench/support/sole_world.h"
#include "sources/CommonApi/Inventory/Inventory.h"
#include "sources/Features/MedalLogic/UI/medal_logic_ui_lib.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/ui_library.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace upgrade_list_bench {
namespace {

using gameAPI::Medal;

// The infantry attack medal, the one the stats fixture lists.
constexpr auto kType = static_cast<Medal::Type>(22);
std::map<int64_t, double> gListSeconds;
// The cards' art, badges and the tokens' cards.
const std::vector<std::string> kAtlases = {"medal_cards", "summon",     "warbase_hud", "ui_library",
                                           "economy",     "commanders", "units_ui"};

// The game context entered with a bare owner, the medal configs, the
// atlases and the UI library; the owner's profile holds the medals and tokens
// of a run.
struct ListWorld : bench_support::GameContextWorld {
    ListWorld() {
        gameAPI::context::start();
        bench_support::installFixture(62, "units_medals");
        bench_support::installFixture(63, "units_medals_stats");
        mEntered = enterOwner(
            bench_support::envelopeOf(proto_vantor::OwnerEnterResponse().SerializeAsString(), 1767744000));
        bench_support::startCardUi(kAtlases);
    }
    ~ListWorld() {
        bench_support::stopCardUi(kAtlases);
        gameAPI::context::stop();
    }
    bool isEntered() const { return mEntered; }

private:
    bool mEntered = false;
};

ListWorld& world() {
    return bench_support::soleWorld<ListWorld>();
}

// N free common medals of one type and the tokens, for the body's length.
void withMedals(int count, const std::function<void()>& body) {
    gameAPI::Inventory& inventory = PlayerProfile::getInventory();
    uint32_t uid = 1000;
    for (int i = 0; i < count; ++i)
        inventory.addMedalForUnit(kType, Medal::Tier::Common, uint32_t(i % 3), 0, uid);
    PlayerProfile::get().setResourceAmount({gameAPI::resource::Type::MedalTokenCommon, 50});
    PlayerProfile::get().setResourceAmount({gameAPI::resource::Type::MedalTokenRare, 5});
    body();
    inventory.clear();
}

void BM_UpgradeList(benchmark::State& state) {
    const int count = int(state.range(0));
    if (!world().isEntered()) {
        state.SkipWithError("the owner did not enter");
        return;
    }
    withMedals(count, [&] {
        const medal_logic::ui::lib::MedalInfo filter(kType, Medal::Tier::Num,
                                                     static_cast<gameAPI::Unit::Faction>(6), 0);
        const auto callback = [](bool, uint32_t, uint32_t&, uint32_t&) { return false; };
        double seconds = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            UIElement* list = medal_logic::ui::lib::listForUpgrade(filter, glm::vec2(341.0f, 536.0f),
                                                                   callback, callback, glm::vec2(0.0f), "");
            seconds += bench_support::secondsSince(start);
            list->destroy();
            UIElement::_deleteQueued();
        }
        gListSeconds[count] = bench_support::perIteration(state, seconds);
    });
}

void BM_PlainElements(benchmark::State& state) {
    const int count = int(state.range(0)) + 2;
    world();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        UIElement* list = ui_lib::empty::create("ItemsList", glm::vec2(341.0f, 536.0f), glm::vec2(0.0f));
        for (int i = 0; i < count; ++i)
            list->addChild(ui_lib::empty::create(glm::vec2(95.0f),
                                                 glm::vec2(float(i % 3) * 110.0f, float(i / 3) * 113.0f)));
        seconds += bench_support::secondsSince(start);
        list->destroy();
        UIElement::_deleteQueued();
    }
    const double perList = bench_support::perIteration(state, seconds);
    if (gListSeconds.count(state.range(0)) && perList > 0)
        state.counters["list_vs_plain"] = gListSeconds[state.range(0)] / perList;
}

BENCHMARK(BM_UpgradeList)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainElements)->Arg(300)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace upgrade_list_bench
