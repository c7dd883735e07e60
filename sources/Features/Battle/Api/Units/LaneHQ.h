// A headquarters that stands in every lane or road of its mode: the team's
// real one takes the damage, a proxy elsewhere passes what it is dealt on to
// the real one, so the side's one health can be hit from anywhere. It never
// moves, fires or takes auras. The battlefield's thread; the battlefield owns
// every kind, a proxy does not own its real headquarters.
#pragma once

#include "sources/Features/Battle/Api/Units/BattleUnit.h"

namespace battle::api {

class LaneHQ : public BattleUnit {
public:
    // Stays queued and does nothing.
    bool update(float step) override;
    void addAura(const Aura* source, ModifierType type, float value) override;
    void addAura(ModifierType type, float value) override;
    bool isHQ() const override { return true; }
    // Nothing once this headquarters is down; a proxy hands the hit to its
    // real headquarters (lost, with the mode's report, without one).
    void receiveDamage(int kind, const ActionParams* source, bool crit, bool second, bool extra,
                       bool ignoreArmor, float damage) override;

    void setRealHQ(LaneHQ* realHQ) { mRealHQ = realHQ; }
    LaneHQ* getRealHQ() const { return mRealHQ; }
    bool isProxy() const { return mProxy; }

protected:
    LaneHQ(Battlefield* battlefield, Team team, const gameAPI::EquippedUnitWithState& record, bool proxy);
    LaneHQ(Battlefield* battlefield, Team team, const gameAPI::EquippedUnitWithState& record, bool proxy,
           Bodiless);

    // Whether a proxy has its real headquarters; reports in the mode's words
    // when it has none.
    virtual bool _checkRealHQ() const = 0;

    LaneHQ* mRealHQ = nullptr;

private:
    bool mProxy;
};

} // namespace battle::api
