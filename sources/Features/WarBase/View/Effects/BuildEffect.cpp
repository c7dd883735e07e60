#include "sources/Features/WarBase/View/Effects/BuildEffect.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/2d/sprite_tools.h"
#include "TolmarEngine/native/math/math_common.h"
#include "sources/Features/Battle/View/Anims/AnimDescription.h"
#include "sources/Features/WarBase/View/Buildings/BuildingView.h"
#include "sources/Tools/Affectors/SpriteAffectors.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "sources/Tools/VantorTimer.h"

#include <cstdio>

namespace war_base::view {

namespace {

using Type = api::Building::Type;

struct ScaffoldingLook {
    float offsetY;
    float scale;
};

ScaffoldingLook scaffoldingLook(Type type) {
    switch (type) {
    case Type::SteelPlant:
    case Type::SteelWarehouse:
    case Type::Airport:
    case Type::OilPump:
    case Type::ShootingRange:
    case Type::Shop:
    case Type::ScoutingHQ:
    case Type::MilitaryAcademy:
        return {-25.0f, 0.6f};
    case Type::Arsenal:
        return {-15.0f, 0.7f};
    default:
        return {0.0f, 1.0f};
    }
}

// The trickle's two bands around the scaffolding's centre: (x, y, width, height).
constexpr glm::vec4 kBackBand{-80.0f, -85.0f, 160.0f, 80.0f};
constexpr glm::vec4 kFrontBand{-80.0f, -35.0f, 160.0f, 80.0f};

} // namespace

// The fade's alpha step, which also tells the effect when the fade is gone:
// released when it ends, when the fade is destroyed and when its queue is
// emptied under it.
class BuildEffect::FadeGuard : public AlphaAffector {
public:
    explicit FadeGuard(BuildEffect* effect)
        : AlphaAffector(0.0f, kFadeSeconds, 1.0f, 0.0f), mEffect(effect) {}
    void release() override {
        if (mEffect)
            mEffect->mFade = nullptr;
        delete this;
    }
    Affector* clone() const override { return new AlphaAffector(*this); }

private:
    BuildEffect* mEffect;
};

BuildEffect::BuildEffect(BuildingView* view) : mView(view) {}

BuildEffect::~BuildEffect() {
    for (GameSprite* puff : mPuffs)
        puff->setListener(nullptr);
    _destroyFade();
    mLoopTimer.reset();
    if (mScaffolding)
        Sprite::destroy(mScaffolding);
    if (!mSmokePacks.empty()) {
        mSmokeAnim.reset();
        if (PacksManager* packs = PacksManager::find()) {
            packs->unwantPacks(mSmokePacks);
            packs->applyPackStates(false);
        }
    }
}

void BuildEffect::setTarget(Sprite* target) {
    mTarget = target;
    _reposition();
}

bool BuildEffect::_prepare() {
    if (!mTarget)
        return false;
    if (mSmokeAnim)
        return true;
    // The scaffolding and the pack wish are made once; a missing description
    // alone is tried again.
    if (!mScaffolding) {
        const ScaffoldingLook look = scaffoldingLook(mView->getType());
        mScaffoldingOffset = {0.0f, look.offsetY};
        char name[32];
        std::snprintf(name, sizeof(name), "scaffolding_%u", mView->getId() % 3 + 1);
        mScaffolding = tools::createSprite(name, mTarget->getLayer() + 2, {0.0f, 0.0f}, 0, 0, true);
        if (mScaffolding)
            mScaffolding->setSize(mScaffolding->getSize() * look.scale);
        _reposition();
        mSmokePacks = battle::view::AnimDescription::getPacks("smoke", true);
        if (PacksManager* packs = PacksManager::get()) {
            packs->wantPacks(mSmokePacks);
            packs->applyPackStates(false);
        }
    }
    mSmokeAnim = battle::view::AnimDescription::get("smoke");
    if (!mSmokeAnim) {
        TOLMAR_SOFT_ASSERT(!"Fail to load smoke anim!");
        return false;
    }
    return mScaffolding != nullptr;
}

void BuildEffect::_reposition() {
    if (!mScaffolding || !mView || !mTarget)
        return;
    // A view starts its trickle before it is placed on the map: its puffs
    // move with it, in place and in drawing order, or they would stay at
    // the map's origin.
    const glm::vec2 wasAt = mScaffolding->getPosition();
    const int wasOn = mScaffolding->getLayer();
    mScaffolding->setPosition(mView->getRootPos() + mScaffoldingOffset - mScaffolding->getSize() * 0.5f);
    mScaffolding->setLayer(mTarget->getLayer() + 2);
    const glm::vec2 moved = mScaffolding->getPosition() - wasAt;
    const int raised = mScaffolding->getLayer() - wasOn;
    for (GameSprite* puff : mPuffs) {
        if (moved != glm::vec2{0.0f, 0.0f})
            puff->setPosition(puff->getPosition() + moved);
        if (raised != 0)
            puff->getSprite()->setLayer(puff->getSprite()->getLayer() + raised);
    }
}

glm::vec2 BuildEffect::_scaffoldingCentre() const {
    return mScaffolding->getPosition() + mScaffolding->getSize() * 0.5f;
}

void BuildEffect::startLooped() {
    if (!_prepare() || mLoopTimer.isActive())
        return;
    for (int i = 0; i < 10; ++i)
        _spawnLoopPuff(-3, kBackBand, 0.2f);
    for (int i = 0; i < 10; ++i)
        _spawnLoopPuff(-1, kFrontBand, 0.2f);
    mLoopTimer = VantorTimer::create(
        [this] {
            for (int i = 0; i < 2; ++i)
                _spawnLoopPuff(-3, kBackBand, 1.0f);
            for (int i = 0; i < 2; ++i)
                _spawnLoopPuff(-1, kFrontBand, 1.0f);
        },
        true, "BuildEffectLoop", kLoopPeriod);
    show();
}

void BuildEffect::stopLoop() {
    mLoopTimer.reset();
}

void BuildEffect::_spawnLoopPuff(int layerDelta, const glm::vec4& rect, float fadeInFactor) {
    Puff puff;
    const float b = math::randomFloat(2.0f, 4.0f);
    const float c = math::randomFloat(2.0f, 4.0f);
    puff.life = b + c;
    puff.scaleFrom = math::randomFloat(1.2f, 1.4f);
    puff.scaleTo = 2.0f * puff.life / math::randomFloat(10.0f, 15.0f);
    puff.peakAlpha = math::randomFloat(0.2f, 0.3f);
    puff.angle = math::randomFloat(0.0f, 360.0f);
    puff.centre = _scaffoldingCentre() + glm::vec2{math::randomFloat(rect.x, rect.x + rect.z),
                                                   math::randomFloat(rect.y, rect.y + rect.w)};
    puff.layer = mScaffolding->getLayer() + layerDelta;
    puff.fadeIn = b * fadeInFactor;
    puff.fadeOut = b;
    puff.turnSpeed = math::randomFloat(3.0f, 6.0f);
    puff.turnSpeed *= math::randomBool() ? 1.0f : -1.0f;
    _spawnPuff(puff);
}

void BuildEffect::_spawnPuff(const Puff& puff) {
    char name[16];
    std::snprintf(name, sizeof(name), "smoke_0%u", static_cast<unsigned>(math::randomInt(1, 9)));
    Sprite* sprite = tools::createSprite(name, puff.layer, {0.0f, 0.0f}, 0, 0, true);
    if (!sprite)
        return;
    sprite->setColor(234.0f / 255.0f, 214.0f / 255.0f, 167.0f / 255.0f, -1.0f);
    sprite->setSize(sprite->getSize() * 1.25f);
    sprite->setPosition(puff.centre - sprite->getSize() * 0.5f);
    GameSprite* gameSprite = GameSprite::create(sprite, GameSprite::FLAG_OWNS_SPRITE, this, -1);
    if (!gameSprite)
        return;
    mPuffs.push_back(gameSprite);
    gameSprite->addAffector(new ScaleAffector(0.0f, puff.life, puff.scaleFrom, puff.scaleTo));
    gameSprite->addAffector(new AlphaAffector(0.0f, puff.fadeIn, 0.0f, puff.peakAlpha));
    gameSprite->addAffector(new AlphaAffector(puff.life - puff.fadeOut, puff.life, puff.peakAlpha, 0.0f));
    gameSprite->addAffector(
        new RotateAffector(0.0f, puff.life, puff.angle, puff.angle + puff.life * puff.turnSpeed));
}

void BuildEffect::playFinish() {
    if (!_prepare())
        return;
    const glm::vec2 c = _scaffoldingCentre();
    const int layer = mScaffolding->getLayer();
    for (int i = 0; i < 40; ++i) {
        Puff puff;
        const float e = math::randomFloat(1.0f, 2.0f);
        const float f = math::randomFloat(1.0f, 3.0f);
        puff.life = e + f;
        puff.scaleFrom = math::randomFloat(1.6f, 2.0f);
        puff.scaleTo = 3.0f * puff.life / math::randomFloat(3.0f, 9.0f);
        puff.peakAlpha = math::randomFloat(0.4f, 0.8f);
        puff.angle = math::randomFloat(0.0f, 360.0f);
        const bool back = i < 20;
        puff.centre = back ? glm::vec2{math::randomFloat(c.x - 80.0f, c.x + 80.0f),
                                       math::randomFloat(c.y - 15.0f, c.y + 65.0f)}
                           : glm::vec2{math::randomFloat(c.x - 100.0f, c.x + 100.0f),
                                       math::randomFloat(c.y - 65.0f, c.y + 40.0f)};
        puff.layer = back ? layer - 3 : layer + 1;
        puff.fadeIn = e;
        puff.fadeOut = e;
        puff.turnSpeed = math::randomFloat(1.5f, 3.0f);
        puff.turnSpeed *= math::randomBool() ? 1.0f : -1.0f;
        _spawnPuff(puff);
    }
    _destroyFade();
    // A fade ended early hides the scaffolding; the new one starts it at alpha 1.
    mScaffolding->setVisible(true);
    mFade = GameSprite::create(mScaffolding, GameSprite::FLAG_HIDE_AT_END, this, -1);
    if (mFade)
        mFade->addAffector(new FadeGuard(this));
}

void BuildEffect::show() {
    if (!_prepare())
        return;
    _destroyFade();
    mScaffolding->setAlpha(1.0f);
    mScaffolding->setVisible(true);
}

void BuildEffect::hide() {
    if (!_prepare())
        return;
    _destroyFade();
    mScaffolding->setAlpha(0.0f);
    mScaffolding->setVisible(false);
}

void BuildEffect::onFinished(GameSprite* gameSprite) {
    if (gameSprite == mFade)
        mFade = nullptr;
    std::erase(mPuffs, gameSprite);
}

void BuildEffect::_destroyFade() {
    if (mFade)
        GameSprite::destroy(mFade);
}

} // namespace war_base::view
