// The mines deployment order's show: a bomber crossing the field, each mine
// falling onto its spot behind a landing circle, its hit, scorch and sprites,
// and later its explosion. Main thread only; the run lists own the effects,
// the view only points at each mine's sprites and owns its sound timers.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/Features/Battle/View/Abilities/AbilityView.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace battle::view {

class Effect;

class MinesDeploymentView : public AbilityView {
public:
    // The sprites a landed mine leaves, until it goes off.
    struct MineViews {
        glm::vec2 position{0.0f};
        std::weak_ptr<Effect> mine;
        std::weak_ptr<Effect> decal;
    };

    explicit MinesDeploymentView(int ownerId);
    ~MinesDeploymentView() override;
    gameAPI::AbilityType getAbilityType() const override;
    // The effects the view stages, built on first use.
    static const std::vector<EffectDescription>& getEffectDescs();
    // The deployed mines that have not gone off, by mine id.
    const std::map<int32_t, MineViews>& getMines() const { return mMines; }

protected:
    void _onStartOrderMinesDeployment(const battle::BattleEvent& event) override;
    void _onMineExplosion(const battle::BattleEvent& event) override;

private:
    // The mine's sprites, landing circle, hit and scorch, and its deploy
    // sound when it has one; `view` is its spot, `landing` when it lands.
    void _landMine(int32_t id, glm::vec2 view, float landing, float pauseTime, bool soundsDeploy);

    std::map<int32_t, MineViews> mMines;
    Timer::OwnerList mTimers;
};

} // namespace battle::view
