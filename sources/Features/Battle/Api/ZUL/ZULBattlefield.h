// The base-defence battle: the player's units stand on a grid of cells
// before the headquarters and fire; enemy waves walk in from the right line
// by line. Resources summon a random formation unit into a free cell, units
// move between cells and two equal ones merge into one with a star more;
// kills pay resources. Won when every wave is out and no enemy lives, lost
// when the headquarters falls. The thread of the manager that init received;
// whoever creates it deletes it (leaving the manager's queue does not); it
// owns its units, grid, generator, slot keeper and timers.
#pragma once

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/tools/Timer.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlot.h"
#include "sources/Features/Battle/Api/Battlefield.h"

#include <memory>
#include <utility>
#include <vector>

namespace battle::api {

class ZULBattleUnit;
class ZULBattleUnitHQ;
class ZULUnitGenerator;

// One cell of the grid: its unit, the display kind the page sets while the
// player drags, and the unit pending to be spawned there with its time.
class ZULGridSlot : public GridSlot {
public:
    ZULGridSlot(Battlefield* battlefield, unsigned column, unsigned row)
        : GridSlot(battlefield, int32_t(column), int32_t(row)) {}

    ZULBattleUnit* getZULUnit() const;
    // A unit record is waiting to be spawned here.
    bool hasPendingUnit() const;
    const gameAPI::EquippedUnitWithState& getPendingUnit() const { return record; }
    float getPendingTime() const { return mPendingTime; }
    void setPendingUnit(const gameAPI::EquippedUnitWithState& unit, float time);
    void clearPendingUnit();
    // No unit pending and no live unit standing.
    bool isFree() const;
    // Exchanges unit, pending record and time with `other` (cells stay).
    void swapWith(ZULGridSlot& other);

private:
    float mPendingTime = 0;
};

class ZULBattlefield : public Vary, public Battlefield {
public:
    static constexpr int kKind = 2;
    // Seconds before a summoned unit appears, before a kill pays and before a
    // defeat reaches the listeners.
    static constexpr float kSpawnDelay = 0.5f;
    static constexpr float kRewardDelay = 1.2f;
    static constexpr float kDefeatDelay = 2.0f;
    // (unit record of the player's formation, cell index) of a forced summon.
    using ForcedSummons = std::vector<std::pair<const gameAPI::EquippedUnitWithState*, unsigned>>;

    ZULBattlefield();
    ~ZULBattlefield() override;

    // The current battlefield as a ZUL one; null, after a report, when it is none.
    static ZULBattlefield* get();

    // Waves and the end checks while running, the clock always, then the
    // pending summons that are due.
    bool update(float step) override;

    bool init(BattleContext* context, VaryManager* manager, float duration) override;
    void start() override;
    // Team Both every unit; line -1 every line, else the units whose y lies in it.
    std::vector<BattleUnit*> getUnits(Team team, int line, bool excludeHeadquarters) override;
    // Left: the real headquarters only; Right: every enemy.
    void getPower(Team team, int& current, int& total) override;
    void killUnits(Team team) override;
    BattleUnit* createUnit(Team team, const gameAPI::Unit& unit, EventPoint position,
                           const ActionParams& params, int maxHealth, float scale) override;
    bool hasUnitNearby(int) override { return true; }
    // A formation slot of the team holds a unit of that Name.
    bool hasUnitWithName(gameAPI::Unit::Name name, int team) override;
    void onChangeHP(const BattleUnit& unit) override;
    void _finish(gameAPI::BattleResult result, gameAPI::BattleFinishReason reason) override;
    EventPoint getCellPosition(int column, int row) const override;
    // A unit moved by the grid's swap: idle, shown in place, no bullet
    // chasing it, and a new target.
    void onUnitChangedCell(BattleUnit& unit, int column, int row) override;

    // The grid line of a y value, over the lines the grid was built with.
    int getLineOf(float y) const;
    unsigned getLinesCount() const { return mLines; }

    ZULUnitGenerator* getUnitGenerator() const { return mGenerator.get(); }
    std::vector<ZULGridSlot>& getSlots() { return mSlots; }
    bool isTutorialBattle() const { return mTutorialBattle; }
    // The cell with column + row x columns == index; null after a report.
    ZULGridSlot* findSlot(unsigned index);
    unsigned getSlotIndex(const ZULGridSlot& slot) const;
    // The player's drag: a merge when the two can merge, else a swap.
    void moveUnit(unsigned from, unsigned to);
    bool canMerge(const ZULGridSlot& source, const ZULGridSlot& destination) const;
    // The unit appears in the cell half a second later.
    bool setPendingUnit(const gameAPI::EquippedUnitWithState& unit, unsigned index);
    ZULGridSlot* findFreeSlot(gameAPI::Unit::Type type);
    // Placed units and squad kinds of the team's formation.
    void getFormationStats(Team team, int& placed, int& kinds);
    // The real headquarters' health from the formation's health sum.
    void applyHQHealth();
    // The first bullet flying at the unit misses.
    void cancelBulletTo(const BattleUnit* unit);

    // A unit of the battle into the cell (the player's) or line (an
    // enemy's); false when no cell has the index.
    bool _placeUnit(ZULBattleUnit* unit, unsigned index);
    // A new unit owned by the battlefield, not yet placed.
    ZULBattleUnit* _makeUnit(Team team, const gameAPI::EquippedUnitWithState& record, unsigned stars,
                             unsigned reward);
    // The formation keeper's notices: a slot got or lost a unit.
    void notifySlotUnit(bool added, const gameAPI::Unit* unit);

private:
    void _placeFormation(Team team);
    void _autofill();
    void _makeHeadquarters();
    ZULBattleUnitHQ* _makeHQ(unsigned line, bool proxy);
    bool _isTutorialCase() const;
    bool _spawnPendingUnit(unsigned index);
    void _merge(ZULGridSlot& source, ZULGridSlot& destination);
    void _resetTargets(Team team, int line);
    std::shared_ptr<Timer> _battleTimer(Timer::Callback callback, float interval);

    std::vector<ZULGridSlot> mSlots;
    unsigned mColumns = 0;
    unsigned mLines = 0;
    std::unique_ptr<ZULUnitGenerator> mGenerator;
    std::vector<std::unique_ptr<BattleUnit>> mUnits;
    Timer::OwnerList mRewardTimers;
    Timer::Owner mFinishTimer;
    bool mTutorialBattle = false;
};

} // namespace battle::api
