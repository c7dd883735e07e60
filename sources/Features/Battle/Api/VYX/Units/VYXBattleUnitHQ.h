// A headquarters of the VYX lane battle: the team's real one, or a proxy on
// another road that passes every hit to the real one, so each side's
// headquarters can be hit from all roads. It never moves, fires or takes
// auras. The battlefield's thread; the battlefield owns both kinds, a proxy
// does not own its real headquarters.
#pragma once

#include "sources/Features/Battle/Api/Units/BattleUnit.h"

namespace battle::api {

class VYXBattleUnitHQ : public BattleUnit {
public:
    VYXBattleUnitHQ(Battlefield* battlefield, Team team, const gameAPI::EquippedUnitWithState& record,
                    bool proxy);

    // Stays queued and does nothing.
    bool update(float step) override;
    void addAura(const Aura* source, ModifierType type, float value) override;
    void addAura(ModifierType type, float value) override;
    bool isHQ() const override { return true; }
    // Nothing once this headquarters is down; a proxy hands the hit to its
    // real headquarters (lost, with a report, without one).
    void receiveDamage(int kind, const ActionParams* source, bool crit, bool second, bool extra,
                       bool ignoreArmor, float damage) override;

    void setRealHQ(VYXBattleUnitHQ* realHQ) { mRealHQ = realHQ; }
    VYXBattleUnitHQ* getRealHQ() const { return mRealHQ; }
    bool isProxy() const { return mProxy; }

private:
    VYXBattleUnitHQ* mRealHQ = nullptr;
    bool mProxy;
};

} // namespace battle::api
