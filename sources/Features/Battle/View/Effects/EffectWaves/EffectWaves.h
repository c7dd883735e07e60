// The waves of the battlefield: the growing wave of an explosion or an order,
// the red flashing wave and the series of flashes radio interference puts on
// a squad; all three draw the "explosion_wave" picture. Made by the effect
// factory; main thread only; the waves let their sprite play on when they go,
// the radio interference destroys its flashes.
#pragma once

#include "TolmarEngine/native/game/GameSprite/GameSprite.h"
#include "sources/Features/Battle/View/Effects/Effect.h"
#include "sources/Features/Battle/View/Effects/Internal/effect_sprites.h"

#include <memory>
#include <vector>

class AnimSprite;

namespace battle::view {

// What the three share: the picture, centred on the followed squad or the
// effect's position, additive and at the effect's scale.
class EffectWaveBase : public Effect, public GameSprite::Listener {
public:
    ~EffectWaveBase() override;

    void onFinished(GameSprite* gameSprite) override;
    const std::vector<GameSprite*>& getGameSprites() const { return mSprites.all(); }

protected:
    EffectWaveBase(Type type, bool destroySprites);

    bool isFinished() override;
    // A random variant of the explosion wave's picture, which every wave
    // draws; kNoAnim (reported) when there is none.
    unsigned _takeVariant();
    // A game sprite of the variant on the effect's layer and queue, kept in the list.
    GameSprite* _createWave(unsigned variant);
    // The followed squad's position, else the effect's.
    glm::vec2 _centre() const;

private:
    bool mDestroySprites;
    EffectSprites mSprites;
    std::shared_ptr<AnimDescription> mAnim;
};

class EffectExplosionWave : public EffectWaveBase {
public:
    struct Params {
        float scaleFrom = 1.0f;
        float scaleTo = 1.0f;
        float scaleTime = 0.0f;
        float alpha = 1.0f;
        float fadeIn = 0.0f;
        float hold = 0.0f;
        float fadeOut = 0.0f;
    };

    explicit EffectExplosionWave(const Params& params);

protected:
    void onAction() override;

private:
    Params mParams;
};

// Made for the flashing-wave kind; draws as an explosion wave.
class EffectFlashingWave : public EffectWaveBase {
public:
    struct Params {
        float total = 0.0f; // seconds
    };

    explicit EffectFlashingWave(const Params& params);

protected:
    void onAction() override;

private:
    Params mParams;
};

// Made for the radio-interference flashing kind; draws as an explosion wave.
class EffectFlashingWaveRadioInterference : public EffectWaveBase {
public:
    // Not read: the flashes take everything from the placement.
    struct Params {};

    explicit EffectFlashingWaveRadioInterference(const Params& params);

protected:
    void onAction() override;
};

} // namespace battle::view
