// Sections: construction and life cycle; the core's operations; field and
// units; formations and selection; gears and events; upgrades and
// headquarters health.
#include "sources/Features/Battle/Api/VYX/VYXBattlefield.h"

#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/Units/battle_numbers.h"
#include "sources/Features/Battle/Api/VYX/BattleUnitSlots/VYXBattleUnitSlots.h"
#include "sources/Features/Battle/Api/VYX/Spells/VYXSpells.h"
#include "sources/Features/Battle/Api/VYX/UnitSpawn/VYXUnitSpawnExtended.h"
#include "sources/Features/Battle/Api/VYX/Units/VYXBattleUnit.h"
#include "sources/Features/Battle/Api/VYX/Units/VYXBattleUnitHQ.h"
#include "sources/Features/Battle/Api/VYX/vyx_battle_params.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Features/Battle/Api/VYX/vyx_experiments.h"
#include "sources/Tools/time_tools.h"

#include <algorithm>
#include <map>

namespace battle::api {
namespace {

using gameAPI::Unit;
using Name = Unit::Name;
using Type = Unit::Type;
namespace context = vyx_current_battle_context;

constexpr float kRetargetPeriod = 1.0f;
// Where the enemy headquarters' gears show, beside it.
constexpr float kHQRewardOffset = 20;
// Missions of one faction in the building seed.
constexpr uint32_t kFactionMissions = 78;
constexpr int kOrdinaryKinds = int(Name::NumUnitsUnused);

uint32_t experimentsUnsigned(const char* path, int fallback) {
    return uint32_t(std::max(vyx_experimentsEntry(path).getInt(fallback), 0));
}

bool isLive(const BattleUnit* unit) {
    return unit->getHealth() > 0;
}

bool isBuilding(Name kind) {
    return kind == Name::HqSniper || kind == Name::HqMachinegun;
}

const VYXBattleUnitHQ* asRealHQ(const BattleUnit* unit) {
    const auto* hq = unit->getUnit().getName() == Name::Headquarters
                         ? dynamic_cast<const VYXBattleUnitHQ*>(unit)
                         : nullptr;
    return hq && !hq->isProxy() ? hq : nullptr;
}

// A record of a kind the battle makes itself: tier 0, level 1, a temporary uid.
bool makeRecord(Name kind, gameAPI::EquippedUnitWithState& record) {
    Unit unit;
    if (!unit.init(kind, Unit::Tier::Common, 1, true))
        return false;
    record = gameAPI::EquippedUnitWithState(unit);
    return true;
}

// Down to tens, hundreds or thousands as the health grows.
uint32_t roundHealth(uint32_t health) {
    const uint32_t step = health <= 10 ? 1 : health <= 1000 ? 10 : health <= 100000 ? 100 : 1000;
    return health / step * step;
}

// An upgrade table of "vyx.bonus": each level's value and cost.
struct LevelTable {
    plist::Elem entries;
    const char* valueKey;

    // Past the top there is no level to buy: the price shown at the top is 0.
    unsigned cost(int level) const {
        return level < 0 || unsigned(level) >= entries.getNumElems()
                   ? 0
                   : uint32_t(
                         std::max(entries.getElemAt(unsigned(level)).getElem("gears_cost").getInt(0), 0));
    }
    // The number of entries less one: never reached without entries.
    unsigned top() const { return entries.getNumElems() - 1u; }
    int value(unsigned level) const { return entries.getElemAt(level).getElem(valueKey).getInt(0); }
};

LevelTable baseHpTable() {
    return {vyx_experimentsEntry("vyx.bonus.base_hp_coeff"), "base_hp_coeff"};
}

LevelTable energyTable() {
    return {vyx_experimentsEntry("vyx.bonus.energy_production"), "energy_production"};
}

VYXBattlefield::UpgradeBonusResult canUpgrade(const LevelTable& table, unsigned level, unsigned gears) {
    if (level >= table.top())
        return VYXBattlefield::UpgradeBonusResult::NotAvailable;
    if (gears < table.cost(int(level) + 1))
        return VYXBattlefield::UpgradeBonusResult::NotEnoughGears;
    return VYXBattlefield::UpgradeBonusResult::Ok;
}

} // namespace

// --- Construction and life cycle ---

VYXBattlefield::VYXBattlefield()
    : Battlefield(kKind), mUnitSpawn(std::make_unique<VYXUnitSpawnExtended>(this)),
      mSpells(std::make_unique<VYXSpells>(this)) {
    _readConfig();
    mEnergy = context::getInitialEnergy();
    mUnitSlots = new VYXBattleUnitSlots(this);
    mBattleLog.addListener(this);
}

VYXBattlefield::~VYXBattlefield() {
    mBattleLog.removeListener(this);
    mBattleUnits.clear();
    mUnits.clear();
}

void VYXBattlefield::_readConfig() {
    mNextWaveDelay = float(vyx_experimentsSeconds("vyx.cd.next_wave_delay", "5s"));
    mNextUnitGroupDelay = float(vyx_experimentsSeconds("vyx.cd.next_unit_group_delay", "5s"));
    mEnergyPowerDiff = vyx_experimentsEntry("vyx.ai_wawes.energy_power_diff").getInt(0);
    mGenerationByTruePower =
        vyx_experimentsEntry("vyx.ai_wawes.generation_by_units_true_power").getBool(false);
    mAIWavePowerIncludesEnergy =
        vyx_experimentsEntry("vyx.ai_wawes.ai_wave_power_icludes_energy_on_hands").getBool(false);
    const plist::Elem aiWavesUnlocked = vyx_missionEntry("vyx.ai_wawes.ai_waves_unlocked");
    mAIWavesTimeLimit =
        aiWavesUnlocked.isValid() ? tools::parseTimeIntervalSec(aiWavesUnlocked.getString("")) : 0;
    mAdditionalHeroVisibility =
        vyx_experimentsEntry("vyx.additional_hero.visibility_for_ai_waves").getFloat(0);
    mGearsRewardPerType = {experimentsUnsigned("vyx.gears_reward.infantry", 1),
                           experimentsUnsigned("vyx.gears_reward.tank", 1),
                           experimentsUnsigned("vyx.gears_reward.artillery", 1)};
    mGearsPerBaseHpPercent = experimentsUnsigned("vyx.gears_reward.1%_base_hp", 1);
    mFirstBattlePriority.fill(999);
    const plist::Elem priorities = vyx_optionalEntry("vyx.units_first_battle_selection_priority");
    if (priorities.isValid()) {
        for (int kind = 0; kind < kOrdinaryKinds; ++kind)
            mFirstBattlePriority[size_t(kind)] =
                priorities.getElem(Unit::nameToString(Name(kind))).getInt(999);
    }
    mDefaultBattleSpeed = vyx_experimentsEntry("vyx.default_battle_speed").getFloat(1);
}

VYXBattlefield* VYXBattlefield::get() {
    auto* vyxBF = dynamic_cast<VYXBattlefield*>(findDefaultInstance());
    TOLMAR_ASSERT(vyxBF);
    return vyxBF;
}

unsigned VYXBattlefield::getFirstWaveDelay() {
    return vyx_experimentsSeconds("vyx.cd.first_wave_delay", "1s");
}

VYXBattleUnitSlots& VYXBattlefield::getVYXSlots() const {
    return static_cast<VYXBattleUnitSlots&>(*mUnitSlots);
}

bool VYXBattlefield::init(BattleContext* battleContext, VaryManager* manager, float duration) {
    if (!_initBattle(battleContext, manager, duration, this))
        return false;
    mClock = 0;
    mTimeLeft = 0;
    _updateCoefficients();
    _loadFormations();
    const gameAPI::Feature::Type feature = mContext->getFeatureType();
    if (feature == gameAPI::Feature::Type::Campaign || feature == gameAPI::Feature::Type::TutorialLogic)
        mAdaptivePower =
            getAdaptivePowerCoefficient(clampedTrunc<int>(double(mUnitSlots->getPower(Team::Right))));
    // The advertising hero shows among the player's units before the battle.
    if (const Unit* hero = context::getAdsUnit())
        onAdsUnitUnlocked(*hero);
    mNextSpawnTimer = float(getFirstWaveDelay());
    _readWaves();
    if (context::isDefenseBuildingsEnabled())
        _createDefenseBuildings();
    for (Team team : {Team::Left, Team::Right})
        _createHeadquarters(team);
    return true;
}

void VYXBattlefield::start() {
    if (!_startBattle())
        return;
    if (mBFVaryManager)
        mBFVaryManager->setQueuePaused(kBattleQueue, false);
    if (!TOLMAR_SOFT_ASSERT(!mContext->isTestAttack()))
        return;
    _saveFormation();
    mUnitSpawn->init(&getVYXSlots());
    mSpells->init(getAbilityCarrier(Team::Left));
    _fillRightUnitsInBattle();
    _assignWaveUnits();
}

bool VYXBattlefield::update(float step) {
    if (isFinished()) {
        mClock += step;
        return true;
    }
    mEnergy += mEnergyProduction * step;
    mAdditionalHeroEnergy += mEnergyProduction * step;
    spawnAdditionalHeroIfReady();
    if (mNextSpawnTimer > 0)
        mNextSpawnTimer -= step;
    if (mNextSpawnTimer <= 0) {
        bool scheduled = false;
        const float delay = _spawnStep(scheduled);
        mLastScheduledDelay = scheduled ? delay : 0;
        mNextSpawnTimer += delay;
    }
    // A timer landing on 0 exactly fires too, so it never stays stuck.
    if (mEnemyHQKillTimer > 0) {
        mEnemyHQKillTimer -= step;
        if (mEnemyHQKillTimer <= 0) {
            mEnemyHQKillTimer = 0;
            killUnits(Team::Right, true);
        }
    }
    int leftHealth = 0, rightHealth = 0, total = 0;
    getPower(Team::Left, leftHealth, total);
    getPower(Team::Right, rightHealth, total);
    mRetargetTimer -= step;
    if (mRetargetTimer < 0) {
        for (BattleUnit* unit : getUnits(Team::Left, -1, false))
            unit->dropHQTarget();
        mRetargetTimer = kRetargetPeriod;
    }
    if (leftHealth == 0 || rightHealth == 0)
        _finish(leftHealth == 0 ? gameAPI::BattleResult::Lose : gameAPI::BattleResult::Win,
                gameAPI::BattleFinishReason::Destroyed);
    mClock += step;
    return true;
}

void VYXBattlefield::_finish(gameAPI::BattleResult result, gameAPI::BattleFinishReason reason) {
    if (!_beginFinish(result, reason))
        return;
    const bool won = result == gameAPI::BattleResult::Win;
    context::onBattleFinished(won);
    if (!won)
        _payConsolationGears();
    _endFinish();
}

bool VYXBattlefield::canSpawnAdditionalHero() const {
    const Unit* hero = context::getAdsUnit();
    return hero &&
           mAdditionalHeroEnergy >= float(mUnitSpawn->getSpawnCost(Unit::getTypeByName(hero->getName()),
                                                                   false, true, hero->getName()));
}

bool VYXBattlefield::spawnAdditionalHeroIfReady() {
    if (!canSpawnAdditionalHero())
        return false;
    mUnitSpawn->spawnAdditionalHero();
    mAdditionalHeroEnergy = 0;
    return true;
}

int VYXBattlefield::vyx_getSpellDamageBase() const {
    return clampedTrunc<int>(double(VYXSpells::getTankDamageBase()));
}

int VYXBattlefield::vyx_getBarricadeBaseHealth() const {
    return mUnitSpawn->getTankHealthBase();
}

float VYXBattlefield::spendEnergy(Type type, Name kind) {
    mEnergy = std::max(mEnergy - float(mUnitSpawn->getSpawnCost(type, false, false, kind)), 0.0f);
    return mEnergy;
}

// --- The core's operations ---

std::vector<BattleUnit*> VYXBattlefield::getUnits(Team team, int line, bool excludeHeadquarters) {
    if (team == Team::Both)
        return mBattleUnits;
    if (line != -1) {
        if (context::isThreeRoadsBattlefield())
            TOLMAR_SOFT_ASSERT(line < 3);
        else
            TOLMAR_SOFT_ASSERT(line == -1);
    }
    std::vector<BattleUnit*> units;
    for (BattleUnit* unit : mBattleUnits) {
        if (unit->getCurrentTeam() != team ||
            (excludeHeadquarters && unit->getUnit().getName() == Name::Headquarters))
            continue;
        if (line != -1 && vyx_getRoadByPosition(unit->getY()) != line)
            continue;
        units.push_back(unit);
    }
    return units;
}

void VYXBattlefield::getPower(Team team, int& current, int& total) {
    current = total = 0;
    for (const BattleUnit* unit : mBattleUnits) {
        if (unit->getCurrentTeam() != team || !asRealHQ(unit))
            continue;
        const double maximum = std::max(double(unit->getMaxHealth()), 0.0);
        total = clampedTrunc<int>(maximum);
        current =
            clampedTrunc<int>(double(std::max(unit->getHealth(), 0.0f)) * double(uint32_t(total)) * 0.01);
        return;
    }
}

void VYXBattlefield::killUnits(Team team) {
    killUnits(team, false);
}

void VYXBattlefield::killUnits(Team team, bool withHeadquarters) {
    for (BattleUnit* unit : getUnits(team, -1, false)) {
        const Name kind = unit->getUnit().getName();
        if (kind == Name::Headquarters ? !(withHeadquarters && asRealHQ(unit))
                                       : isBuilding(kind) && !withHeadquarters)
            continue;
        _killUnit(*unit);
    }
}

BattleUnit* VYXBattlefield::createUnit(Team team, const Unit& model, EventPoint position,
                                       const ActionParams& params, int maxHealth, float scale) {
    auto owned = std::make_unique<VYXBattleUnit>(this, team, gameAPI::EquippedUnitWithState(model), true);
    VYXBattleUnit* unit = owned.get();
    mUnits.push_back(std::move(owned));
    unit->scaleParams(scale, scale, 1);
    if (maxHealth >= 0)
        unit->setMaxHealth(maxHealth);
    unit->setPosition(position.x, position.y);
    _addBattleUnit(unit, -1);
    unit->start(params.caster, model.getName() == Name::Barricade);
    return unit;
}

bool VYXBattlefield::hasUnitNearby(int) {
    return true;
}

bool VYXBattlefield::hasUnitWithName(Name name, int team) {
    if (!BATTLE_CHECK_TEAM(Team(team)))
        return false;
    const std::vector<BattleUnitSlot>& slots = mUnitSlots->getSlots(Team(team));
    return std::any_of(slots.begin(), slots.end(), [name](const BattleUnitSlot& slot) {
        return slot.getUnitName().getUID() != 0 && slot.getUnitName().getName() == name;
    });
}

SimpleArray<Aura, 32> VYXBattlefield::getAuras(Team team) const {
    SimpleArray<Aura, 32> ret;
    for (const BattleUnit* unit : mBattleUnits) {
        if (!isLive(unit))
            continue;
        for (const Aura& aura : unit->getAuras()) {
            if (_auraTeam(*unit, aura) != team)
                continue;
            if (TOLMAR_SOFT_ASSERT(ret.canAdd()))
                ret.add(aura);
        }
    }
    return ret;
}

unsigned VYXBattlefield::getBattleSeconds() const {
    return clampedTrunc<unsigned>(std::max(double(mClock), 0.0));
}

float VYXBattlefield::getBattleTime() const {
    return std::max(mClock, 0.0f);
}

void VYXBattlefield::_updateTime(float dt) {
    mClock += dt;
}

// --- Field and units ---

EventPoint VYXBattlefield::getRoadPosition(Team team, const Unit* unit, int road, bool noOffset,
                                           bool random) {
    Random* source = random ? &getRandom() : nullptr;
    const int lane = random ? mUnitSpawn->chooseLane(team, road) : 3 * road + 1;
    float offset = 0;
    const Type type = unit ? Unit::getTypeByName(unit->getName()) : Type::Num;
    if (!noOffset && type < Type::Num) {
        const plist::Elem range =
            vyx_experimentsEntry("vyx.units_spawn_offset_range").getElem(Unit::typeToString(type));
        float low = range.getElem("min").getFloat(0);
        float high = range.getElem("max").getFloat(0);
        // A reversed pair from the config is read in order.
        if (low > high)
            std::swap(low, high);
        offset = source ? source->randomFloat(low, high) : low + (high - low) * 0.5f;
    }
    const bool threeRoads = context::isThreeRoadsBattlefield();
    float across = 0;
    for (int index = 0; index < 9; ++index) {
        const float position = vyx_getLinePosition(unsigned(index), threeRoads, source);
        if (index == lane)
            across = position;
    }
    const float roadLength = float(mContext ? mContext->getRoadLength() : context::getRoadLength());
    return {team == Team::Left ? offset : roadLength - offset, across};
}

BattleUnit* VYXBattlefield::createBattleUnit(Team team, const gameAPI::EquippedUnitWithState& record,
                                             EventPoint position, bool proxy, bool additionalHero,
                                             float powerCoefficient) {
    if (!(record.getState().health > 0))
        return nullptr;
    std::unique_ptr<BattleUnit> owned;
    if (record.getUnit().getName() == Name::Headquarters) {
        owned = std::make_unique<VYXBattleUnitHQ>(this, team, record, proxy);
    } else {
        auto unit = std::make_unique<VYXBattleUnit>(this, team, record, false);
        unit->setPowerCoefficient(powerCoefficient);
        unit->setAdditionalHero(additionalHero);
        owned = std::move(unit);
    }
    BattleUnit* unit = owned.get();
    mUnits.push_back(std::move(owned));
    unit->setPosition(position.x, position.y);
    _addBattleUnit(unit, -1);
    unit->start(nullptr, false);
    return unit;
}

void VYXBattlefield::_createDefenseBuildings() {
    const plist::Elem buildings = vyx_experimentsEntry("vyx.defense_buildings.buildings");
    mDefenseBuildingsCount = int(buildings.getNumElems());
    const bool threeRoads = context::isThreeRoadsBattlefield();
    const uint32_t missionNumber = _buildingMissionNumber();
    for (unsigned i = 0; i < buildings.getNumElems(); ++i) {
        const plist::Elem entry = buildings.getElemAt(i);
        const Name kind = getDefenseBuildingKind(i, missionNumber);
        gameAPI::EquippedUnitWithState record;
        if (!makeRecord(kind, record))
            continue;
        const float across = threeRoads ? getRoadPosition(Team::Right, &record.getUnit(),
                                                          entry.getElem("road").getInt(1) - 1, true, false)
                                              .y
                                        : entry.getElem("distance_from_top_of_the_battlefield").getFloat(50);
        const float distance = entry.getElem("distance_from_player_base").getFloat(200);
        BattleUnit* battleUnit = createBattleUnit(Team::Right, record, {distance, across}, false, false, 1);
        TOLMAR_SOFT_ASSERT(battleUnit != nullptr);
    }
}

Name VYXBattlefield::getDefenseBuildingKind(uint32_t index, uint32_t missionNumber) {
    const uint32_t seed = index * index + missionNumber;
    return (seed * 17u / 7u) % 2 == 1 ? Name::HqMachinegun : Name::HqSniper;
}

uint32_t VYXBattlefield::_buildingMissionNumber() const {
    uint32_t mission = 0;
    if (mContext && mContext->getFeatureType() == gameAPI::Feature::Type::CampaignFaction) {
        const auto* faction = campaign_faction::api::CampaignFactionFacts::get();
        mission =
            faction ? kFactionMissions * faction->getCurrentFaction() + faction->getCurrentMission() : 0;
    } else if (const auto* campaign = campaign::api::CampaignFacts::get()) {
        mission = campaign->getCurrentMissionNumber();
    }
    return mission;
}

void VYXBattlefield::_createHeadquarters(Team team) {
    gameAPI::EquippedUnitWithState record;
    if (!makeRecord(Name::Headquarters, record)) {
        TOLMAR_SOFT_ASSERT(!"realHQ != nullptr");
        return;
    }
    auto* realHQ = static_cast<VYXBattleUnitHQ*>(createBattleUnit(
        team, record, getRoadPosition(team, &record.getUnit(), 1, true, false), false, false, 1));
    if (!realHQ) {
        TOLMAR_SOFT_ASSERT(!"battleUnit != nullptr");
        TOLMAR_SOFT_ASSERT(realHQ != nullptr);
        return;
    }
    for (int road : {0, 2}) {
        gameAPI::EquippedUnitWithState proxyRecord;
        if (!makeRecord(Name::Headquarters, proxyRecord))
            continue;
        auto* proxy = static_cast<VYXBattleUnitHQ*>(createBattleUnit(
            team, proxyRecord, getRoadPosition(team, &proxyRecord.getUnit(), road, true, false), true, false,
            1));
        if (proxy)
            proxy->setRealHQ(realHQ);
    }
    _notify([](BattlefieldListener& listener) { listener.onUpdateUnits(); });
}

const std::vector<const Unit*>& VYXBattlefield::getRightUnitsInBattle(Type type) const {
    static const std::vector<const Unit*> none;
    return type < Type::Num ? mRightUnitsInBattle[size_t(type)] : none;
}

void VYXBattlefield::_fillRightUnitsInBattle() {
    for (auto& list : mRightUnitsInBattle)
        list.clear();
    for (const BattleUnitSlot& slot : mUnitSlots->getSlots(Team::Right)) {
        const Unit& unit = slot.getUnitName();
        const Type type = Unit::getTypeByName(unit.getName());
        if (unit.getUID() == 0 || type >= Type::Num)
            continue;
        std::vector<const Unit*>& list = mRightUnitsInBattle[size_t(type)];
        if (TOLMAR_SOFT_ASSERT(list.size() < kRightUnitsPerType))
            list.push_back(&unit);
    }
    for (auto& list : mRightUnitsInBattle) {
        std::map<uint32_t, uint32_t> powers;
        for (const Unit* unit : list)
            powers[unit->getUID()] = unit->getPower();
        std::stable_sort(list.begin(), list.end(), [&](const Unit* a, const Unit* b) {
            return powers[a->getUID()] > powers[b->getUID()];
        });
    }
}

// --- Formations and selection ---

void VYXBattlefield::_loadFormations() {
    const bool chosenBeforeStart = context::isChooseUnitsBeforeStart();
    std::vector<Team> teams = {Team::Right};
    if (chosenBeforeStart)
        teams.push_back(Team::Left);
    for (Team team : teams) {
        const gameAPI::Squad& squad = mContext->getSquad(team);
        for (const auto& [slotId, uid] : squad.getFormation().getUnits()) {
            BattleUnitSlot* slot = mUnitSlots->findSlot(team, int(slotId));
            const gameAPI::EquippedUnitWithState* record = slot ? squad.getUnit(uid) : nullptr;
            if (record)
                mUnitSlots->setUnit(team, *slot, &record->getUnit());
        }
    }
    if (!chosenBeforeStart || mContext->getSquad(Team::Left).getFormation().getUnits().empty())
        selectUnitsForBattle();
}

void VYXBattlefield::selectUnitsIfChosenBeforeStart() {
    if (context::isChooseUnitsBeforeStart())
        selectUnitsForBattle();
}

void VYXBattlefield::selectUnitsForBattle() {
    if (!mContext)
        return;
    std::vector<const Unit*> candidates;
    for (const gameAPI::EquippedUnitWithState& record : mContext->getSquad(Team::Left).equippedUnits())
        candidates.push_back(&record.getUnit());
    const auto priority = [this](const Unit* unit) {
        const int kind = int(unit->getName());
        return kind < kOrdinaryKinds ? mFirstBattlePriority[size_t(kind)] : 0;
    };
    std::stable_sort(candidates.begin(), candidates.end(), [&](const Unit* a, const Unit* b) {
        const bool ordinary = int(a->getName()) < kOrdinaryKinds && int(b->getName()) < kOrdinaryKinds;
        if (ordinary && priority(a) != priority(b))
            return priority(a) < priority(b);
        return a->getPower() > b->getPower();
    });
    std::array<int, 3> counts{};
    int total = 0;
    for (const BattleUnitSlot& slot : mUnitSlots->getSlots(Team::Left)) {
        const Type type = Unit::getTypeByName(slot.getUnitName().getName());
        if (slot.getUnitName().getUID() == 0)
            continue;
        ++total;
        if (type < Type::Num)
            ++counts[size_t(type)];
    }
    for (Type type : {Type::Infantry, Type::Tank, Type::Artillery}) {
        std::vector<Name> taken;
        for (int attempt = counts[size_t(type)]; attempt < 2 && total < 6; ++attempt) {
            const auto found = std::find_if(candidates.begin(), candidates.end(), [&](const Unit* unit) {
                return Unit::getTypeByName(unit->getName()) == type &&
                       std::find(taken.begin(), taken.end(), unit->getName()) == taken.end() &&
                       !mUnitSlots->findSlotOfUnit(Team::Left, *unit);
            });
            if (found == candidates.end())
                continue;
            std::vector<BattleUnitSlot>& slots = mUnitSlots->getSlots(Team::Left);
            const auto empty = std::find_if(slots.begin(), slots.end(), [](const BattleUnitSlot& slot) {
                return slot.getUnitName().getUID() == 0;
            });
            BattleUnitSlot* emptySlotForSetUnit = empty == slots.end() ? nullptr : &*empty;
            if (!TOLMAR_SOFT_ASSERT(emptySlotForSetUnit != nullptr))
                continue;
            mUnitSlots->setUnit(Team::Left, *emptySlotForSetUnit, *found);
            taken.push_back((*found)->getName());
            ++total;
        }
    }
}

void VYXBattlefield::_saveFormation() {
    gameAPI::Formation::Pairs units;
    for (uint64_t entry : mUnitSlots->getFormation())
        units.emplace_back(uint32_t(entry), uint32_t(entry >> 32));
    if (gameAPI::AttackingFeature* feature = mContext->getFeature())
        feature->saveFormation(units, {});
    mContext->setOwnerFormation(std::move(units), {});
}

void VYXBattlefield::notifySlotUnitAdded(const Unit& unit) {
    _notify([&](BattlefieldListener& listener) { listener.onUnitInSlotAdded(&unit); });
    _notify([](BattlefieldListener& listener) { listener.onUpdateUnits(); });
}

void VYXBattlefield::notifySlotUnitRemoved(const Unit& unit) {
    _notify([&](BattlefieldListener& listener) { listener.onUnitInSlotRemoved(&unit); });
    _notify([](BattlefieldListener& listener) { listener.onUpdateUnits(); });
}

// --- Gears and events ---

unsigned VYXBattlefield::getGears() const {
    return context::getGears();
}

void VYXBattlefield::_addGears(unsigned amount, EventPoint position) {
    if (isFinished())
        return;
    mEarnedGears += amount;
    context::setGears(context::getGears() + amount);
    _notify([&](BattlefieldListener& listener) { listener.vyx_onPoint(int(amount), &position); });
}

void VYXBattlefield::onBattleEvent(const BattleEvent& event) {
    if (event.type != BattleEvent::UnitDeath && event.type != BattleEvent::UnitHit)
        return;
    const auto found = std::find_if(mBattleUnits.begin(), mBattleUnits.end(),
                                    [&](const BattleUnit* unit) { return unit->getUID() == event.firstId; });
    const BattleUnit* battleUnit = found == mBattleUnits.end() ? nullptr : *found;
    if (!TOLMAR_SOFT_ASSERT(battleUnit))
        return;
    const auto team = Team(event.get<int32_t>(16));
    const auto kind = Name(event.get<int32_t>(20));
    if (event.type == BattleEvent::UnitHit) {
        if (team == Team::Right && kind == Name::Headquarters)
            _payEnemyHQReward();
        return;
    }
    _payKillReward(*battleUnit, team, kind);
    if (team != Team::Right || !mWaves.empty())
        return;
    const std::vector<BattleUnit*> enemies = getUnits(Team::Right, -1, true);
    if (std::none_of(enemies.begin(), enemies.end(), isLive))
        mEnemyHQKillTimer = std::max(vyx_experimentsEntry("vyx.time_to_kill_enemy_hq").getFloat(0), 0.0f);
}

void VYXBattlefield::_payKillReward(const BattleUnit& unit, Team team, Name kind) {
    const Type type = unit.getType();
    if (team != Team::Right || kind == Name::Barricade || isBuilding(kind) || type >= Type::Num)
        return;
    _addGears(mGearsRewardPerType[size_t(type)], {unit.getX(), unit.getY()});
}

void VYXBattlefield::_payEnemyHQReward() {
    for (const BattleUnit* unit : getUnits(Team::Right, -1, false)) {
        if (!asRealHQ(unit))
            continue;
        const auto percent = uint32_t(unit->getHealthPercentInt());
        if (percent < mLastEnemyHQHealthPercent) {
            const uint64_t gears = uint64_t(mLastEnemyHQHealthPercent - percent) * mGearsPerBaseHpPercent;
            _addGears(unsigned(std::min<uint64_t>(gears, UINT32_MAX)),
                      {unit->getX() + kHQRewardOffset, unit->getY() + kHQRewardOffset});
            mLastEnemyHQHealthPercent = percent;
        }
        return;
    }
}

void VYXBattlefield::_payConsolationGears() {
    if (mEarnedGears != 0 ||
        mFinishInfo.battleSeconds <= experimentsUnsigned("vyx.gears_reward.min_time_for_reward", 30))
        return;
    const uint32_t reward = experimentsUnsigned("vyx.gears_reward.min_reward_for_battle", 1);
    mEarnedGears += reward;
    context::setGears(context::getGears() + reward);
}

// --- Upgrades and headquarters health ---

void VYXBattlefield::_updateCoefficients() {
    mBaseHpCoefficient = float(baseHpTable().value(context::getHpLevel())) * 0.0001f;
    mEnergyProduction = float(energyTable().value(context::getEnergyLevel())) * 0.01f;
}

unsigned VYXBattlefield::updateHeadquartersHealth(Team team) {
    if (!BATTLE_CHECK_TEAM(team))
        return 0;
    double sum = 0;
    int count = 0;
    for (const BattleUnitSlot& slot : mUnitSlots->getSlots(team)) {
        if (slot.getUnitName().getUID() == 0)
            continue;
        sum += slot.getUnitName().getAttribute(Unit::Attribute::Hp, 0, false);
        ++count;
    }
    if (team == Team::Right)
        sum *= double(vyx_experimentsEntry("vyx.bonus.enemy_hq_health_coef").getFloat(1)) *
               double(mAdaptivePower);
    else
        sum = count == 0 ? 0 : sum * (double(mBaseHpCoefficient) * 7 / count);
    const auto whole = clampedTrunc<int32_t>(sum);
    int64_t health = whole;
    if (mDefenseBuildingsCount > 0) {
        const double share = 1.0 / (mDefenseBuildingsCount + 3);
        const int32_t buildingHealth = clampedTrunc<int32_t>(share * whole);
        const int32_t damage = clampedTrunc<int32_t>(
            double(vyx_experimentsEntry("vyx.defense_buildings.buildings_infantry_dmg_coef").getFloat(1)) *
            _strongestEnemyInfantryDps());
        for (BattleUnit* unit : getUnits(team, -1, false)) {
            if (!isBuilding(unit->getUnit().getName()))
                continue;
            unit->setMaxHealth(buildingHealth);
            unit->setDps(float(damage));
        }
        health = int64_t(buildingHealth) * 3;
    }
    const uint32_t rounded = roundHealth(uint32_t(std::clamp<int64_t>(health, 0, INT32_MAX)));
    std::vector<BattleUnit*> realHQs;
    for (BattleUnit* unit : getUnits(team, -1, false)) {
        if (asRealHQ(unit))
            realHQs.push_back(unit);
    }
    if (!TOLMAR_SOFT_ASSERT(!realHQs.empty()))
        return 0;
    for (BattleUnit* hq : realHQs)
        hq->setMaxHealth(int(rounded));
    return rounded;
}

double VYXBattlefield::_strongestEnemyInfantryDps() const {
    const Unit* strongest = nullptr;
    for (const BattleUnitSlot& slot : mUnitSlots->getSlots(Team::Right)) {
        const Unit& unit = slot.getUnitName();
        if (unit.getUID() != 0 && Unit::getTypeByName(unit.getName()) == Type::Infantry &&
            (!strongest || unit.getPower() > strongest->getPower()))
            strongest = &unit;
    }
    return strongest ? strongest->getAttribute(Unit::Attribute::Dps, 0, false) : 1.0;
}

void VYXBattlefield::updateHeadquartersHealthOfBothTeams() {
    updateHeadquartersHealth(Team::Left);
    updateHeadquartersHealth(Team::Right);
}

unsigned VYXBattlefield::getBaseHpLevelCost(int level) const {
    return baseHpTable().cost(level);
}

unsigned VYXBattlefield::getNextBaseHpLevelCost() const {
    return getBaseHpLevelCost(int(context::getHpLevel()) + 1);
}

unsigned VYXBattlefield::getMaxBaseHpLevel() const {
    return baseHpTable().top();
}

VYXBattlefield::UpgradeBonusResult VYXBattlefield::canUpgradeBaseHpLevel() const {
    return canUpgrade(baseHpTable(), context::getHpLevel(), context::getGears());
}

void VYXBattlefield::upgradeBaseHpLevel() {
    if (!TOLMAR_SOFT_ASSERT(canUpgradeBaseHpLevel() == UpgradeBonusResult::Ok))
        return;
    const unsigned level = context::getHpLevel() + 1;
    context::setHpLevel(level);
    context::spendGears(getBaseHpLevelCost(int(level)));
    _updateCoefficients();
}

unsigned VYXBattlefield::getEnergyProductionLevelCost(int level) const {
    return energyTable().cost(level);
}

unsigned VYXBattlefield::getNextEnergyProductionLevelCost() const {
    return getEnergyProductionLevelCost(int(context::getEnergyLevel()) + 1);
}

unsigned VYXBattlefield::getMaxEnergyProductionLevel() const {
    return energyTable().top();
}

VYXBattlefield::UpgradeBonusResult VYXBattlefield::canUpgradeEnergyProductionLevel() const {
    return canUpgrade(energyTable(), context::getEnergyLevel(), context::getGears());
}

void VYXBattlefield::upgradeEnergyProductionLevel() {
    if (!TOLMAR_SOFT_ASSERT(canUpgradeEnergyProductionLevel() == UpgradeBonusResult::Ok))
        return;
    const unsigned level = context::getEnergyLevel() + 1;
    context::setEnergyLevel(level);
    context::spendGears(getEnergyProductionLevelCost(int(level)));
    _updateCoefficients();
}

bool VYXBattlefield::isArmyUnlocked(Type type) const {
    return context::isArmyUnlocked(type);
}

unsigned VYXBattlefield::getArmyUnlockCost(Type type) const {
    if (type == Type::Tank)
        return experimentsUnsigned("vyx.bonus.tank_unlock_gears_cost", 0);
    if (type == Type::Artillery)
        return experimentsUnsigned("vyx.bonus.artillery_unlock_gears_cost", 0);
    return 0;
}

VYXBattlefield::UpgradeBonusResult VYXBattlefield::canUnlockArmy(Type type) const {
    if (!VANTOR_CHECK_ENUM(gameAPI::Unit::Type, type, Type::Num))
        return UpgradeBonusResult::InvalidType;
    if (context::isArmyUnlocked(type))
        return UpgradeBonusResult::NotAvailable;
    if (context::getGears() < getArmyUnlockCost(type))
        return UpgradeBonusResult::NotEnoughGears;
    return UpgradeBonusResult::Ok;
}

void VYXBattlefield::unlockArmy(Type unitType) {
    if (!TOLMAR_SOFT_ASSERT(canUnlockArmy(unitType) == UpgradeBonusResult::Ok))
        return;
    context::spendGears(getArmyUnlockCost(unitType));
    context::setArmyUnlocked(unitType, true);
    if (!context::isChooseUnitsBeforeStart())
        selectUnitsForBattle();
}

} // namespace battle::api
