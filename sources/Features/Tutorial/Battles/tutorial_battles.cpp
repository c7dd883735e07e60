#include "sources/Features/Tutorial/Battles/tutorial_battles.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "sources/CommonApi/Units/AbilityCommon.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/CommonApi/player_gameplay.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Campaign/Api/Campaign.h"
#include "sources/Features/Campaign/Api/campaign_battles.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "sources/Profile/PlayerProfile.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

namespace tutorial_logic::api::battles {
namespace {

using gameAPI::Unit;

constexpr int kTutorialConfig = 55;
constexpr const char* kBattleKeys[] = {"first_battle", "second_battle", "third_battle"};
constexpr uint32_t kSquadSize = 7;
constexpr uint32_t kFirstEquipUid = 123000000;
constexpr int kMinCoef = 10;
constexpr int kMaxCoef = 1000;

// The tutorial countries 14 to 47 are fought on the scenery of an earlier one.
constexpr uint32_t kFirstMappedCountry = 14;
constexpr std::array<int, 34> kCountryScenery = {4, 3, 5, 6,  7, 8, 7, 6, 9, 2, 4, 2, 4, 13, 12, 3, 3,
                                                 3, 7, 2, 12, 4, 3, 3, 3, 2, 2, 3, 3, 3, 3,  3,  3, 2};

gameAPI::Country sceneryOf(uint32_t country) {
    if (country < kFirstMappedCountry || country - kFirstMappedCountry >= kCountryScenery.size())
        return gameAPI::Country(country);
    return gameAPI::Country(kCountryScenery[country - kFirstMappedCountry]);
}

plist::Elem battleConfig(GlobalStepType step) {
    if (config::getNum() <= kTutorialConfig)
        return {};
    return plist::Elem(config::get(kTutorialConfig)).getElemByPath(kBattleKeys[step]);
}

// An order coefficient in hundredths, reported and refused outside 10..1000.
// clang-format off
bool powerCoefInRange(int powerCoefSrc) {
    if (powerCoefSrc < kMinCoef)
        return TOLMAR_SOFT_ASSERT_MSG(!"powerCoefSrc" " less than " "10", "value '%d'", powerCoefSrc);
    if (powerCoefSrc > kMaxCoef)
        return TOLMAR_SOFT_ASSERT_MSG(!"powerCoefSrc" " greater than " "1000", "value '%d'", powerCoefSrc);
    return true;
}

bool energyCoefInRange(int energyCoefSrc) {
    if (energyCoefSrc < kMinCoef)
        return TOLMAR_SOFT_ASSERT_MSG(!"energyCoefSrc" " less than " "10", "value '%d'", energyCoefSrc);
    if (energyCoefSrc > kMaxCoef)
        return TOLMAR_SOFT_ASSERT_MSG(!"energyCoefSrc" " greater than " "1000", "value '%d'", energyCoefSrc);
    return true;
}
// clang-format on

// The entries of "additional_units" while the squad has room; uids follow
// the owner's units.
void addExtraUnits(gameAPI::Squad& squad, gameAPI::Formation::Pairs& placements, const plist::Elem& entries,
                   uint32_t ownedCount) {
    const uint32_t room = ownedCount < kSquadSize ? kSquadSize - ownedCount : 0;
    const uint32_t count = std::min(room, entries.getNumElems());
    for (uint32_t i = 1; i <= count; ++i) {
        const plist::Elem entry = entries.getElemAt(i - 1);
        const Unit::Name name = Unit::nameFromString(entry.getElem("unit_type").getString(nullptr));
        const Unit::Tier tier = Unit::tierFromString(entry.getElem("tier").getString(nullptr));
        const uint32_t level = uint32_t(std::max(0, entry.getElem("level").getInt(0)));
        if (!CAMPAIGN_CHECK(name < Unit::Name::Num && level > 0u))
            continue;
        const uint32_t uid = i + ownedCount;
        gameAPI::Inventory worn;
        worn.addEquipsFromPlist(entry.getElem("equipment"), uid, kFirstEquipUid);
        Unit unit;
        if (!unit.initWithUID(name, tier, level, uid, &worn))
            continue;
        unit.setStatsSuffix("_player");
        gameAPI::EquippedUnitWithState record(unit);
        static_cast<gameAPI::EquippedUnit&>(record) = gameAPI::EquippedUnit(unit, std::move(worn));
        squad.equippedUnits().push_back(std::move(record));
        placements.emplace_back(uint32_t(entry.getElem("slot").getInt(int(i))), uid);
    }
}

void applyOrderCoefs(const gameAPI::Squad::Commanders& commanders, const plist::Elem& orders) {
    for (plist::Element* order : orders) {
        const plist::Elem entry(order);
        const int power = entry.getElem("power_k").getInt(100);
        const int energy = entry.getElem("energy_k").getInt(100);
        if (!powerCoefInRange(power) || !energyCoefInRange(energy))
            continue;
        const gameAPI::AbilityType ability = gameAPI::AbilityCommon::abilityTypeFromString(entry.getName());
        for (const gameAPI::Squad::CommanderPtr& commander : commanders)
            if (commander->getAbility() == ability)
                commander->setOrderCoefs(float(power) / 100.0f, float(energy) / 100.0f);
    }
}

void fillOpeningOwnerSide(battle::api::AttackContext& context, const campaign::api::Campaign& campaign,
                          const plist::Elem& battle) {
    const std::vector<std::shared_ptr<Unit>>& owned = PlayerProfile::getUnitsInventory().getUnits();
    gameAPI::Squad::Commanders commanders;
    if (const std::shared_ptr<gameAPI::CommandersInventory> inventory =
            PlayerProfile::getCommandersInventory())
        for (const gameAPI::Squad::CommanderPtr& commander : inventory->getCommanders())
            commanders.push_back(std::make_shared<gameAPI::Commander>(*commander));
    gameAPI::Formation formation = campaign.getFormation();
    gameAPI::Squad& squad = context.ownerSquad;
    squad.setUnits(owned, formation, commanders);
    gameAPI::Formation::Pairs placements = formation.getUnits();
    addExtraUnits(squad, placements, battle.getElem("additional_units"), uint32_t(owned.size()));
    squad.setFormationPositions(std::move(placements), formation.getCommanders());
    applyOrderCoefs(squad.getCommanders(), battle.getElem("orders"));
    context.ownerProfile.fillFromOwnProfile();
}

void fillBattleContext(battle::api::AttackContext& context, GlobalStepType step) {
    campaign::api::Campaign* campaign = campaign::api::Campaign::get();
    if (!campaign)
        return;
    if (step < 0 || step > 2) {
        campaign->fillBattleContext(context);
        if (!context.enemySquad.equippedUnits().empty())
            context.country = sceneryOf(campaign->getCurrentCountry());
        return;
    }
    fillOpeningOwnerSide(context, *campaign, battleConfig(step));
    const campaign::api::Campaign::MissionInfo& mi =
        campaign->getMissionInfo(campaign->getCurrentMissionIndex());
    if (!CAMPAIGN_CHECK(!mi.squad.equippedUnits().empty()))
        return;
    campaign::api::battles::fillEnemySide(context, mi.squad, sceneryOf(campaign->getCurrentCountry()));
}

TutorialLogic::Placements keepOwnedUnits(const TutorialLogic::Placements& units) {
    const gameAPI::UnitsInventory& inventory = PlayerProfile::getUnitsInventory();
    TutorialLogic::Placements kept;
    std::copy_if(units.begin(), units.end(), std::back_inserter(kept),
                 [&](const auto& placement) { return inventory.getUnit(placement.second) != nullptr; });
    return kept;
}

// The opening battles a new player never fights are being counted won.
bool& countingOpeningWins() {
    static bool counting = false;
    return counting;
}

// A new player never fights the first scripted battle: the campaign's first
// missions count as won with empty formations (one for KRU and QOR, who go on
// at the second battle; three for ZUL and VYX, who go on at the fourth). A
// tutorial the config skips at the entry is not begun.
void countOpeningBattlesWon(TutorialLogic& tutorial) {
    campaign::api::Campaign* campaign = campaign::api::Campaign::get();
    if (tutorial.getGlobalStep() != 0 || !campaign || ui::steps::isForceSkipConfigured())
        return;
    const int gameplay = tutorial.getGameplayType();
    const bool fourthBattleNext =
        gameplay == gameAPI::player_gameplay::kZUL || gameplay == gameAPI::player_gameplay::kVYX;
    countingOpeningWins() = true;
    for (int won = 0; won < (fourthBattleNext ? 3 : 1); ++won) {
        campaign->saveFormation({}, {});
        battle::api::FinishInfo victory;
        victory.result = gameAPI::BattleResult(0);
        campaign->onBattleFinished(victory);
    }
    countingOpeningWins() = false;
    ui::steps::startGlobalStep(fourthBattleNext ? 3 : 1, true);
    gameAPI::protocol::flushUserActions();
}

// The server keeps the lesson a won battle leads to with the win, in the
// batch of the campaign's report, while the game still shows the battle's
// lesson to its debriefing's button: a player who leaves before that button
// comes back to the lesson of the campaign's new place, not to the won one
// against the next mission's enemy. Some lessons fight their battle as the
// campaign's own, so the campaign's notice of a won mission tells of them all.
void keepNextLessonWithTheWin() {
    const TutorialLogic* tutorial = TutorialLogic::get();
    if (!tutorial || countingOpeningWins())
        return;
    if (const std::optional<GlobalStepType> next = tutorial->lessonAfterWonBattle())
        tutorial->reportGlobalStep(*next);
}

std::unique_ptr<event::SmartListener>& winListener() {
    static std::unique_ptr<event::SmartListener> listener;
    return listener;
}

} // namespace

void installHooks(bool install) {
    TutorialLogic::installBattleHooks(install ? TutorialLogic::BattleHooks{&fillBattleContext, &keepOwnedUnits}
                                              : TutorialLogic::BattleHooks{});
    if (!install) {
        winListener().reset();
        return;
    }
    winListener() = std::make_unique<event::SmartListener>();
    winListener()->regEvent<game_event::Id::CampaignMissionPassed>([] { keepNextLessonWithTheWin(); });
}

void installNewPlayerStart(bool install) {
    TutorialLogic::installLoadFinishedHook(install ? &countOpeningBattlesWon : nullptr);
}

} // namespace tutorial_logic::api::battles
