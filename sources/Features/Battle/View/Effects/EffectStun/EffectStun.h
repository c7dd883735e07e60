// The stun effect: three stars circling over a stunned squad on an ellipse,
// each dropping a trail of golden sparks, for the effect's time. Made by the
// effect factory; main thread only. The effect destroys its stars when it
// goes; the sparks are game sprites of their own and finish by themselves.
// The spark template is kept in the template registry, which the battlefield
// view empties when it goes: its random look holds for one battle.
#pragma once

#include "sources/Features/Battle/View/Effects/Internal/effect_sprites.h"

#include <glm/vec2.hpp>

namespace battle::view {

class EffectStun : public SpriteListEffect {
public:
    struct Params {
        glm::vec2 offset{0.0f}; // the ellipse's centre from the squad's point, unscaled
    };

    static constexpr const char* kTemplateName = "Stun Template";

    explicit EffectStun(const Params& params);

protected:
    void onAction() override;

private:
    Params mParams;
};

} // namespace battle::view
