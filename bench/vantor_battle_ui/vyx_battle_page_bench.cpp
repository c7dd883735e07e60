// 600 frames of the VYX battle page's battle HUD over a VYX battle of the
// shared roster squads (its waves and energy running, the six spells of the
// VYX battlefield), on the started engine and game context; peer in the same
// run: 600 frames of an empty page on the same engine. The battle runs, so
// the HUD's energy, gears, wave and health refreshes, the ad checks and the
// once-a-second army power all work. Counters: the frame's CPU time at the
// median and the 95th percentile, heap allocations per frame over all frames
// and over the frames on which no HUD text changed;
// hud_ms_per_frame = page median - empty median.
//
// Then the battle controls' per-frame upkeep on that HUD, with the six
// spells and the mercenary's card: 600 rounds of the spells bar's charges
// and ready band, the cards' costs and limits and the mercenary's charge as
// the page calls them; peer in the same run: 600 rounds of the same writes
// through element pointers found once. Counter: us_per_round;
// lookup_ratio = upkeep / peer.
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/ui/PagePrerequisites.h"
#include "TolmarEngine/native/ui/elems/props/UIPBar.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "bench/support/allocation_count.h"
#include "bench/support/battle_bench_doubles.h"
#include "bench/support/battle_bench_setup.h"
#include "bench/support/battle_page_bench.h"
#include "bench/support/bench_timing.h"
#include "bench/support/kru_battle_world.h"
#include "bench/support/page_frames.h"
#include "bench/support/smoke_size.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Api/VYX/Spells/VYXSpell.h"
#include "sources/Features/Battle/Api/VYX/Spells/VYXSpells.h"
#include "sources/Features/Battle/Api/VYX/UnitSpawn/VYXUnitSpawnExtended.h"
#include "sources/Features/Battle/Api/VYX/VYXBattlefield.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Features/Battle/UI/VYX/VYXBattlePage.h"
#include "sources/Features/Battle/UI/VYX/VYXSpellsUI.h"
#include "sources/Features/Battle/UI/VYX/VYXUnitsSpawnUI.h"
#include "sources/Profile/PlayerProfile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace vyx_battle_page_bench {
namespace {

using battle::api::Battlefield;

constexpr int64_t kNow = 1767744000;
constexpr unsigned kExperimentsConfig = 27;
constexpr int kVYXGameplay = 3;
const int kFrames = bench_support::bySmoke(600, 20);
constexpr const char* kEmptyPage = "VYXBenchEmptyPage";
constexpr const char* kBattlePage = "VYXBattlePage_Bench";

PageCreatorOf<bench_support::EmptyBenchPage> gEmptyPage(kEmptyPage);

using BenchVYXPage = bench_support::StartableBattlePage<battle::ui::VYXBattlePage>;
PageCreatorWithPacks<BenchVYXPage> gBattlePage(kBattlePage);

struct Game : bench_support::KRUBattleWorld {
    Game() : KRUBattleWorld(kNow) {
        bench_support::installFixture(kExperimentsConfig, "vyx/battle");
        if (PlayerProfile* profile = PlayerProfile::getInstance())
            profile->setGameplayType(kVYXGameplay);
        battle::api::BattleContext::get()->load(&feature, rosterAttack());
    }
};

const bench_support::BattlePageBench<Game> kBench{kEmptyPage};

bool openBattleHUD() {
    page_manager::gotoPage(kBattlePage, Page::Params(gameAPI::context::Mode::Attack));
    kBench.settle(bench_support::bySmoke(90, 5));
    auto* page = dynamic_cast<BenchVYXPage*>(page_manager::getCurrentPage());
    if (!page || !Battlefield::findDefaultInstance())
        return false;
    page->start();
    // Half a second of hide, a second of show.
    kBench.settle(100);
    return Battlefield::findDefaultInstance()->getState() == battle::api::BattleState::Running;
}

// The HUD's changing texts, to tell the frames on which none changed.
std::string hudTexts() {
    const auto* page = dynamic_cast<BasePage*>(page_manager::getCurrentPage());
    std::string texts;
    for (const char* path : {"__content.Energy.Text", "__content.Gears.Text", "__content.Time.Text",
                             "__content.ArmyPower_0.Value", "__content.ArmyPower_1.Value"})
        if (UIElement* element = page && page->getRoot() ? page->getRoot()->getChildByPath(path) : nullptr)
            texts += std::string(element->getProp<UIPText>()->getText().data()) + "|";
    return texts;
}

double gEmptyMedianMs = 0.0;

void runPage(benchmark::State& state, bool battle) {
    const bench_support::AllocationCounting counting;
    std::vector<double> frames;
    uint64_t allocations = 0;
    uint64_t quietAllocations = 0;
    uint64_t quietFrames = 0;
    std::string texts;
    const auto countQuiet = [&](uint64_t made) {
        state.PauseTiming();
        std::string now = hudTexts();
        if (now == texts) {
            quietAllocations += made;
            ++quietFrames;
        }
        texts = std::move(now);
        state.ResumeTiming();
    };
    if (!kBench.timeFrames(
            state, [battle] { return battle ? openBattleHUD() : kBench.openEmptyPage(); }, kFrames, frames,
            allocations, [&texts] { texts = hudTexts(); }, countQuiet))
        return;
    bench_support::reportPageFrames(state, frames, allocations, !battle, gEmptyMedianMs);
    if (battle) {
        state.counters["quiet_frames"] = double(quietFrames);
        state.counters["allocations_per_quiet_frame"] =
            quietFrames ? double(quietAllocations) / double(quietFrames) : 0.0;
    }
    // The battle page goes while the battle view's effects still exist.
    if (battle)
        kBench.openEmptyPage();
}

// Peer first, so the page's row can subtract it.
const bool gPageRows =
    bench_support::registerRows(runPage, {{"BM_VYXEmptyPageFrames", false}, {"BM_VYXBattleHUDFrames", true}});

// ---- The battle controls' upkeep

// The elements the upkeep writes, found once.
struct CachedControls {
    struct Spell {
        UIPBar* fill;
        UIPBar* back;
        UIElement* ready;
    };
    struct Card {
        const gameAPI::Unit* unit;
        UIElement* button;
        UIElement* cost;
        UIElement* icon;
        UIElement* count;
        UIElement* max;
        UIElement* card;
    };
    std::vector<Spell> spells;
    std::vector<Card> cards;
    UIElement* band = nullptr;
    UIElement* heroText = nullptr;
};

UIElement* child(UIElement* parent, const char* path) {
    return parent ? parent->getChildByPath(path) : nullptr;
}

bool openControls() {
    plist::Elem vyx = plist::Elem(config::get(kExperimentsConfig)).getElem("vyx");
    vyx.removeElem("abilities_enabled");
    vyx.addBool("abilities_enabled", true);
    const auto& squad = battle::api::BattleContext::get()->getSquad(battle::Team::Left).equippedUnits();
    if (squad.empty())
        return false;
    battle::api::vyx_current_battle_context::testing::setAdsUnit(squad.front().getUnit());
    return openBattleHUD();
}

CachedControls cacheControls(BasePage& page) {
    CachedControls cached;
    UIElement* panel = page.getRoot()->getChildByPath("__content.Spells");
    for (int i = 0; i < 6; ++i) {
        UIElement* icon = child(panel, ("Spell" + std::to_string(i)).c_str());
        cached.spells.push_back({icon ? icon->getChild("Fill")->getProp<UIPBar>() : nullptr,
                                 icon ? icon->getChild("FillBkg")->getProp<UIPBar>() : nullptr,
                                 child(icon, "Ready")});
    }
    cached.band = child(panel, "Ready");
    UIElement* strip = page.getRoot()->getChildByPath("__content.OrdersScroller._container");
    auto* spawn =
        dynamic_cast<battle::api::VYXUnitSpawnExtended*>(battle::api::VYXBattlefield::get()->getUnitSpawn());
    for (const gameAPI::Unit* unit :
         spawn ? spawn->getUnitsForSpawn() : std::vector<const gameAPI::Unit*>()) {
        UIElement* button = child(strip, (std::to_string(unit->getUID()) + ".SpawnButton").c_str());
        cached.cards.push_back({unit, button, child(button, "Bg.Text"), child(button, "Bg.Icon"),
                                child(button, "Bg.XText"), child(button, "TextMax"),
                                child(button, "UnitCard")});
    }
    cached.heroText = child(strip, "AdsUnit.SpawnButton.Text");
    return cached;
}

// The upkeep's writes, through the cached pointers.
void cachedUpkeep(const CachedControls& cached, unsigned& lastHeroEnergy) {
    battle::api::VYXBattlefield* field = battle::api::VYXBattlefield::get();
    battle::api::VYXSpells* spells = field->getSpells();
    for (size_t i = 0; i < cached.spells.size(); ++i) {
        const battle::api::VYXSpell* spell = spells->getSpell(int(i));
        const CachedControls::Spell& at = cached.spells[i];
        if (!spell || !at.fill)
            continue;
        const float p =
            spell->getRequiredPoints() > 0.0f ? spell->getPoints() / spell->getRequiredPoints() : 0.0f;
        const float q = std::max(0.0f, (p - 0.11f) / 0.78f);
        at.fill->setValue(q >= 1.0f ? 100.0f : 100.0f * q);
        at.back->setValue(100.0f * p);
        at.ready->setVisible(p >= 1.0f);
    }
    battle::api::VYXSpell* first = nullptr;
    if (cached.band)
        cached.band->setVisible(spells->getFirstReadySpell(&first));
    auto* spawn = dynamic_cast<battle::api::VYXUnitSpawnExtended*>(field->getUnitSpawn());
    const float energy = field->getEnergy();
    for (const CachedControls::Card& card : cached.cards) {
        if (!card.button || !spawn)
            continue;
        const bool full = spawn->isUnitsLimitReached(card.unit);
        const gameAPI::Unit::Type type = gameAPI::Unit::getTypeByName(card.unit->getName());
        const uint32_t perTap = spawn->getSpawnCost(type, false, false, card.unit->getName());
        card.cost->setVisible(!full);
        card.cost->getProp<UIPText>()->setColor(energy < float(perTap) ? 0xFFFF0000u : 0xFFFFFFFFu);
        card.cost->getProp<UIPText>()->setText(String::fromUInt(perTap).data());
        card.icon->setVisible(!full);
        if (card.count)
            card.count->setVisible(!full);
        card.max->setVisible(full);
        card.button->setAlpha(full ? 0.2f : 0.5f, false);
        card.card->setFadeAlpha(full ? 0.6f : 1.0f, true);
        card.card->setSaturation(full ? 0.0f : 1.0f, true);
    }
    const auto heroEnergy = unsigned(std::max(0.0f, field->getAdditionalHeroEnergy()));
    if (cached.heroText && heroEnergy != lastHeroEnergy) {
        cached.heroText->getProp<UIPText>()->setText(String("%u", heroEnergy).data());
        lastHeroEnergy = heroEnergy;
    }
}

double gCachedUpkeepUs = 0.0;

void runUpkeep(benchmark::State& state, bool cachedPeer) {
    if (!kBench.game().entered()) {
        state.SkipWithError("the owner did not enter");
        return;
    }
    if (!openControls()) {
        state.SkipWithError("the battle HUD did not come in");
        return;
    }
    auto* page = dynamic_cast<BenchVYXPage*>(page_manager::getCurrentPage());
    if (!page || !page->getSpellsUI() || !page->getUnitsSpawnUI()) {
        state.SkipWithError("no controls");
        return;
    }
    const CachedControls cached = cacheControls(*page);
    unsigned lastHeroEnergy = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) {
            if (cachedPeer) {
                cachedUpkeep(cached, lastHeroEnergy);
            } else {
                page->getSpellsUI()->updateSpells();
                page->getUnitsSpawnUI()->updateUnitButtons();
                page->getUnitsSpawnUI()->updateAdsUnitEnergy();
            }
        }
        seconds += bench_support::secondsSince(start);
    }
    const double perRound = seconds * 1e6 / double(kFrames * state.iterations());
    state.counters["us_per_round"] = perRound;
    state.counters["cards"] = double(cached.cards.size());
    if (cachedPeer)
        gCachedUpkeepUs = perRound;
    else if (gCachedUpkeepUs > 0.0)
        state.counters["lookup_ratio"] = perRound / gCachedUpkeepUs;
    kBench.openEmptyPage();
}

// Peer first, so the upkeep's row can divide by it.
const bool gUpkeepRows = bench_support::registerRows(
    runUpkeep, {{"BM_VYXControlsCachedPointers", true}, {"BM_VYXControlsUpkeep", false}});

} // namespace

} // namespace vyx_battle_page_bench
