// The scroller prop (type 5): turns its element into a scrolling viewport over
// a "_container" child, with drag, inertia, rubber band, list layout and a
// clip range of render layers; and the touch clipping other props use so that
// only the visible part of a scrolled element reacts. Main thread only; the
// prop owns its container element and its clip range.
#pragma once

#include "TolmarEngine/native/math/Rect.h"
#include "TolmarEngine/native/ui/elems/props/UIProp.h"

#include <glm/vec2.hpp>

#include <cstdint>

class UIPScroller : public UIProp {
public:
    static constexpr unsigned kType = UIProp::Scroller;

    enum ScrollType : uint32_t { Horz = 0, Vert = 1, Both = 2, Num = 3 };

    // UI event codes, sent with prop type 5.
    enum Event : unsigned { DragBegan = 1, DragEnded = 2, Scrolled = 3, PushedBeyond = 4 };

    static constexpr int kDefaultLayerSpan = 20;

    explicit UIPScroller(UIElement* owner);
    ~UIPScroller() override;

    unsigned getType() const override { return kType; }
    void onPosChanged(const glm::vec2& absPos) override;
    void onSizeChanged(const glm::vec2& size) override;
    void onSizeScaled(const glm::vec2& ratio) override;
    void onZOrderChanged(int globalZ) override;
    void onVisibleChanged(bool visible) override;
    void onDisabledChanged(bool disabled) override;
    void onColorMatrixChanged(float hue, float saturation, float brightness) override;
    bool onTouch(InputEvent& touch) override;
    void update(float dt) override;
    void onRelease() override;

    void setup(uint32_t scrollType, int layerSpan);
    void addElement(UIElement* e);
    void clear(bool destroy);
    // Sizes the container to its children and scrolls back to the start.
    void updateContent();
    // A row (Horz) or column (Vert) of the children, one gap apart.
    void arrangeItems(const glm::vec2& gap, bool reverse);
    void refreshKeepOffset();

    void scrollTo(const glm::vec2& offset);
    void scrollBy(const glm::vec2& delta);
    int getScrollPercent() const;
    void setScrollPercent(int percent);
    void resetInertia() { mVelocity = glm::vec2(0.0f); }
    void setBounceEnabled(bool enabled) { mBounceEnabled = enabled; }

    UIElement* getContainer() const { return mContainer; }
    uint32_t getScrollType() const { return mScrollType; }
    int getLayerSpan() const { return mLayerSpan; }
    const glm::vec2& getOffset() const { return mOffset; }
    const glm::vec2& getOverscroll() const { return mOverscroll; }
    const glm::vec2& getVelocity() const { return mVelocity; }
    bool isDragging() const { return mDragging; }

    // Cuts `rect` to the owner of the nearest enclosing scroller whose layer
    // span covers the element; false (rect unchanged) when there is none.
    static bool clipToScroller(const UIElement* element, Rect<float>& rect);

private:
    void _updateClip();
    void _removeClip();
    void _releaseContainer();
    void _scroll(const glm::vec2& target, bool rubberBand);
    bool _send(unsigned code, uint64_t param);
    // Scrollable length per axis: container − owner when positive, else 0.
    glm::vec2 _range() const;

    uint32_t mScrollType = Horz;
    UIElement* mContainer = nullptr;
    int mLayerSpan = 0;
    int mClipId = -1;
    glm::vec2 mOffset{0.0f};
    bool mDragging = false;
    glm::vec2 mLastTouch{0.0f};
    glm::vec2 mVelocity{0.0f};
    float mBounceDistance = 0.0f;
    glm::vec2 mOverscroll{0.0f};
    bool mBounceEnabled = false;
};
