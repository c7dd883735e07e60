// A headquarters of the trench assault: a unit without a body standing in a
// lane. The real one of a team stands in lane 1 and takes damage; a proxy in
// lanes 0 and 2 passes what it is dealt on to the real one and stays whole.
// The battlefield's thread; the battlefield owns it, not its real one.
#pragma once

#include "sources/Features/Battle/Api/Units/BattleUnit.h"

namespace battle::api {

class QORBattleUnitHQ : public BattleUnit {
public:
    // `record`: the headquarters' identity; its health comes from the
    // battlefield later, not from the record's attributes.
    QORBattleUnitHQ(Battlefield* battlefield, Team team, const gameAPI::EquippedUnitWithState& record,
                    bool proxy);

    // Stays queued and does nothing.
    bool update(float step) override;
    // Headquarters take no aura.
    void addAura(const Aura* source, ModifierType type, float value) override;
    void addAura(ModifierType type, float value) override;
    bool isHQ() const override { return true; }
    // No lane of its own: a headquarters stands in all of them.
    int getLine() const override { return -1; }
    // A proxy hands the damage on to its real one; nothing reaches a
    // headquarters that is down.
    void receiveDamage(int kind, const ActionParams* source, bool crit, bool second, bool extra,
                       bool ignoreArmor, float damage) override;

    void setRealHQ(QORBattleUnitHQ* realHQ) { mRealHQ = realHQ; }
    QORBattleUnitHQ* getRealHQ() const { return mRealHQ; }
    bool isProxy() const { return mProxy; }

private:
    // The real one, or null after a report.
    QORBattleUnitHQ* _realOne() const;

    QORBattleUnitHQ* mRealHQ = nullptr;
    bool mProxy;
};

} // namespace battle::api
