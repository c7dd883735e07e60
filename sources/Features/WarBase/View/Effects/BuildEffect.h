// The construction look of one building view: a scaffolding over the building,
// a trickle of dust puffs while the work runs, and a burst of puffs with the
// scaffolding fading out when it is done. Plain sprites on layers next to the
// building picture's sprite. Main thread only; the building view owns the
// effect, the effect owns its scaffolding, the puffs own themselves and
// follow the scaffolding while the effect lives.
#pragma once

#include "TolmarEngine/native/game/GameSprite/GameSprite.h"
#include "TolmarEngine/native/tools/Timer.h"
#include "TolmarEngine/native/tools/TolmarString.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <vector>

class Sprite;

namespace battle::view {
class AnimDescription;
}

namespace war_base::view {

class BuildingView;

class BuildEffect : public GameSprite::Listener {
public:
    // The puffs' fading timer and each trickle's period, in seconds.
    static constexpr float kFadeSeconds = 3.0f;
    static constexpr float kLoopPeriod = 0.15f;

    explicit BuildEffect(BuildingView* view);
    ~BuildEffect() override;
    BuildEffect(const BuildEffect&) = delete;
    BuildEffect& operator=(const BuildEffect&) = delete;

    void setTarget(Sprite* target);
    void startLooped();
    // Puffs already out finish their life.
    void stopLoop();
    void playFinish();
    void show();
    void hide();

    void onFinished(GameSprite* gameSprite) override;

    Sprite* getScaffolding() const { return mScaffolding; }
    bool isLooping() const { return mLoopTimer.isActive(); }
    bool isFading() const { return mFade != nullptr; }
    const std::vector<GameSprite*>& getPuffs() const { return mPuffs; }

private:
    class FadeGuard;

    bool _prepare();
    void _reposition();
    glm::vec2 _scaffoldingCentre() const;
    // One dust puff: `life` seconds in all, growing from `scaleFrom` to
    // `scaleTo`, faded up to `peakAlpha` over `fadeIn` and down over the last
    // `fadeOut`, turned from `angle` at `turnSpeed` degrees per second.
    struct Puff {
        glm::vec2 centre{0.0f, 0.0f};
        int layer = 0;
        float life = 0.0f;
        float scaleFrom = 1.0f;
        float scaleTo = 1.0f;
        float peakAlpha = 0.0f;
        float fadeIn = 0.0f;
        float fadeOut = 0.0f;
        float angle = 0.0f;
        float turnSpeed = 0.0f;
    };
    void _spawnPuff(const Puff& puff);
    // A trickle puff in the rectangle (x, y, width, height) around the centre.
    void _spawnLoopPuff(int layerDelta, const glm::vec4& rect, float fadeInFactor);
    void _destroyFade();

    BuildingView* mView;
    Sprite* mTarget = nullptr;
    std::vector<String> mSmokePacks;
    std::shared_ptr<battle::view::AnimDescription> mSmokeAnim;
    glm::vec2 mScaffoldingOffset{0.0f, 0.0f};
    Sprite* mScaffolding = nullptr;
    Timer::Owner mLoopTimer;
    GameSprite* mFade = nullptr;
    // The live puffs, oldest first.
    std::vector<GameSprite*> mPuffs;
};

} // namespace war_base::view
