// The player's headquarters in the ZUL grid battle: one real headquarters
// in the middle line and a proxy in every other line that passes all damage
// on to it, so enemies of any line hit the one shared health. The
// battlefield's thread; the battlefield owns it, a proxy does not own its
// real headquarters.
#pragma once

#include "sources/Features/Battle/Api/Units/BattleUnit.h"

namespace battle::api {

class ZULBattleUnitHQ : public BattleUnit {
public:
    ZULBattleUnitHQ(Battlefield* battlefield, Team team, const gameAPI::EquippedUnitWithState& record,
                    bool proxy);

    // Stands and waits.
    bool update(float step) override;
    // Modifiers and auras do not reach the headquarters.
    void addAura(const Aura* source, ModifierType type, float value) override;
    void addAura(ModifierType type, float value) override;
    bool isHQ() const override { return true; }
    // The real headquarters takes the damage; a proxy passes it on.
    void receiveDamage(int kind, const ActionParams* source, bool crit, bool second, bool extra,
                       bool ignoreArmor, float damage) override;

    void setRealHQ(ZULBattleUnitHQ* realHQ) { mRealHQ = realHQ; }
    ZULBattleUnitHQ* getRealHQ() const { return mRealHQ; }
    bool isProxy() const { return mProxy; }

private:
    ZULBattleUnitHQ* mRealHQ = nullptr;
    bool mProxy;
};

} // namespace battle::api
