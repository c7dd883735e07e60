// The trench assault: two headquarters standing in all three lanes of the
// field, and for each side a roster of up to seven units from its slots and
// a hand of four spawn entries. Spending an entry brings its unit onto the
// side's own edge in a lane and starts the side's cooldown; the right side
// spends by itself into the lane where the player is strongest. The battle
// ends when a real headquarters falls, when the clock runs out or when the
// player gives up. The thread of the manager that init received; whoever
// creates it deletes it, and it owns its units, slots and spawn entries.
#pragma once

#include "TolmarEngine/native/core/Vary.h"
#include "sources/Features/Battle/Api/Battlefield.h"

#include <memory>
#include <utility>
#include <vector>

namespace battle::api {

class QORBattleUnitHQ;

class QORBattlefield : public Vary, public Battlefield {
public:
    static constexpr int kKind = 1;

    // One card of a hand: its id within the battle and the roster unit it
    // brings onto the field.
    struct QORSpawnInfo {
        int id = 0;
        const gameAPI::EquippedUnitWithState* unit = nullptr;
    };
    using Roster = SimpleArray<const gameAPI::EquippedUnitWithState*, 8>;
    using Hand = SimpleArray<QORSpawnInfo*, 8>;

    QORBattlefield();
    ~QORBattlefield() override;

    // The cooldowns, the right side's spawn and the end check, then the
    // clock and the orders.
    bool update(float step) override;

    // Places both squads' formations in the slots (and the tutorial's units
    // into the player's empty ones), then the headquarters.
    bool init(BattleContext* context, VaryManager* manager, float duration) override;
    // Saves the formation and deals both hands; a test attack deals none.
    void start() override;
    // Team Both every unit; else that team's, in lane `line` unless it is
    // negative. Dead units and headquarters are included.
    std::vector<BattleUnit*> getUnits(Team team, int line, bool excludeHeadquarters) override;
    // The team's real headquarters: its health now and at the start.
    void getPower(Team team, int& current, int& total) override;
    // Every unit of the team but the proxies.
    void killUnits(Team team) override;
    BattleUnit* createUnit(Team team, const gameAPI::Unit& unit, EventPoint position,
                           const ActionParams& params, int maxHealth, float scale) override;
    bool hasUnitNearby(int /*uid*/) override { return true; }
    // Whether the team's slots hold a unit of that name.
    bool hasUnitWithName(gameAPI::Unit::Name name, int team) override;
    SimpleArray<Aura, 32> getAuras(Team team) const override;
    // The finish record carries no unit or commander states.
    void _finish(gameAPI::BattleResult result, gameAPI::BattleFinishReason reason) override;

    // The current battlefield; null, after a report, when it is not a
    // trench assault.
    static QORBattlefield* get();

    // The player's cards; entries spent since the last call are freed here,
    // so a card kept from before finds no entry rather than a new one.
    const Hand& getLeftSpawnInfos();
    const Hand& getRightSpawnInfos() const { return mRightUnitsForSpawn; }
    const Roster& getRoster(Team team) const;
    // (timer / cooldown, cooldown) of the player's side: 1 just after a
    // spawn, 0 or below once the next is allowed.
    std::pair<float, float> getLeftSpawnCooldown() const;
    // Seconds the team still waits before its next spawn.
    float getCooldownTimer(Team team) const;
    // Spends a hand's entry into a lane (0 to 2): its unit comes onto the
    // field unless it has no health, the cooldown starts, a random roster
    // unit refills the hand.
    void spawnUnit(Team team, QORSpawnInfo* info, unsigned int lane);
    // The same into the lane of `position`.
    void spawnUnitAt(Team team, QORSpawnInfo* info, EventPoint position);
    // Where a unit comes on for a lane: the least crowded of the lane's
    // lines (its type's own line first), at the type's configured x from
    // the team's edge; a headquarters stands on the lane's first line at
    // the edge.
    EventPoint getSpawnPosition(Team team, const gameAPI::Unit* unit, unsigned int lane, bool headquarters);
    // Each real headquarters' health: its slots' health sum × the
    // configured coefficient.
    void applyHQHealth();

    // A unit (or a headquarters) for the record in a lane; null when the
    // record has no health.
    BattleUnit* _createBattleUnit(Team team, const gameAPI::EquippedUnitWithState& record, unsigned int lane,
                                  bool proxy);
    // The team's commanders' bonuses onto `unit`; with null onto every unit
    // of each team that has commanders.
    void _applyCommanders(BattleUnit* unit);
    // What the slot keeper tells the listeners.
    void _notifySetSlotUnit(const gameAPI::Unit* unit);
    void _notifyRemoveSlotUnit(const gameAPI::Unit& unit);

private:
    void _placeFormation(Team team);
    void _fillTutorialSlots();
    void _createHeadquarters(Team team);
    // The roster from the slots, strongest first, and four entries of it.
    void _dealHand(Team team);
    // A new entry of a random roster unit at the end of the hand.
    void _refill(Team team);
    void _spawnRight();
    // The lane where the player is strongest; ties drawn at random.
    unsigned _chooseRightLane();
    // Tells the other side's units in the lane of a unit that stands alone
    // there to choose their targets again.
    void _releaseTargetsFor(const BattleUnit& unit);
    QORBattleUnitHQ* _findRealHQ(Team team);

    Roster& _roster(Team team);
    Hand& _hand(Team team);
    float& _timer(Team team);
    float _cooldown(Team team) const;

    std::vector<std::unique_ptr<BattleUnit>> mUnits;
    Roster mLeftUnitsInBattle;
    Roster mRightUnitsInBattle;
    Hand mLeftUnitsForSpawn;
    Hand mRightUnitsForSpawn;
    // The player's spent entries, until the page next reads its hand.
    std::vector<std::unique_ptr<QORSpawnInfo>> mSpentLeftInfos;
    float mLeftSpawnCooldown;
    float mRightSpawnCooldown;
    float mLeftCooldownTimer = 0;
    float mRightCooldownTimer = 0;
    int mLastSpawnInfoId = 0;
};

} // namespace battle::api
