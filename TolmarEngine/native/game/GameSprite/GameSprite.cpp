#include "TolmarEngine/native/game/GameSprite/GameSprite.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/game/GameSprite/GameSpriteTemplate.h"
#include "TolmarEngine/native/graphics/2d/AnimSprite.h"

#include <utility>

namespace {

int gDefaultGameSpriteQueue = 0;

} // namespace

void GameSprite::setDefaultQueue(int defaultQueue) {
    TOLMAR_SOFT_ASSERT(defaultQueue >= 0);
    gDefaultGameSpriteQueue = defaultQueue;
}

void GameSprite::shutdown() {
    GameSpriteTemplate::removeAll();
}

GameSprite* GameSprite::create(Sprite* sprite, unsigned char flags, Listener* listener, int queue) {
    if (!sprite)
        return nullptr;
    if ((flags & FLAG_ANIMATED) && !dynamic_cast<AnimSprite*>(sprite)) {
        TOLMAR_SOFT_ASSERT(!"Invalid sprite type!");
        if (flags & FLAG_OWNS_SPRITE)
            Sprite::destroy(sprite);
        return nullptr;
    }
    GameSprite* gameSprite = new GameSprite(sprite, listener);
    gameSprite->mFlags = flags;
    if (!vary::add(gameSprite, queue < 0 ? gDefaultGameSpriteQueue : queue)) {
        delete gameSprite;
        return nullptr;
    }
    return gameSprite;
}

void GameSprite::destroy(GameSprite*& gameSprite) {
    delete gameSprite;
    gameSprite = nullptr;
}

GameSprite::GameSprite(Sprite* sprite, Listener* listener)
    : mSprite(sprite), mPosition(sprite->getPosition() + sprite->getSize() * 0.5f), mListener(listener) {}

GameSprite::~GameSprite() {
    if (hasFlag(FLAG_OWNS_SPRITE))
        Sprite::destroy(mSprite);
    else if (hasFlag(FLAG_HIDE_AT_END) && mSprite)
        mSprite->setVisible(false);
    while (!mAffectors.empty()) {
        Affector* last = mAffectors.back();
        mAffectors.popBack();
        last->release();
    }
    mSprite = nullptr;
    mListener = nullptr;
    mGameSpriteIsValid = false;
}

bool GameSprite::addAffector(Affector* affector) {
    TOLMAR_SOFT_ASSERT(affector);
    TOLMAR_SOFT_ASSERT(mAffectors.canAdd());
    TOLMAR_SOFT_ASSERT(mSprite);
    if (!affector)
        return false;
    if (!mAffectors.canAdd() || !mSprite) {
        affector->release();
        return false;
    }
    if (affector->update(this, 0.0f))
        mAffectors.add(affector);
    else
        affector->release();
    return true;
}

void GameSprite::setPosition(const glm::vec2& position) {
    if (mSprite) {
        const glm::vec2 half = mSprite->getSize() * 0.5f;
        mSprite->setPosition(((half + mSprite->getPosition()) + (position - mPosition)) - half);
    }
    mPosition = position;
}

Sprite* GameSprite::getSprite() const {
    TOLMAR_SOFT_ASSERT(mGameSpriteIsValid);
    return mSprite;
}

void GameSprite::pause() {
    TOLMAR_SOFT_ASSERT(mGameSpriteIsValid);
    setFlag(FLAG_PAUSED);
}

void GameSprite::resume() {
    TOLMAR_SOFT_ASSERT(mGameSpriteIsValid);
    clearFlag(FLAG_PAUSED);
}

void GameSprite::setListener(Listener* listener) {
    TOLMAR_SOFT_ASSERT(mGameSpriteIsValid);
    mListener = listener;
}

bool GameSprite::update(float step) {
    if (!mGameSpriteIsValid)
        return false;
    if (hasFlag(FLAG_PAUSED))
        return true;
    if (hasFlag(FLAG_ANIMATED) && mSprite)
        static_cast<AnimSprite*>(mSprite)->update(step);
    mTime += step;
    // A finished affector's place is taken by another, which runs next, so
    // every remaining affector runs once.
    for (unsigned i = 0; i < mAffectors.size();) {
        Affector* affector = mAffectors[i];
        if (affector->update(this, step)) {
            ++i;
            continue;
        }
        affector->release();
        mAffectors.removeAt(i, hasFlag(FLAG_ORDERED_REMOVAL));
    }
    if (!mAffectors.empty())
        return true;
    // A plain sprite under FLAG_WAIT_ANIMATION has no animation to wait for.
    const AnimSprite* animated = hasFlag(FLAG_WAIT_ANIMATION) ? dynamic_cast<AnimSprite*>(mSprite) : nullptr;
    if (animated && !animated->isFinished())
        return true;
    // Forgotten before it is told: the listener may clear the queue.
    if (Listener* listener = std::exchange(mListener, nullptr))
        listener->onFinished(this);
    return false;
}

void GameSprite::onRemoveFromVary() {
    // A cleared queue ends a game sprite before it finished: its listener
    // still drops its pointer.
    if (Listener* listener = std::exchange(mListener, nullptr))
        listener->onFinished(this);
    delete this;
}
