#include "sources/Features/Battle/Api/VYX/Spells/VYXSpells.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"
#include "sources/Features/Battle/Api/VYX/UnitSpawn/VYXUnitSpawn.h"
#include "sources/Features/Battle/Api/VYX/VYXBattlefield.h"
#include "sources/Features/Battle/Api/VYX/vyx_experiments.h"

#include <algorithm>

namespace battle::api {
namespace {

using gameAPI::Unit;

// What the last started battle read; the battle core asks for them while
// it builds a rocket strike.
float sAbilitiesRadius = 5.0f;
float sTankDamageBase = 0;

} // namespace

VYXSpells::VYXSpells(VYXBattlefield* battlefield) : mBattlefield(battlefield) {
    mBattlefield->getBattleLog().addListener(this);
}

VYXSpells::~VYXSpells() {
    mBattlefield->getBattleLog().removeListener(this);
}

float VYXSpells::getAbilitiesRadius() {
    return sAbilitiesRadius;
}

float VYXSpells::getTankDamageBase() {
    return sTankDamageBase;
}

void VYXSpells::init(BattleUnit* abilityCarrier) {
    sAbilitiesRadius = vyx_experimentsEntry("vyx.spells.abilities_diameter").getFloat(10) * 0.5f;
    mClearEnergyForAllSpells = vyx_experimentsEntry("vyx.spells.clear_energy_for_all_spells").getBool(true);
    sTankDamageBase = mBattlefield->getUnitSpawn()->getTankDamageBase();
    mSpells.clear();
    mSpells.reserve(VYXSpell::kCount);
    for (int type = 0; type < VYXSpell::kCount; ++type)
        mSpells.emplace_back(mBattlefield, type, abilityCarrier);
}

VYXSpell* VYXSpells::getSpell(int type) {
    if (!TOLMAR_SOFT_ASSERT_MSG(type >= 0 && type <= int(mSpells.size()) - 1, "value '%d'", type))
        return nullptr;
    return &mSpells[size_t(type)];
}

VYXSpells::CastResult VYXSpells::cast(int type, EventPoint point) {
    VYXSpell* spell = getSpell(type);
    if (!spell || !spell->isReady())
        return NotReady;
    if (!spell->cast(point))
        return NoTargets;
    if (mClearEnergyForAllSpells) {
        for (VYXSpell& each : mSpells)
            each.clear();
    } else {
        spell->clear();
    }
    return Cast;
}

bool VYXSpells::getFirstReadySpell(VYXSpell** spell) {
    std::vector<VYXSpell*> order;
    for (VYXSpell& each : mSpells)
        order.push_back(&each);
    // Stamped first, by stamp; then the rest by index (the stable order).
    std::stable_sort(order.begin(), order.end(), [](const VYXSpell* a, const VYXSpell* b) {
        if ((a->getReadyStamp() != 0) != (b->getReadyStamp() != 0))
            return a->getReadyStamp() != 0;
        return a->getReadyStamp() < b->getReadyStamp();
    });
    const auto found =
        std::find_if(order.begin(), order.end(), [](const VYXSpell* each) { return each->isReady(); });
    if (found == order.end())
        return false;
    if (spell)
        *spell = *found;
    return true;
}

void VYXSpells::onBattleEvent(const BattleEvent& event) {
    if (event.type != BattleEvent::UnitDeath || !mBattlefield->getBattleUnit(event.firstId))
        return;
    const auto kind = Unit::Name(event.get<int32_t>(20));
    if (Team(event.get<int32_t>(16)) != Team::Right || int(kind) < 0 || kind >= Unit::Name::NumUnitsUnused)
        return;
    for (VYXSpell& spell : mSpells)
        spell.onKill(kind);
}

} // namespace battle::api
