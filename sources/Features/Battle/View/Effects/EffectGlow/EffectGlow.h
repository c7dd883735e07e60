// The glow effect: one coloured, additive glow image over a point or a
// squad that fades in and back out once or pulses. Made by the effect
// factory; main thread only; the effect owns its game sprite (which owns the
// sprite) and destroys it with itself.
#pragma once

#include "TolmarEngine/native/game/GameSprite/GameSprite.h"
#include "sources/Features/Battle/View/Effects/Effect.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace battle::view {

class EffectGlow : public Effect, public GameSprite::Listener {
public:
    struct Params {
        glm::vec2 size{0.0f};          // before the common scale
        uint32_t colour = 0xFFFFFFFFu; // 0xAARRGGBB; the alpha byte is overridden
        float startAlpha = 0.0f;       // at the start and the end of a fade
        float peakAlpha = 1.0f;        // at the end of the fade-in
        float fadeInTime = 0.0f;
        float fadeOutTime = 0.0f;
        bool pulsing = false;   // between the two alphas until `time`, or for ever at 0
        glm::vec2 offset{0.0f}; // added to the position or the followed squad's point
    };

    explicit EffectGlow(const Params& params);
    ~EffectGlow() override;

    void onFinished(GameSprite* gameSprite) override;
    // The game sprite showing the glow; null before the action and after its end.
    GameSprite* getGameSprite() const { return mGameSprite; }

protected:
    void onAction() override;
    bool isFinished() override;

private:
    Params mParams;
    GameSprite* mGameSprite = nullptr;
};

} // namespace battle::view
