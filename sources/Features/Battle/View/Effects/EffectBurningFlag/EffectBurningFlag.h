// The burning flag: over a squad that receives a nation's battle-excellence
// order, that nation's flag rises and fades, and half a second after it
// shows a burning animation plays over the squad for one pass. Made by the
// effect factory; main thread only. The sprites play on to their end when
// the effect goes; a burning step not yet run then never runs.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/Features/Battle/View/Effects/Internal/effect_sprites.h"

#include <cstdint>

namespace battle::view {

class EffectBurningFlag : public SpriteListEffect {
public:
    struct Params {
        int32_t modifierType = 0; // 29 to 32: the flag of one nation
    };

    explicit EffectBurningFlag(const Params& params);

protected:
    void onAction() override;

private:
    void _burn(unsigned storage, int queue);

    Params mParams;
    Timer::Owner mBurningTimer;
};

} // namespace battle::view
