// The squad battle: each side's squad stands in its formation slots, units
// fight on their own, commanders' orders may be used; the battle ends when a
// side has no live unit, when the clock runs out or when the player gives
// up, and a recorded battle closes and uploads its replay. It sends the
// teams' health status about every half second. The thread of the manager
// that init received; whoever creates it deletes it (leaving the manager's
// queue does not), and it owns its units, slots and replay writer.
#pragma once

#include "TolmarEngine/native/core/Vary.h"
#include "sources/Features/Battle/Api/Battlefield.h"

#include <memory>
#include <vector>

namespace battle::api {

class BattleUnitSlot;
class KRUBattleUnit;
class LogReplayWriter;

class KRUBattlefield : public Vary, public Battlefield {
public:
    static constexpr int kKind = 0;
    static constexpr float kStatusPeriod = 0.5f;

    KRUBattlefield();
    ~KRUBattlefield() override;

    // The end check, the status timer, the clock and the orders, in that order.
    bool update(float step) override;

    bool init(BattleContext* context, VaryManager* manager, float duration) override;
    void start() override;
    // Team Both every unit; the line and the flag do not apply to this mode.
    std::vector<BattleUnit*> getUnits(Team team, int line, bool excludeHeadquarters) override;
    // The team's health now and at the start, over every unit of it, dead and
    // summoned ones included, truncated per unit.
    void getPower(Team team, int& current, int& total) override;
    void killUnits(Team team) override;
    BattleUnit* createUnit(Team team, const gameAPI::Unit& unit, EventPoint position,
                           const ActionParams& params, int maxHealth, float scale) override;
    // A live unit stands less than 5 from the unit along y (itself counts).
    bool hasUnitNearby(int uid) override;
    bool hasUnitWithName(gameAPI::Unit::Name name, int team) override;
    SimpleArray<Aura, 32> getAuras(Team team) const override;
    // The left team's mean damage per second as the battle started.
    float getStartAverageDps() const override { return mAverageDps; }
    void _finish(gameAPI::BattleResult result, gameAPI::BattleFinishReason reason) override;

    // The slot keeper's: a battle unit for a record with health in the slot,
    // and a slot's battle unit taken off the field.
    void _createUnitInSlot(const gameAPI::EquippedUnitWithState& record, BattleUnitSlot& slot);
    void _removeUnitFromSlot(BattleUnit* unit, BattleUnitSlot& slot);

    const SimpleArray<Aura, 32>& getBattleAuras() const { return mBattleAuras; }
    // Null unless the context asked for a replay.
    LogReplayWriter* getReplayWriter() const { return mLogReplayWriter.get(); }

private:
    // The teams' health status (event 45) into the battle log.
    void _sendStatus();
    // The battle-bonus auras of the context's gains.
    void _loadBattleAuras();
    // Battle-wide auras and the commanders' bonuses onto every unit, or onto
    // `unit` alone.
    void _applyBattleAuras(BattleUnit* unit);
    float _calcAverageDps();
    void _saveReplay(gameAPI::BattleResult result);
    KRUBattleUnit* _addUnit(Team team, const gameAPI::EquippedUnitWithState& record, bool summoned);

    std::vector<std::unique_ptr<KRUBattleUnit>> mUnits;
    SimpleArray<Aura, 32> mBattleAuras;
    float mAverageDps = 0;
    float mStatusTimer = 0;
    std::unique_ptr<LogReplayWriter> mLogReplayWriter;
};

} // namespace battle::api
