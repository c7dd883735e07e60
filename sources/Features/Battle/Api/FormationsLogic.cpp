#include "sources/Features/Battle/Api/FormationsLogic.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/core/task.h"
#include "sources/CommonApi/Commanders/CommandersInventory.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/Context/Features/feature_table.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/context.h"
#include "sources/Features/Battle/Api/battle_requests.h"
#include "sources/Profile/PlayerProfile.h"

#include <algorithm>

namespace battle::api {
namespace {

using Pairs = FormationsLogic::Pairs;

// Every pair of `wanted` is in `held`, and both hold as many.
bool samePairs(const Pairs& held, const Pairs& wanted) {
    return held.size() == wanted.size() &&
           std::all_of(wanted.begin(), wanted.end(), [&held](const auto& pair) {
               return std::find(held.begin(), held.end(), pair) != held.end();
           });
}

bool ownsUnit(uint32_t uid) {
    return PlayerProfile::getUnitsInventory().getUnit(uid) != nullptr;
}

bool ownsCommander(uint32_t uid) {
    const auto inventory = PlayerProfile::getCommandersInventory();
    return inventory && inventory->getCommander(uid) != nullptr;
}

uint32_t idOf(const gameAPI::Formation& formation) {
    return uint32_t(formation.getId());
}

} // namespace

void FormationsLogic::registerFeature(bool registered) {
    gameAPI::features::registerConstructor(
        Type::FormationsLogic,
        registered ? +[]() -> gameAPI::Feature* { return new FormationsLogic; } : nullptr);
}

FormationsLogic* FormationsLogic::get() {
    TOLMAR_SOFT_ASSERT(tools::isInMainThread());
    return dynamic_cast<FormationsLogic*>(gameAPI::context::getFeatureByType(kFeatureType));
}

bool FormationsLogic::_load(const proto_vantor::OwnerEnterResponse& response) {
    const proto_vantor::SavedFormations& saved = response.formations();
    // Ids run from 1, 0 reads as "none": the counter starts there at the
    // least and moves past every id the server sent.
    mNextId = std::max(saved.base_uid(), kFirstId);
    mFormations.clear();
    for (const proto_vantor::SavedFormation& message : saved.formations()) {
        gameAPI::Formation formation;
        formation.loadSaved(message);
        if (idOf(formation) >= mNextId && idOf(formation) < uint32_t(INT32_MAX))
            mNextId = idOf(formation) + 1;
        mFormations.push_back(std::move(formation));
    }
    _sortNewestFirst();
    return true;
}

void FormationsLogic::_sortNewestFirst() {
    std::stable_sort(mFormations.begin(), mFormations.end(),
                     [](const auto& a, const auto& b) { return idOf(a) > idOf(b); });
}

std::vector<gameAPI::Formation>::const_iterator FormationsLogic::_find(const Pairs& units,
                                                                       const Pairs& commanders) const {
    return std::find_if(mFormations.begin(), mFormations.end(), [&](const gameAPI::Formation& formation) {
        return samePairs(formation.getUnits(), units) && samePairs(formation.getCommanders(), commanders);
    });
}

uint32_t FormationsLogic::findFormation(const Pairs& units, const Pairs& commanders) const {
    const auto it = _find(units, commanders);
    return it == mFormations.end() ? 0 : idOf(*it);
}

FormationsLogic::SaveCheck FormationsLogic::checkSave(const Pairs& units, const Pairs& commanders) const {
    if (mFormations.size() >= kMaxFormations)
        return TooMany;
    if (units.empty())
        return NoUnits;
    // Found by place, not by id: a formation may carry id 0.
    if (_find(units, commanders) != mFormations.end())
        return AlreadySaved;
    if (!std::all_of(units.begin(), units.end(), [](const auto& pair) { return ownsUnit(pair.second); }))
        return UnitNotOwned;
    return CanSave;
}

void FormationsLogic::save(const Pairs& units, const Pairs& commanders) {
    if (checkSave(units, commanders) != CanSave)
        return;
    gameAPI::Formation formation;
    formation.set(int32_t(mNextId++), units, commanders);
    mFormations.insert(mFormations.begin(), std::move(formation));
    protocol::action_saveFormation(units, commanders);
}

void FormationsLogic::deleteFormation(uint32_t id) {
    const auto it = std::find_if(mFormations.begin(), mFormations.end(),
                                 [id](const gameAPI::Formation& formation) { return idOf(formation) == id; });
    if (!TOLMAR_SOFT_ASSERT(it != mFormations.end()))
        return;
    mFormations.erase(it);
    protocol::action_deleteFormation(id);
}

void FormationsLogic::removeUnit(uint32_t unitUid) {
    std::vector<uint32_t> emptied;
    for (gameAPI::Formation& formation : mFormations) {
        if (formation.removeUnit(unitUid))
            emptied.push_back(idOf(formation));
    }
    for (uint32_t id : emptied)
        deleteFormation(id);
}

void FormationsLogic::removeCommander(uint32_t commanderUid) {
    for (gameAPI::Formation& formation : mFormations)
        formation.removeCommander(commanderUid);
}

void FormationsLogic::validate() {
    std::vector<uint32_t> emptied;
    bool renumbered = false;
    for (gameAPI::Formation& formation : mFormations) {
        Pairs units;
        Pairs commanders;
        std::copy_if(formation.getUnits().begin(), formation.getUnits().end(), std::back_inserter(units),
                     [](const auto& pair) { return ownsUnit(pair.second); });
        // Commanders alone never change a formation.
        if (units.size() == formation.getUnits().size())
            continue;
        std::copy_if(formation.getCommanders().begin(), formation.getCommanders().end(),
                     std::back_inserter(commanders),
                     [](const auto& pair) { return ownsCommander(pair.second); });
        formation.setUnits(units);
        formation.setCommanders(commanders);
        if (units.empty()) {
            emptied.push_back(idOf(formation));
            continue;
        }
        // A save carries no id: the server files it as a new formation under
        // the next id, so the old one goes and both sides take that id.
        protocol::action_deleteFormation(idOf(formation));
        formation.set(int32_t(mNextId++), units, commanders);
        protocol::action_saveFormation(units, commanders);
        renumbered = true;
    }
    if (renumbered)
        _sortNewestFirst();
    for (uint32_t id : emptied)
        deleteFormation(id);
}

} // namespace battle::api
