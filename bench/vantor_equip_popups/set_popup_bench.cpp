// The faction equipment set popup's content, beside a peer in the same run:
//   BM_FactionSetContent   the scroller of the 48 pieces a faction set offers
//                          (cards under three unit type headers) built,
//                          attached to the screen and its first UI update;
//   BM_PlainElements       the peer: as many plain engine elements as that
//                          scroller holds, made, parented, attached and
//                          updated once, with content_vs_plain =
//                          content / plain.
// Both report the elements built. Run from the source tree, whose data folder
// has the placeholder atlases and whose test fixtures have the configs.
//
// Measured on the shared development machine in the sanitized Debug build
// (-O1, address and undefined-behaviour checks): 10.9 ms for the 48 cards
// (347 elements, about 7 a card) against 0.91 ms for as many plain elements
// (content_vs_plain 12.0); the cards' images and texts made as they are
// built are most of the difference.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "bench/support/battle_bench_setup.h"
#include "bench/support/bench_timing.h"
#include "bench/support/card_ui.h"
#include "bench/support/game_context_world.h"
#include "bench/support/sole_world.h"
#include "sources/Features/EquipLogic/UI/Popups/SummonEquipBySetPopup.h"
#include "sources/Features/EquipLogic/UI/Popups/set_content.h"
#include "sources/Features/EquipLogic/UI/equip_logic_ui_lib.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace set_popup_bench {
namespace {

using equip_logic::ui::SummonEquipBySetPopup;
namespace set_content = equip_logic::ui::set_content;

constexpr float kFrame = 0.02f;
const std::vector<std::string> kAtlases = {"equip_cards", "economy", "commanders", "units_ui", "ui_library"};

double gContentSeconds = 0.0;
int gContentElements = 0;

int countElements(const UIElement* elem) {
    int count = 1;
    for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext())
        count += countElements(child);
    return count;
}

struct SetWorld : bench_support::GameContextWorld {
    SetWorld() {
        for (const auto& [index, name] :
             std::vector<std::pair<unsigned, const char*>>{{56, "units"},
                                                           {65, "units_stats"},
                                                           {57, "equip_logic/units_equipment_ascended"},
                                                           {58, "equip_logic/units_equipment_stats"}})
            bench_support::installFixture(index, name);
        bench_support::startCardUi(kAtlases);
    }
    ~SetWorld() { bench_support::stopCardUi(kAtlases); }
};

SetWorld& world() {
    return bench_support::soleWorld<SetWorld>();
}

// The offers as the popup makes them, taps doing nothing.
std::vector<set_content::Offer> factionSetOffers() {
    SummonEquipBySetPopup popup;
    Page::Params params(
        SummonEquipBySetPopup::ShowParam{gameAPI::resource::Type::RareFactionEquipmentSet, false});
    popup._validateCreationParam(params);
    std::vector<set_content::Offer> offers;
    for (const gameAPI::Equip::Info& item : popup.getOfferedItems())
        offers.push_back({item.type,
                          [item] {
                              return equip_logic::ui::lib::card(equip_logic::ui::lib::EquipInfo(item), false,
                                                                0.4f, glm::vec2(0.0f), 1);
                          },
                          [] {}});
    return offers;
}

void BM_FactionSetContent(benchmark::State& state) {
    world();
    const std::vector<set_content::Offer> offers = factionSetOffers();
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        UIElement* content = set_content::createScroller(offers);
        UIElement::getScreen()->addChild(content);
        vary::update(kFrame);
        seconds += bench_support::secondsSince(start);
        state.PauseTiming();
        gContentElements = countElements(content);
        content->destroy();
        vary::update(kFrame);
        state.ResumeTiming();
    }
    gContentSeconds = seconds / double(std::max<int64_t>(1, state.iterations()));
    state.counters["cards"] = static_cast<double>(offers.size());
    state.counters["elements"] = gContentElements;
}

void BM_PlainElements(benchmark::State& state) {
    world();
    const int elements = std::max(1, gContentElements);
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        UIElement* root = UIElement::create("Content", true);
        for (int i = 1; i < elements; ++i)
            root->addChild(UIElement::create("Plain", true));
        UIElement::getScreen()->addChild(root);
        vary::update(kFrame);
        seconds += bench_support::secondsSince(start);
        state.PauseTiming();
        root->destroy();
        vary::update(kFrame);
        state.ResumeTiming();
    }
    const double plain = seconds / double(std::max<int64_t>(1, state.iterations()));
    state.counters["elements"] = elements;
    if (plain > 0.0 && gContentSeconds > 0.0)
        state.counters["content_vs_plain"] = gContentSeconds / plain;
}

} // namespace

BENCHMARK(BM_FactionSetContent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainElements)->Unit(benchmark::kMillisecond);

} // namespace set_popup_bench
