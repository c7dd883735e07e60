#include "sources/Tools/UI/props/UIPConnection.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"

#include <algorithm>

UIPConnection::UIPConnection(UIElement* owner) : UIProp(owner, false) {
    if (!owner)
        return;
    mLastCenter = owner->getAbsCenter();
    mLastSize = owner->getSize();
    mLastAlpha = owner->getAlpha();
    mLastFadeAlpha = owner->getFadeAlpha();
}

UIPConnection::~UIPConnection() {
    // A prop deleted without having been released still takes its links along.
    if (mMaster || !mFollowers.empty())
        onRelease();
}

UIPConnection* UIPConnection::getOrCreate(UIElement* element) {
    return element ? element->getProp<UIPConnection>() : nullptr;
}

void UIPConnection::connect(UIPConnection* _prop, uint8_t flags) {
    if (!TOLMAR_SOFT_ASSERT(_prop != nullptr))
        return;
    UIPConnection* follower = _prop;
    const auto linked = [follower](const auto& entry) { return entry.first == follower; };
    if (std::any_of(mFollowers.begin(), mFollowers.end(), linked))
        return;
    if (follower->mMaster)
        follower->mMaster->_removeFollower(follower);
    follower->mMaster = this;
    mFollowers.emplace_back(follower, flags);
    mFlags |= flags;
}

void UIPConnection::_removeFollower(UIPConnection* follower) {
    const auto it = std::find_if(mFollowers.begin(), mFollowers.end(),
                                 [follower](const auto& entry) { return entry.first == follower; });
    if (it != mFollowers.end())
        mFollowers.erase(it);
}

// Propagations walk a copy of the list: a callback may connect, disconnect or
// destroy followers. A follower that left the live list meanwhile is skipped.
template <class F> void UIPConnection::_forEachFollower(F&& f) {
    const auto followers = mFollowers;
    for (const auto& entry : followers) {
        UIPConnection* follower = entry.first;
        if (std::any_of(mFollowers.begin(), mFollowers.end(), [follower](const auto& e) { return e.first == follower; }))
            f(follower);
    }
}

void UIPConnection::onPosChanged(const glm::vec2&) {
    if (!mOwner || !_propagates(Move))
        return;
    const glm::vec2 center = mOwner->getAbsCenter();
    const glm::vec2 move = center - mLastCenter;
    mLastCenter = center;
    _forEachFollower([&](UIPConnection* follower) {
        // A copy runs: the callback may set another or release its follower.
        if (const VecCallback callback = follower->mPosCallback)
            callback(mOwner, move);
        else if (UIElement* element = follower->getOwner())
            element->setAbsPos(element->getAbsPos() + move, true);
    });
}

void UIPConnection::onSizeChanged(const glm::vec2& size) {
    if (!mOwner || !_propagates(Size))
        return;
    _passSize(size);
}

void UIPConnection::onSizeScaled(const glm::vec2& ratio) {
    if (!mOwner || !_propagates(Size))
        return;
    _passSize(mLastSize * ratio);
}

void UIPConnection::_passSize(const glm::vec2& size) {
    mLastSize = size;
    _forEachFollower([&](UIPConnection* follower) {
        if (const VecCallback callback = follower->mSizeCallback)
            callback(mOwner, size);
        else if (UIElement* element = follower->getOwner())
            element->setSize(size);
    });
}

void UIPConnection::onVisibleChanged(bool visible) {
    if (!mOwner || !_propagates(Visibility))
        return;
    _forEachFollower([&](UIPConnection* follower) {
        if (UIElement* element = follower->getOwner())
            element->setVisible(visible);
    });
}

void UIPConnection::onAlphaChanged(float) {
    if (!mOwner || !_propagates(Alpha))
        return;
    const float alphaChange = mOwner->getAlpha() - mLastAlpha;
    const float fadeChange = mOwner->getFadeAlpha() - mLastFadeAlpha;
    mLastAlpha = mOwner->getAlpha();
    mLastFadeAlpha = mOwner->getFadeAlpha();
    _forEachFollower([&](UIPConnection* follower) {
        if (UIElement* element = follower->getOwner()) {
            element->setAlpha(element->getAlpha() + alphaChange, true);
            element->setFadeAlpha(element->getFadeAlpha() + fadeChange, true);
        }
    });
}

void UIPConnection::onRelease() {
    if (mMaster) {
        mMaster->_removeFollower(this);
        mMaster = nullptr;
    }
    // Every follower forgets this master, whatever the flags: a link to a
    // released prop must never be followed.
    const auto followers = std::exchange(mFollowers, {});
    const bool passRelease = (mFlags & Release) != 0;
    for (const auto& [follower, flags] : followers) {
        if (follower->mMaster != this)
            continue;
        follower->mMaster = nullptr;
        if (passRelease)
            UIElement::destroyElement(follower->getOwner());
    }
}
