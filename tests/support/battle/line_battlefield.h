// A battle mode for tests: units stand in the slots of one line per team
// and do nothing by themselves (the commanders' orders are used each step); the battle ends when a side has
// no live unit, when the clock runs out or when the player gives up. Its slot keeper creates a battle unit
// for every unit put into a slot. The thread of the battle's manager; the battlefield owns its units.
#pragma once

#include "TolmarEngine/native/core/Vary.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlotsBase.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Api/CommanderOrders/CommanderOrdersManager.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace battle_test {

using battle::Team;
using namespace battle::api;

class LineBattlefield;

class LineUnitSlots : public BattleUnitSlotsBase {
public:
    explicit LineUnitSlots(LineBattlefield* battlefield);

    void reset() override;
    bool isComplete(Team team) override { return BATTLE_CHECK_TEAM(team) && hasBattleUnits(team); }
    void setUnit(Team team, BattleUnitSlot& slot, const gameAPI::Unit* unit) override;
    bool addUnit(Team team, const gameAPI::Unit* unit) override {
        if (!BATTLE_CHECK_TEAM(team))
            return false;
        for (BattleUnitSlot& slot : getSlots(team)) {
            if (!slot.getBattleUnit()) {
                setUnit(team, slot, unit);
                return true;
            }
        }
        return false;
    }
    BattleUnitSlot* findSlotOfUnit(Team team, const gameAPI::Unit& unit) override {
        if (!BATTLE_CHECK_TEAM(team))
            return nullptr;
        for (BattleUnitSlot& slot : getSlots(team)) {
            if (slot.getBattleUnit() && slot.getBattleUnit()->getUnit().getUID() == unit.getUID())
                return &slot;
        }
        return nullptr;
    }
    bool removeUnit(Team team, const gameAPI::Unit& unit) override {
        BattleUnitSlot* slot = findSlotOfUnit(team, unit);
        if (!slot)
            return false;
        setUnit(team, *slot, nullptr);
        return true;
    }
    std::vector<uint64_t> getFormation() override {
        std::vector<uint64_t> formation;
        for (const BattleUnitSlot& slot : getSlots(Team::Left)) {
            if (slot.getBattleUnit())
                formation.push_back(uint64_t(slot.getBattleUnit()->getUnit().getUID()) << 32 |
                                    uint32_t(slot.index));
        }
        return formation;
    }
    unsigned getPower(Team team) override {
        if (!BATTLE_CHECK_TEAM(team))
            return 0;
        unsigned power = 0;
        for (const BattleUnitSlot& slot : getSlots(team))
            power += slot.getBattleUnit() ? slot.getBattleUnit()->getPower() : 0;
        return power;
    }
    void removeAllUnits(Team team) override {
        if (team != Team::Left && team != Team::Right)
            return;
        for (BattleUnitSlot& slot : getSlots(team)) {
            if (slot.getBattleUnit())
                setUnit(team, slot, nullptr);
        }
    }
    bool hasEmptySlot(Team team) override {
        if (!BATTLE_CHECK_TEAM(team))
            return false;
        const auto& slots = getSlots(team);
        return std::any_of(slots.begin(), slots.end(),
                           [](const auto& slot) { return !slot.getBattleUnit(); });
    }

private:
    LineBattlefield* mLine;
};

class LineBattlefield : public Vary, public Battlefield {
public:
    // The battle kind of the squad mode.
    static constexpr int kKind = 0;

    // Another kind runs the same line under that mode's unit rules.
    explicit LineBattlefield(int kind = kKind) : Battlefield(kind) { mUnitSlots = new LineUnitSlots(this); }
    ~LineBattlefield() override { mBattleUnits.clear(); }

    bool init(BattleContext* context, VaryManager* manager, float duration) override {
        return _initBattle(context, manager, duration, this);
    }

    // Saves the player's formation through the feature, as a battle starts.
    void start() override {
        if (!_startBattle() || mContext->isAsync())
            return;
        gameAPI::Formation::Pairs units, commanders;
        for (uint64_t entry : mUnitSlots->getFormation())
            units.emplace_back(uint32_t(entry), uint32_t(entry >> 32));
        for (const CommanderSlot& slot : getCommanderSlots(Team::Left)) {
            if (slot.getCommander())
                commanders.emplace_back(uint32_t(slot.index), slot.getCommander()->getUID());
        }
        if (gameAPI::AttackingFeature* feature = mContext->getFeature())
            feature->saveFormation(units, commanders);
        mContext->setOwnerFormation(units, commanders);
    }

    bool update(float step) override {
        if (getState() != BattleState::Running)
            return true;
        bool liveLeft = false, liveRight = false;
        for (const BattleUnit* unit : mBattleUnits) {
            if (unit->getHealth() > 0 && !unit->isRemoved())
                (unit->getCurrentTeam() == Team::Left ? liveLeft : liveRight) = true;
        }
        if (!liveLeft || !liveRight)
            _finish(liveLeft ? gameAPI::BattleResult::Win : gameAPI::BattleResult::Lose,
                    gameAPI::BattleFinishReason::Destroyed);
        else
            getCommanderOrdersManager()->update(step);
        _updateTime(step);
        return true;
    }

    std::vector<BattleUnit*> getUnits(Team team, int line, bool excludeHeadquarters) override {
        std::vector<BattleUnit*> units;
        for (BattleUnit* unit : mBattleUnits) {
            if (!unit->isRemoved() && (team == Team::Both || unit->getCurrentTeam() == team) &&
                (line < 0 || unit->getLine() == line) && !(excludeHeadquarters && unit->isHQ()))
                units.push_back(unit);
        }
        return units;
    }
    void getPower(Team team, int& current, int& total) override {
        current = total = 0;
        for (BattleUnit* unit : getUnits(team, -1, false)) {
            total += int(unit->getPower());
            current += int(float(unit->getPower()) * std::max(unit->getHealth(), 0.0f) / 100);
        }
    }
    void killUnits(Team team) override {
        for (BattleUnit* unit : getUnits(team, -1, false))
            unit->setHealth(0);
    }
    bool hasUnitNearby(int) override { return false; }
    bool hasUnitWithName(gameAPI::Unit::Name name, int team) override {
        const auto units = getUnits(Team(team), -1, false);
        return std::any_of(units.begin(), units.end(),
                           [name](const BattleUnit* unit) { return unit->getUnit().getName() == name; });
    }
    void _finish(gameAPI::BattleResult result, gameAPI::BattleFinishReason reason) override {
        if (_beginFinish(result, reason))
            _endFinish();
    }

    // A unit of the team from a record at a place; `slotIndex` -1 outside slots.
    BattleUnit* createUnit(Team team, const gameAPI::EquippedUnitWithState& record, float x, float y,
                           int slotIndex) {
        mUnits.push_back(std::make_unique<BattleUnit>(this, team, record));
        BattleUnit* unit = mUnits.back().get();
        unit->setPosition(x, y);
        _addBattleUnit(unit, slotIndex);
        return unit;
    }
    // A unit an ability spawns, beside the line's slots.
    BattleUnit* createUnit(Team team, const gameAPI::Unit& model, battle::EventPoint position,
                           const ActionParams&, int maxHealth, float scale) override {
        BattleUnit* unit =
            createUnit(team, gameAPI::EquippedUnitWithState(model), position.x, position.y, -1);
        if (std::fabs(scale - 1) >= 0.001f)
            unit->scaleParams(scale, scale, 1);
        if (maxHealth > 0)
            unit->setMaxHealth(maxHealth);
        unit->start(nullptr, model.getName() == gameAPI::Unit::Name::Barricade);
        unit->notifyParamsChanged();
        return unit;
    }
    // Off the field: deleted at once before the battle starts; in a started
    // battle marked removed and deleted with the battle.
    void removeUnit(BattleUnit* unit) {
        const int uid = unit->getUID();
        if (isStarted()) {
            unit->markRemoved();
        } else {
            std::erase(mBattleUnits, unit);
            std::erase_if(mUnits, [unit](const auto& owned) { return owned.get() == unit; });
        }
        _notify([uid](BattlefieldListener& listener) { listener.onRemoveUnit(uid); });
    }

private:
    std::vector<std::unique_ptr<BattleUnit>> mUnits;
};

inline LineUnitSlots::LineUnitSlots(LineBattlefield* battlefield)
    : BattleUnitSlotsBase(battlefield), mLine(battlefield) {}

inline void LineUnitSlots::reset() {
    _createSlots();
    for (Team team : {Team::Left, Team::Right}) {
        // In slot order, so units are made in the same order whatever order
        // the formation lists them in.
        const gameAPI::Squad& squad = mBattlefield->getContext()->getSquad(team);
        for (BattleUnitSlot& slot : getSlots(team)) {
            const gameAPI::EquippedUnitWithState* record =
                squad.getUnit(squad.getFormation().getUnitAt(uint32_t(slot.index)));
            if (record && record->getState().health > 0)
                slot.setBattleUnit(mLine->createUnit(team, *record, slot.x, slot.y, slot.index));
        }
    }
}

inline void LineUnitSlots::setUnit(Team team, BattleUnitSlot& slot, const gameAPI::Unit* unit) {
    if (!BATTLE_CHECK_TEAM(team))
        return;
    if (BattleUnit* old = slot.getBattleUnit()) {
        slot.setBattleUnit(nullptr);
        mLine->removeUnit(old);
    }
    if (unit)
        slot.setBattleUnit(
            mLine->createUnit(team, gameAPI::EquippedUnitWithState(*unit), slot.x, slot.y, slot.index));
}

} // namespace battle_test
