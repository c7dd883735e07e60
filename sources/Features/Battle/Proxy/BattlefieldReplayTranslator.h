// The battlefield translator of a replay: the replay executor's listener
// that creates the squads of both formations at their slots and a squad or
// ability translator per recorded creation, and routes every other recorded
// event to the translator of its uid. Main thread only; it owns its squad
// and ability translators, not its listeners or the context.
#pragma once

#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlot.h"
#include "sources/Features/Battle/Api/Replay/ReplayExecutor.h"
#include "sources/Features/Battle/Proxy/Abilities/AbilityReplayTranslator.h"
#include "sources/Features/Battle/Proxy/BattlefieldTranslator.h"
#include "sources/Features/Battle/Proxy/Units/SquadReplayTranslator.h"

#include <map>
#include <memory>
#include <vector>

namespace battle::api {
class BattleContext;
}

namespace battle::proxy {

class BattlefieldReplayTranslator : public BattlefieldTranslator, public api::ReplayExecutor::Listener {
public:
    // What one replay may create; further creations are reported and dropped.
    static constexpr size_t kMaxSquads = 512;
    static constexpr size_t kMaxAbilities = 4096;
    using Slots = std::vector<api::BattleUnitSlot>;

    BattlefieldReplayTranslator() = default;
    ~BattlefieldReplayTranslator() override { reset(); }

    // Deletes every translator and forgets the listeners.
    void reset();
    // The battle counts as initialised; each team's formation from the
    // context's squads (the shared context unless given) is created at its
    // slot positions, each squad's views hearing one position event.
    void createSquads(const Slots& attackSlots, const Slots& defenseSlots,
                      api::BattleContext* context = nullptr);

    void onBattleEvent(const BattleEvent& event) override;
    void onReplayFinished() override {}
    void onReplaySpeedChanged(float) override {}

private:
    void _createTeam(Team team, const Slots& slots, api::BattleContext& context);
    // Kept and announced; false (after the cap's report) once the cap is met
    // or when the uid is taken.
    bool _addSquad(std::unique_ptr<SquadReplayTranslator> squad, int32_t health, float time, float facing);

    std::map<int32_t, std::unique_ptr<SquadReplayTranslator>> mSquadTranslators;
    std::map<uint32_t, std::unique_ptr<AbilityReplayTranslator>> mAbilityTranslators;
};

} // namespace battle::proxy
