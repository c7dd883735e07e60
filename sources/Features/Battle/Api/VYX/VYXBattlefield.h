// The VYX lane battle: two headquarters at the ends of the field's roads
// (a real one on the middle road and a proxy on each side road), the enemy's
// defense buildings, the formation slots the armies come from, energy,
// gears earned from the enemy's losses and spent on upgrades, and the end
// when a headquarters falls. The thread of the manager that init received;
// whoever creates it deletes it (leaving the manager's queue does not); it
// owns its units, slots, unit spawn and spells.
//
// Sections: life cycle and the core's operations; field and units; the
// enemy's waves and AI waves; gears, upgrades and headquarters health; what
// the slot keeper announces.
#pragma once

#include "TolmarEngine/native/core/Vary.h"
#include "sources/Features/Battle/Api/Battlefield.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace battle::api {

class VYXBattleUnitSlots;
class VYXSpells;
class VYXUnitSpawn;

class VYXBattlefield : public Vary, public Battlefield, public BattleEventListener {
public:
    static constexpr int kKind = 3;
    // The enemy's formation units kept per unit type.
    static constexpr size_t kRightUnitsPerType = 8;

    enum class UpgradeBonusResult : int { Ok = 0, NotAvailable = 1, NotEnoughGears = 2, InvalidType = 3 };
    // Where the wave machinery stands: spawning a group's units, spawning an
    // AI wave, or between groups (where an AI wave may begin).
    enum class SpawnState : int { Group = 0, AIWave = 1, Boundary = 2 };

    // One group of a wave: the enemy units still to come per type, the
    // enemy formation units that come, the pause before it, and the AI wave
    // it makes when forced.
    struct SpawnGroup {
        std::array<uint32_t, 3> unitCounts{};
        std::array<const gameAPI::Unit*, 3> units{};
        int32_t delay = 0;
        bool forcedAIWave = false;
        std::vector<gameAPI::Unit::Type> forcedTypes;
        std::vector<const gameAPI::Unit*> forcedUnits;
        float aiWavePowerCoefficient = 1;
        int32_t aiWavePowerByEnergy = 0;
        std::vector<gameAPI::Unit::Type> additionalTypes;
        std::vector<const gameAPI::Unit*> additionalUnits;
        // A group that cannot spawn says so once, not on every step.
        bool stuckReported = false;

        // Some type has both a unit and a count above 0.
        bool isInited() const;
    };
    using Wave = std::vector<SpawnGroup>;

    VYXBattlefield();
    ~VYXBattlefield() override;

    // The current battlefield; a hard check when it is not a VYX one.
    static VYXBattlefield* get();
    // The defense building of entry `index` in the battle of a mission:
    // hq_machinegun when (m × 17) / 7 is odd for m = index² + mission
    // (32-bit unsigned arithmetic), else hq_sniper.
    static gameAPI::Unit::Name getDefenseBuildingKind(uint32_t index, uint32_t missionNumber);
    // "vyx.cd.first_wave_delay", whole seconds, "1s" when absent.
    static unsigned getFirstWaveDelay();
    // The level preset of the current mission; true when it is a tutorial one.
    static bool getLevelPresetIndex(int& index);
    // The factor scaling every enemy unit of the mission against the
    // enemy formation's power; 1 without a mission entry, a recorded
    // victory, or an enemy power above 0.
    static float getAdaptivePowerCoefficient(int enemyPower);

    // --- Life cycle and the core's operations ---

    // Energy, spawning, the enemy headquarters' kill timer, the teams'
    // headquarters, the retarget check and the end, then the clock.
    bool update(float step) override;
    // The duration is not used: the clock counts up and never runs out.
    bool init(BattleContext* context, VaryManager* manager, float duration) override;
    void start() override;
    // Team Both every unit; `line` -1 every road, else the units on that road.
    std::vector<BattleUnit*> getUnits(Team team, int line, bool excludeHeadquarters) override;
    // The team's real headquarters: its health now and its maximum.
    void getPower(Team team, int& current, int& total) override;
    // Ordinary units only.
    void killUnits(Team team) override;
    // With `withHeadquarters` the defense buildings and the real headquarters too.
    void killUnits(Team team, bool withHeadquarters);
    // A unit an ability makes: scaled health and damage, power coefficient 1.
    BattleUnit* createUnit(Team team, const gameAPI::Unit& unit, EventPoint position,
                           const ActionParams& params, int maxHealth, float scale) override;
    bool hasUnitNearby(int uid) override;
    // A formation slot of the team holds a unit of that kind.
    bool hasUnitWithName(gameAPI::Unit::Name name, int team) override;
    SimpleArray<Aura, 32> getAuras(Team team) const override;
    unsigned getBattleSeconds() const override;
    float getBattleTime() const override;
    // The default battle speed.
    float getTimeScale() const override { return mDefaultBattleSpeed; }
    // The clock counts up; there is no time-out.
    void _updateTime(float dt) override;
    void _finish(gameAPI::BattleResult result, gameAPI::BattleFinishReason reason) override;
    // The rocket strike's damage and the barricade's health from the unit
    // spawn's tank bases.
    int vyx_getSpellDamageBase() const override;
    int vyx_getBarricadeBaseHealth() const override;
    // Gears for destroyed enemies (22) and the enemy headquarters' losses (20).
    void onBattleEvent(const BattleEvent& event) override;

    // --- Field and units ---

    // (distance from the player's headquarters, percent across) of a unit of
    // the team sent down `road`: its lane's middle, or a lane and place drawn
    // from the battle's source; its type's spawn offset unless `noOffset`.
    EventPoint getRoadPosition(Team team, const gameAPI::Unit* unit, int road, bool noOffset, bool random);
    // Null unless the record's health is above 0.
    BattleUnit* createBattleUnit(Team team, const gameAPI::EquippedUnitWithState& record, EventPoint position,
                                 bool proxy, bool additionalHero, float powerCoefficient);
    // Up to two units of each type from the player's squad into free slots,
    // six in all, by first-battle priority, then power.
    void selectUnitsForBattle();
    void selectUnitsIfChosenBeforeStart();
    // Seconds until the next spawn step, and the delay last scheduled between
    // groups or waves (0 while a group comes).
    float getNextSpawnTimer() const { return mNextSpawnTimer; }
    float getLastScheduledDelay() const { return mLastScheduledDelay; }
    float getEnergy() const { return mEnergy; }
    void addEnergy(float amount) { mEnergy += amount; }
    // Takes one tap's energy of the unit kind, never below 0; the energy left.
    float spendEnergy(gameAPI::Unit::Type type, gameAPI::Unit::Name kind);
    float getEnergyProduction() const { return mEnergyProduction; }
    // The advertising hero's own energy, which fills like the energy and
    // sends the hero in by itself once it covers the hero's summon energy.
    float getAdditionalHeroEnergy() const { return mAdditionalHeroEnergy; }
    void resetAdditionalHeroEnergy() { mAdditionalHeroEnergy = 0; }
    bool canSpawnAdditionalHero() const;
    bool spawnAdditionalHeroIfReady();
    float getAdaptivePower() const { return mAdaptivePower; }
    int getDefenseBuildingsCount() const { return mDefenseBuildingsCount; }
    // Seconds until the enemy's headquarters are killed; 0 when not running.
    float getEnemyHQKillTimer() const { return mEnemyHQKillTimer; }
    // The enemy's formation units of a type, strongest first, from the start.
    const std::vector<const gameAPI::Unit*>& getRightUnitsInBattle(gameAPI::Unit::Type type) const;
    // --- The enemy's waves and AI waves ---

    // The waves still to come; the front group of the front wave is the current one.
    const std::vector<Wave>& getWaves() const { return mWaves; }
    bool isLastWave() const { return mWaves.size() == 1; }
    // The current wave's enemy units still to come and all it brings (AI
    // waves not counted); past the last wave none left of its total.
    void getWaveProgress(unsigned& left, unsigned& total) const;
    SpawnState getSpawnState() const { return mSpawnState; }
    // The roads the current AI wave comes down (-1: the spawn chooses) and
    // the power it still has to spend on the main and the second one.
    const std::vector<int>& getAIWaveRoads() const { return mAIWaveRoads; }
    int32_t getAIWavePower(bool secondRoad) const { return secondRoad ? mAIWavePowerSecond : mAIWavePower; }
    // The AI-wave list when a group names no forced units.
    const std::vector<const gameAPI::Unit*>& getDefaultUnitsForSpawn() const { return mDefaultUnitsForSpawn; }
    // The current group is forced, or the player's army leads the enemy's by
    // the configured difference while AI waves are unlocked.
    bool isAIWaveDue();
    // The player's army value less the enemy's, in spawn energy; -1 when
    // the player's is 0.
    int getArmiesValueDifference();
    // One step of the current AI wave: its additional units, else one unit
    // a road within the road's power.
    void spawnAIUnits();

    VYXUnitSpawn* getUnitSpawn() const { return mUnitSpawn.get(); }
    VYXSpells* getSpells() const { return mSpells.get(); }
    VYXBattleUnitSlots& getVYXSlots() const;

    // --- Gears, upgrades and headquarters health ---

    unsigned getGears() const;
    unsigned getEarnedGears() const { return mEarnedGears; }
    // The real headquarters' maximum health from the team's formation (and
    // the defense buildings' share); the health set, 0 without one.
    unsigned updateHeadquartersHealth(Team team);
    unsigned updatePlayerHeadquartersHealth() { return updateHeadquartersHealth(Team::Left); }
    void updateHeadquartersHealthOfBothTeams();

    unsigned getBaseHpLevelCost(int level) const;
    unsigned getNextBaseHpLevelCost() const;
    unsigned getMaxBaseHpLevel() const;
    UpgradeBonusResult canUpgradeBaseHpLevel() const;
    void upgradeBaseHpLevel();
    unsigned getEnergyProductionLevelCost(int level) const;
    unsigned getNextEnergyProductionLevelCost() const;
    unsigned getMaxEnergyProductionLevel() const;
    UpgradeBonusResult canUpgradeEnergyProductionLevel() const;
    void upgradeEnergyProductionLevel();

    bool isArmyUnlocked(gameAPI::Unit::Type type) const;
    unsigned getArmyUnlockCost(gameAPI::Unit::Type type) const;
    UpgradeBonusResult canUnlockArmy(gameAPI::Unit::Type type) const;
    void unlockArmy(gameAPI::Unit::Type type);

    // --- What the slot keeper announces ---

    void notifySlotUnitAdded(const gameAPI::Unit& unit);
    void notifySlotUnitRemoved(const gameAPI::Unit& unit);
    // The advertising hero joins the player's units (its view loads it).
    void onAdsUnitUnlocked(const gameAPI::Unit& hero) { notifySlotUnitAdded(hero); }

private:
    void _readConfig();
    // The base-health coefficient and the energy production of the levels.
    void _updateCoefficients();
    void _loadFormations();
    void _createDefenseBuildings();
    void _createHeadquarters(Team team);
    void _saveFormation();
    void _fillRightUnitsInBattle();
    // The spawn step: the delay until the next one, and whether it was
    // scheduled between groups or waves.
    float _spawnStep(bool& scheduled);
    void _readWaves();
    // Each group's units from the enemy formation, strongest first in turn.
    void _assignWaveUnits();
    // The front wave becomes the current one of the wave progress.
    void _beginWaveProgress();
    // The type itself, or the next one (infantry, tank, artillery, around)
    // whose enemy formation list has units; Num after a report when none has.
    gameAPI::Unit::Type _rightUnitType(gameAPI::Unit::Type type) const;
    // The front (strongest) enemy formation unit of `_rightUnitType`, or null.
    const gameAPI::Unit* _frontRightUnit(gameAPI::Unit::Type type) const;
    // What an AI-wave unit spends of its road's power.
    int64_t _aiUnitCost(const gameAPI::Unit& unit) const;
    float _spawnGroupStep(SpawnGroup& group, bool& scheduled);
    void _beginAIWave(SpawnGroup& group);
    // The group leaves its wave: the delay to the next group or wave.
    float _finishGroup(bool& scheduled);
    // An enemy unit of the formation sent down `road`; null when not made.
    BattleUnit* _spawnEnemy(const gameAPI::Unit& unit, int road);
    // A unit's worth in spawn energy, the advertising hero's weighted.
    double _spawnValue(const BattleUnit& unit) const;
    // The player's army the AI wave is measured against.
    double _playerArmyPower();
    void _notifyNewWaveUnit();
    // Gears earned in the battle, announced at `position`.
    void _addGears(unsigned amount, EventPoint position);
    void _payKillReward(const BattleUnit& unit, Team team, gameAPI::Unit::Name kind);
    void _payEnemyHQReward();
    void _payConsolationGears();
    // The damage per second of the enemy formation's strongest infantry, 1 without one.
    double _strongestEnemyInfantryDps() const;
    // The mission number the defense buildings' seed counts from: the main
    // campaign's, or 78 per faction plus the faction campaign's mission.
    uint32_t _buildingMissionNumber() const;

    std::vector<std::unique_ptr<BattleUnit>> mUnits;
    std::unique_ptr<VYXUnitSpawn> mUnitSpawn;
    std::unique_ptr<VYXSpells> mSpells;
    float mClock = 0;
    float mEnergy = 0;
    float mAdditionalHeroEnergy = 0;
    float mNextSpawnTimer = 0;
    float mLastScheduledDelay = 0;
    float mNextWaveDelay = 0;
    float mNextUnitGroupDelay = 0;
    std::vector<Wave> mWaves;
    bool mNewWave = true;
    unsigned mWaveTotal = 0;
    SpawnState mSpawnState = SpawnState::Boundary;
    std::vector<const gameAPI::Unit*> mDefaultUnitsForSpawn;
    bool mUnitsTruePower = false;
    bool mAIWaveForced = false;
    std::vector<int> mAIWaveRoads;
    int32_t mAIWavePower = 0;
    int32_t mAIWavePowerSecond = 0;
    int32_t mSpawnIndex = 0;
    int32_t mEnergyPowerDiff = 0;
    unsigned mAIWavesTimeLimit = 0;
    bool mGenerationByTruePower = false;
    bool mAIWavePowerIncludesEnergy = false;
    float mAdditionalHeroVisibility = 0;
    std::array<uint32_t, 3> mGearsRewardPerType = {1, 1, 1};
    uint32_t mGearsPerBaseHpPercent = 1;
    uint32_t mEarnedGears = 0;
    uint32_t mLastEnemyHQHealthPercent = 100;
    float mBaseHpCoefficient = 0;
    float mEnergyProduction = 0;
    float mEnemyHQKillTimer = 0;
    std::array<std::vector<const gameAPI::Unit*>, 3> mRightUnitsInBattle;
    std::array<int32_t, 73> mFirstBattlePriority;
    float mAdaptivePower = 1.0f;
    float mDefaultBattleSpeed = 1.0f;
    int mDefenseBuildingsCount = 0;
    float mRetargetTimer = 1.0f;
};

} // namespace battle::api
