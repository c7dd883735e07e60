// The connection prop (type 43): ties follower elements to a master element
// that need not be their parent, so that the master's moves, size, visibility,
// alpha and release reach every follower (or a callback of the follower's).
// Main thread only; each element owns its prop, and links between props are
// not owned: a released prop takes its links with it.
#pragma once

#include "TolmarEngine/native/ui/elems/props/UIProp.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class UIPConnection : public UIProp {
public:
    static constexpr unsigned kType = 43;

    // Link flags: what a master passes on.
    enum Flag : uint8_t {
        Release = 0x01,
        Move = 0x02,
        Size = 0x04,
        Visibility = 0x08,
        Alpha = 0x10,
    };

    // Given the master's element and the move or the new size.
    using VecCallback = std::function<void(UIElement* master, const glm::vec2& value)>;

    explicit UIPConnection(UIElement* owner);
    ~UIPConnection() override;

    static UIPConnection* getOrCreate(UIElement* element);

    unsigned getType() const override { return kType; }
    void onPosChanged(const glm::vec2& absPos) override;
    void onSizeChanged(const glm::vec2& size) override;
    void onSizeScaled(const glm::vec2& ratio) override;
    void onVisibleChanged(bool visible) override;
    void onAlphaChanged(float alpha) override;
    void onRelease() override;

    // Called on the master. A follower already linked keeps its first flags;
    // one linked elsewhere moves here.
    void connect(UIPConnection* follower, uint8_t flags);

    // An empty callback restores the default action.
    void setPosCallback(VecCallback callback) { mPosCallback = std::move(callback); }
    void setSizeCallback(VecCallback callback) { mSizeCallback = std::move(callback); }

    UIPConnection* getMaster() const { return mMaster; }
    uint8_t getFlags() const { return mFlags; }
    const std::vector<std::pair<UIPConnection*, uint8_t>>& getFollowers() const { return mFollowers; }

private:
    void _removeFollower(UIPConnection* follower);
    bool _propagates(uint8_t flag) const { return (mFlags & flag) != 0 && !mFollowers.empty(); }
    void _passSize(const glm::vec2& size);
    template <class F> void _forEachFollower(F&& f);

    std::vector<std::pair<UIPConnection*, uint8_t>> mFollowers;
    UIPConnection* mMaster = nullptr;
    uint8_t mFlags = 0;
    glm::vec2 mLastCenter{0.0f};
    glm::vec2 mLastSize{0.0f};
    float mLastAlpha = 1.0f;
    float mLastFadeAlpha = 1.0f;
    VecCallback mPosCallback;
    VecCallback mSizeCallback;
};
