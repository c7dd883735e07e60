// The marks left on the ground: one picture at the effect's position, fully
// shown until it fades over the last half second of its time. Made by the
// effect factory; main thread only; the mark plays on when its effect goes.
#pragma once

#include "TolmarEngine/native/game/GameSprite/GameSprite.h"
#include "sources/Features/Battle/View/Effects/Effect.h"

#include <memory>

namespace battle::view {

class EffectDecalsBase : public Effect, public GameSprite::Listener {
public:
    struct Params {
        float scale = 1.0f;       // times the common scale
        float defaultTime = 0.0f; // seconds, when the placement gives no time
    };

    ~EffectDecalsBase() override;

    void onFinished(GameSprite* gameSprite) override;
    GameSprite* getGameSprite() const { return mGameSprite; }

protected:
    EffectDecalsBase(Type type, const Params& params);

    void onAction() override;
    bool isFinished() override;

private:
    Params mParams;
    GameSprite* mGameSprite = nullptr;
    std::shared_ptr<AnimDescription> mAnim;
};

class EffectDecals : public EffectDecalsBase {
public:
    explicit EffectDecals(const Params& params);
};

class EffectDecalsQOR : public EffectDecalsBase {
public:
    explicit EffectDecalsQOR(const Params& params);
};

} // namespace battle::view
