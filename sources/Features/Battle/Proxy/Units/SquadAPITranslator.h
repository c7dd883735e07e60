// A unit of a live battle: turns each of the unit's listener calls into a
// battle event for its squad views and the battle log, and keeps a
// translator for each of the unit's abilities. Main thread only; the
// battlefield translator owns it; it owns its ability translators, not the
// unit or the listeners.
#pragma once

#include "sources/Features/Battle/Api/Units/BattleUnit.h"
#include "sources/Features/Battle/Proxy/Abilities/AbilityAPITranslator.h"
#include "sources/Features/Battle/Proxy/Units/SquadTranslator.h"

#include <memory>
#include <vector>

namespace battle::proxy {

// The unit's listener comes first: its calls, many a step, need no adjusting
// of `this`.
class SquadAPITranslator : public api::BattleUnit::Listener, public SquadTranslator {
public:
    // `slotIndex` -1 for a unit not made in a slot.
    SquadAPITranslator(api::BattleUnit& unit, int slotIndex);
    // Leaves the unit's and its abilities' listener lists first, unless the
    // unit has already left its battlefield's units (deleted before the
    // battle started) or the abilities were deleted. Goes before its
    // battlefield.
    ~SquadAPITranslator() override;

    int getUid() const override { return mUid; }
    Team getTeam() const override { return mUnit.getCurrentTeam(); }
    gameAPI::Unit::Name getName() const override { return mUnit.getUnit().getName(); }
    gameAPI::Unit::Tier getTier() const override { return mUnit.getUnit().getTier(); }
    int getLevel() const override { return int(mUnit.getUnit().getLevel()); }
    // A ZUL unit's stars in a ZUL battle; 0 otherwise.
    int getModeValue() const override;
    std::vector<gameAPI::AbilityType> getAbilityTypes() const override;
    api::BattleUnit& getUnit() const { return mUnit; }

    // Creation, the abilities' translators, position and looks; then each
    // listener hears of each ability.
    void start();

    void onHealthChanged(int kind, const api::ActionParams* source, float deltaHealth) override;
    void onDamage(int kind, bool crit, const api::ActionParams* source, bool second, bool extra,
                  float damage) override;
    void onTeamChanged() override;
    void onModifiersChanged(const api::ModifierGroups& groups) override;
    void onDeath(Team team, gameAPI::Unit::Name name, int killerUid) override;
    void onAbilityUsed(Team team, gameAPI::Unit::Name name) override;
    void onMove(bool moved, float step) override;
    void onAiming() override;
    void onFire(api::Bullet* bullet, float reloadSeconds) override;
    void onDodge() override;
    void onParamsChanged() override;
    void onRotate(bool changed, bool second, float angle, float secondAngle) override;
    void onStart(const void* data, bool isBarricade) override;
    void onUpdate(bool stunned) override;
    void onAbilityTriggered(int abilityType) override;
    void onForcedShot(int value) override;
    void onHitTarget(Team team, gameAPI::Unit::Name name, gameAPI::Unit::Name target,
                     float fireRate) override;
    void onHit(Team team, gameAPI::Unit::Name name) override;
    void onModeFlags(int first, int second) override;
    void onBattleStateChanged(api::BattleState newState, api::BattleState oldState) override;
    void onRemoved() override;
    void onCommanderEnergy(float value) override;

private:
    // Tells the squad's views and the battle log the event of `type` that
    // `fill(BattleEvent&)` completes from the unit's head and `lead` and
    // `second` (its payload's first two words, the writer thins some types
    // by them).
    template <class Fill> void _emit(BattleEvent::Type type, int32_t lead, int32_t second, Fill&& fill);
    template <class Fill> void _emit(BattleEvent::Type type, int32_t lead, Fill&& fill) {
        _emit(type, lead, 0, fill);
    }
    template <class Fill> void _emit(BattleEvent::Type type, Fill&& fill) { _emit(type, 0, 0, fill); }

    api::BattleUnit& mUnit;
    // Kept apart from the unit, which a mode may delete before telling.
    int mUid;
    api::Battlefield* mBattlefield;
    int mSlotIndex;
    std::vector<std::unique_ptr<AbilityAPITranslator>> mAbilityTranslators;
};

} // namespace battle::proxy
