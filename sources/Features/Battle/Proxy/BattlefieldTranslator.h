// What a battlefield view listens to: the battle of a live battlefield or of
// a replay, with the squad and ability translators it creates for the views
// to attach to. Main thread only; listeners are not owned.
#pragma once

#include "TolmarEngine/native/tools/simple_array.h"
#include "sources/Features/Battle/Api/BattleEvent.h"
#include "sources/Features/Battle/Api/BattleTypes.h"

#include <cstdint>

namespace gameAPI {
class Reward;
}

namespace battle::api {
struct FinishInfo;
}

namespace battle::proxy {

class AbilityTranslator;
class SquadTranslator;

class BattlefieldTranslator {
public:
    static constexpr unsigned kMaxListeners = 4;
    using Points = SimpleArray<EventPoint, 16>;

    // Implemented by the battlefield views.
    class Listener {
    public:
        virtual void onChangeState(api::BattleState /*newState*/, api::BattleState /*oldState*/) {}
        virtual void onChangeSpeed(bool /*withPauseQueue*/, float /*speed*/) {}
        virtual void onCreateAbility(AbilityTranslator& /*translator*/) {}
        virtual void onCreateSquad(SquadTranslator& translator, int32_t healthPercent, float time,
                                   float facing) = 0;
        // The translator is about to go.
        virtual void onRemoveSquad(SquadTranslator& translator) = 0;
        virtual void onBattleFinish(const api::FinishInfo& info, const gameAPI::Reward& rewards) = 0;
        virtual void onUpdateUnits() = 0;
        virtual void onUnitAttack(int attackerUid, int targetUid) = 0;
        virtual void onSetPausedByOrder(bool /*paused*/, float /*duration*/, const Points& /*points*/) {}
        virtual void onCommanderBonus(int32_t /*commanderUid*/, float /*factor*/) {}
        virtual void zul_onMerge(uint32_t /*cell*/) {}
        virtual void zul_onUnitChanged(int32_t /*uid*/) {}
        virtual void zul_onCellFilled(int32_t /*cell*/) {}
        virtual void zul_onCellsRefresh() {}
        virtual void zul_onCellsSwapped(int32_t /*cell*/, int32_t /*otherCell*/) {}
        virtual void onUnitInSlotAdded(const void* /*slotData*/) {}
        virtual void onUnitInSlotRemoved(const void* /*slotData*/) {}
        virtual void vyx_onPoint(int32_t /*value*/, const EventPoint& /*point*/) {}

    protected:
        ~Listener() = default;
    };

    BattlefieldTranslator() = default;
    virtual ~BattlefieldTranslator() = default;
    BattlefieldTranslator(const BattlefieldTranslator&) = delete;
    BattlefieldTranslator& operator=(const BattlefieldTranslator&) = delete;

    // A null listener, one already added or a fifth is reported and not added.
    void addListener(Listener* l);

protected:
    template <class F> void _notify(F&& call) const {
        for (Listener* listener : mListeners)
            call(*listener);
    }

    SimpleArray<Listener*, kMaxListeners> mListeners;
};

} // namespace battle::proxy
