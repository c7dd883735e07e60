// The player's six spells of the VYX lane battle: filled by points from
// enemy kills (the battle log's deaths), read by the page and cast at a
// point of the field. The battlefield's thread; the battlefield owns it, it
// owns its spells (and through them their abilities), no unit.
#pragma once

#include "sources/Features/Battle/Api/BattleEvent.h"
#include "sources/Features/Battle/Api/VYX/Spells/VYXSpell.h"

#include <vector>

namespace battle::api {

class BattleUnit;
class VYXBattlefield;

class VYXSpells : public BattleEventListener {
public:
    enum CastResult : int { Cast = 0, NoTargets = 1, NotReady = 2 };

    // Listens to the battlefield's battle log until deleted.
    explicit VYXSpells(VYXBattlefield* battlefield);
    ~VYXSpells() override;
    VYXSpells(const VYXSpells&) = delete;
    VYXSpells& operator=(const VYXSpells&) = delete;

    // As the battle starts: the radius, the clearing rule and the tank
    // damage base, then the six spells with team 0's ability carrier.
    void init(BattleUnit* abilityCarrier);
    // A ready spell of the type at `point`; a cast clears every spell, or
    // only the cast one when "vyx.spells.clear_energy_for_all_spells" is off.
    CastResult cast(int type, EventPoint point);
    // Null after a report for a type outside the spells.
    VYXSpell* getSpell(int type);
    const std::vector<VYXSpell>& getSpells() const { return mSpells; }
    // Whether a spell is ready; the one that became ready first, when asked.
    bool getFirstReadySpell(VYXSpell** spell);

    // Half of "vyx.spells.abilities_diameter"; the unit spawn's tank damage
    // base, as the last started battle read them.
    static float getAbilitiesRadius();
    static float getTankDamageBase();

    void onBattleEvent(const BattleEvent& event) override;

private:
    VYXBattlefield* mBattlefield;
    std::vector<VYXSpell> mSpells;
    bool mClearEnergyForAllSpells = true;
};

} // namespace battle::api
