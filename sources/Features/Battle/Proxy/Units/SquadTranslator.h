// What a squad view listens to: one battle unit of a live battle or of a
// replay, with its identity and the events of the unit. Main thread only;
// listeners are not owned.
#pragma once

#include "sources/CommonApi/Units/AbilityCommon.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/Features/Battle/Api/BattleEvent.h"
#include "sources/Features/Battle/Api/BattleTypes.h"

#include <vector>

namespace battle::proxy {

class AbilityTranslator;

class SquadTranslator {
public:
    class Listener : public BattleEventListener {
    public:
        // Live battles only.
        virtual void onChangeState(api::BattleState /*newState*/, api::BattleState /*oldState*/) {}
        // An ability of this unit; live battles only.
        virtual void onAddAbility(AbilityTranslator& /*translator*/) {}
    };

    SquadTranslator() = default;
    virtual ~SquadTranslator() = default;
    SquadTranslator(const SquadTranslator&) = delete;
    SquadTranslator& operator=(const SquadTranslator&) = delete;

    virtual int getUid() const = 0;
    virtual Team getTeam() const = 0;
    virtual gameAPI::Unit::Name getName() const = 0;
    virtual gameAPI::Unit::Tier getTier() const = 0;
    virtual int getLevel() const = 0;
    // A value only the grid mode's units carry; 0 otherwise.
    virtual int getModeValue() const = 0;
    // One per ability of the unit, in the unit's order.
    virtual std::vector<gameAPI::AbilityType> getAbilityTypes() const = 0;

    // Appends; a listener is not checked.
    void addListener(Listener* listener) { mListeners.push_back(listener); }

protected:
    void _tellEvent(const BattleEvent& event) const {
        for (Listener* listener : mListeners)
            listener->onBattleEvent(event);
    }

    std::vector<Listener*> mListeners;
};

} // namespace battle::proxy
