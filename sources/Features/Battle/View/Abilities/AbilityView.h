// The base of every ability's view: the dispatch of the ability's battle
// events to handler slots, the factory from ability type to view class, the
// registry of live views by owner id, and the animations and packs an
// ability's visuals need. Main thread only; whoever asked the factory owns
// the view, and the registry only points at live views.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "TolmarEngine/native/tools/simple_array.h"
#include "sources/CommonApi/Units/AbilityCommon.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/Features/Battle/Api/BattleEvent.h"

#include <memory>
#include <vector>

namespace battle::view {

struct EffectDescription;

class AbilityView : public battle::BattleEventListener {
public:
    // How a view class joins the factory for a type: its maker and its
    // effect description list (what its visuals draw).
    struct TypeClass {
        std::unique_ptr<AbilityView> (*make)(gameAPI::AbilityType type, int ownerId) = nullptr;
        const std::vector<EffectDescription>& (*effectDescs)(gameAPI::AbilityType type) = nullptr;
    };

    // Appends the view to the registry.
    explicit AbilityView(int ownerId);
    // Removes every registry entry of the view.
    ~AbilityView() override;
    AbilityView(const AbilityView&) = delete;
    AbilityView& operator=(const AbilityView&) = delete;

    // The view of the type: its joined class, else this base (no visuals).
    // Null, reported as "false", for type 21 and any type outside 0..60.
    static std::unique_ptr<AbilityView> create(gameAPI::AbilityType type, int ownerId);
    // The oldest live view with the owner id, or null.
    static AbilityView* find(int ownerId);
    // Puts a class in the type's row; answers the one it replaces.
    static TypeClass joinType(gameAPI::AbilityType type, TypeClass typeClass);

    // The animations the type's visuals use; empty (reported) outside 0..60.
    static SimpleArray<String, 128> getAnimNames(gameAPI::AbilityType type);
    // The packs of those animations (duplicates kept), and for tank landing
    // and the barricades the packs of the unit they bring.
    static std::vector<String> getPacks(gameAPI::AbilityType type, gameAPI::Unit::Name unit, bool allPacks);
    // The layer raised above the commanders' fade while an order's pause lasts.
    static int getOrderZOrder(int layer, float pauseTime);

    // Hands the event to its handler slot by type; other types are ignored.
    void onBattleEvent(const battle::BattleEvent& event) override;

    // 61 (none) for the base.
    virtual gameAPI::AbilityType getAbilityType() const;
    // A projectile that replaces the default of shots of that style fired
    // under this ability, or null.
    virtual const EffectDescription* getProjectileEffect(int attackStyle) const;
    // The type's action delay in seconds; 0 for a type outside 0..60.
    float getActionDelay() const;
    int getOwnerId() const { return mOwnerId; }

protected:
    // Plays the sound now, or after `delay` seconds on a battle timer that
    // waits while the battle is paused and outlives the view.
    static void _playSFX(const char* name, float delay);

    virtual void _onApplyAbilityRicochet(const battle::BattleEvent&) {}
    virtual void _onStartAbilityRepair(const battle::BattleEvent&) {}
    virtual void _onStartAbilityLastOrder(const battle::BattleEvent&) {}
    virtual void _onStartAbilityMedicalHelp(const battle::BattleEvent&) {}
    virtual void _onStartAbilityMedicalHelpAction(const battle::BattleEvent&) {}
    virtual void _onStartAbilityBarricade(const battle::BattleEvent&) {}
    virtual void _onStartAbility(const battle::BattleEvent&) {}
    virtual void _onBulletHitWithTime(const battle::BattleEvent&) {}
    virtual void _onBulletHit(const battle::BattleEvent&) {}
    virtual void _onBulletHitWithPosition(const battle::BattleEvent&) {}
    virtual void _onLastHit(const battle::BattleEvent&) {}
    virtual void _onStartAbilityAssist(const battle::BattleEvent&) {}
    virtual void _onStartOrder(const battle::BattleEvent&) {}
    virtual void _onStartOrderSeveralTargets(const battle::BattleEvent&) {}
    virtual void _onStartOrderSingleTarget(const battle::BattleEvent&) {}
    virtual void _onStartOrderMinesDeployment(const battle::BattleEvent&) {}
    virtual void _onMineExplosion(const battle::BattleEvent&) {}
    virtual void _onStartOrderBarricade(const battle::BattleEvent&) {}

private:
    int mOwnerId;
};

// Joins a view class to the factory at static initialisation.
struct AbilityViewRegistrator {
    AbilityViewRegistrator(gameAPI::AbilityType type, AbilityView::TypeClass typeClass) {
        AbilityView::joinType(type, typeClass);
    }
};

} // namespace battle::view
