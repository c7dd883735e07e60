// The ZUL battle's economy and enemy spawner: battle resources and summons
// of the player's formation units into free cells, and the enemy waves, each
// enemy into a line that holds fewer live enemies of its type than the
// line limit. The battlefield's thread; the battlefield owns the generator,
// the formation slots own the unit records it points at.
#pragma once

#include "sources/Features/Battle/Api/ZUL/ZULBattlefield.h"

#include <array>
#include <cstdint>
#include <vector>

namespace battle::api {

class ZULUnitGenerator {
public:
    // What canSummon answers.
    enum SummonCode : unsigned { Allowed = 0, TooFewResources = 1, NoFreeSlot = 2 };

    struct Wave {
        unsigned resourceAmount = 0;
        float hpCoef = 1;
        float dpsCoef = 1;
        bool onlyNotEmptyLine = false;
        int unitsLeft = 0;
        int number = 0;
    };

    // Reads the enemy formation and the waves of `battlefield`'s kind of battle.
    explicit ZULUnitGenerator(ZULBattlefield& battlefield);

    // The player's formation units become the summons' choices; `forced`
    // (taken from the back) replaces the forced summons.
    void refreshUnitsForSpawn(const ZULBattlefield::ForcedSummons* forced);
    // Waits between waves and enemies, and spawns the next enemy when due.
    void update(float step);
    unsigned canSummon();
    unsigned getSummonCost() const;
    // canSummon's refusal, 1 after a summon, 0 when the summon could not be
    // placed (nothing spent).
    unsigned summon();
    // A uniformly random unit of the formation; null after a report when none.
    const gameAPI::EquippedUnitWithState* getRandomUnitForSpawn();
    void addResources(unsigned amount) { mResources += amount; }

    unsigned getWaveNumber() const { return mWaveNumber; }
    int getCurrentWaveUnitsLeft() const { return mWaves.empty() ? 0 : mWaves.back().unitsLeft; }
    bool hasWavesLeft() const { return !mWaves.empty(); }
    unsigned getTotalWaves() const { return mTotalWaves; }
    unsigned getResources() const { return mResources; }
    unsigned getSummons() const { return mSummons; }

private:
    bool _spawnNext();
    // The current wave is over: the next one waits its latency.
    void _endWave();
    ZULBattleUnit* _spawnEnemy(const Wave& wave);
    // What one line holds: live enemies by type, and whether a live player
    // unit that is no headquarters stands in it.
    struct Counts {
        std::array<unsigned, 3> enemies{};
        bool held = false;
    };
    using LineCounts = std::vector<Counts>;

    bool _hasLiveEnemy() const;
    LineCounts _countLines() const;
    static bool _belowLimit(const Counts& line, gameAPI::Unit::Type type);

    ZULBattlefield& mBattlefield;
    std::vector<Wave> mWaves;
    bool mWaveFinished = false;
    std::vector<const gameAPI::EquippedUnitWithState*> mUnitsForSpawn;
    unsigned mResources;
    unsigned mSummons = 0;
    unsigned mTotalWaves = 0;
    float mWaveLatency;
    float mHeroLatency;
    float mWaveTimer;
    float mUnitTimer = 0;
    float mAnyLineTime;
    bool mWaitForWaveDestroyed;
    std::vector<const gameAPI::EquippedUnitWithState*> mEnemyUnits;
    std::vector<gameAPI::Unit::Type> mEnemyTypes;
    unsigned mWaveNumber = 1;
    ZULBattlefield::ForcedSummons mForcedSummons;
};

} // namespace battle::api
