// The battlefield translator of a live battle: a listener of the
// battlefield that creates a squad translator per unit and an ability
// translator per battlefield ability, posts the battlefield's own events
// (46 to 48) to the battle log and forwards the rest to its views. Main
// thread only; it owns its squad and ability translators, not the
// battlefield.
#pragma once

#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Proxy/Abilities/AbilityAPITranslator.h"
#include "sources/Features/Battle/Proxy/BattlefieldTranslator.h"
#include "sources/Features/Battle/Proxy/Units/SquadAPITranslator.h"

#include <memory>
#include <vector>

namespace battle::proxy {

class BattlefieldAPITranslator : public BattlefieldTranslator, public api::BattlefieldListener {
public:
    explicit BattlefieldAPITranslator(api::Battlefield& battlefield);
    // The ability translators go first, then the squad translators; it goes
    // before its battlefield.
    ~BattlefieldAPITranslator() override;

    const std::vector<std::unique_ptr<SquadAPITranslator>>& getSquadTranslators() const {
        return mSquadTranslators;
    }

    void onChangeState(api::BattleState newState, api::BattleState oldState) override;
    void onChangeSpeed(bool withPauseQueue, float queueSpeed) override;
    void onStartAbility(api::Ability* ability) override;
    void onCreateUnit(api::BattleUnit& unit, int slotIndex) override;
    // An unknown uid changes nothing.
    void onRemoveUnit(int uid) override;
    void onBattleFinish(const api::FinishInfo& info, const gameAPI::Reward& rewards) override;
    void onUpdateUnits() override;
    void onUnitAttack(api::BattleUnit* unit, api::BattleUnit* target) override;
    void onSetPausedByOrder(bool paused, const api::OrderPositions& positions, float duration) override;
    void onCommanderBonus(int commanderUid, float factor) override;
    void onOrderEvent(int first, int second, int third) override;
    void zul_onMerge(unsigned int cell) override;
    void zul_onUnitChanged(int uid) override;
    void zul_onCellFilled(int cell, const gameAPI::EquippedUnitWithState& record) override;
    void zul_onCellPlaced(int cell) override;
    void zul_onCellsSwapped(int cell, int otherCell) override;
    void onUnitInSlotAdded(const void* slotData) override;
    void onUnitInSlotRemoved(const void* slotData) override;
    void vyx_onPoint(int value, const EventPoint* point) override;

private:
    BattleEvent _event(BattleEvent::Type type) const;

    api::Battlefield& mBattlefield;
    std::vector<std::unique_ptr<SquadAPITranslator>> mSquadTranslators;
    std::vector<std::unique_ptr<AbilityAPITranslator>> mAbilityTranslators;
};

} // namespace battle::proxy
