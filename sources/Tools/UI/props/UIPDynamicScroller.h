// The dynamic list prop (type 35): a virtualised list of index-addressed item
// elements along one direction. Only the items in view exist; a factory makes
// them as a gap opens and they are destroyed once wholly outside. The finger
// drags the list, a release flings it with deceleration, a pull past either
// end springs back, and the centred mode snaps one item onto the middle.
// Main thread only; the element owns the prop, the prop owns its container
// and every item element (callers must not keep items beyond findItem use).
#pragma once

#include "TolmarEngine/native/ui/elems/props/UIProp.h"

#include <glm/vec2.hpp>

#include <functional>
#include <utility>
#include <vector>

class UIPDynamicScroller : public UIProp {
public:
    static constexpr unsigned kType = 35;

    enum ScrollType : unsigned { Horizontal = 0, Vertical = 1, Num = 2 };
    // UI event codes, sent with prop type 35.
    enum Event : unsigned { DragBegan = 1, DragEnded = 2, Scrolled = 3 };

    static constexpr float kDeceleration = 450.0f;
    static constexpr float kOverscrollLimit = 100.0f;

    using Factory = std::function<UIElement*(unsigned int)>;
    using Validator = std::function<bool(unsigned int)>;
    using ItemCallback = std::function<void(UIElement*, float)>;

    explicit UIPDynamicScroller(UIElement* owner) : UIProp(owner, true) {}
    ~UIPDynamicScroller() override;

    unsigned getType() const override { return kType; }
    void onPosChanged(const glm::vec2& absPos) override;
    void onSizeChanged(const glm::vec2& size) override;
    void onSizeScaled(const glm::vec2& ratio) override;
    void onVisibleChanged(bool visible) override;
    void onZOrderChanged(int globalZ) override;
    void onDisabledChanged(bool disabled) override;
    void onColorMatrixChanged(float hue, float saturation, float brightness) override;
    bool onTouch(InputEvent& touch) override;
    void update(float dt) override;
    void onRelease() override;

    void setScrollType(unsigned scrollType, int clipLayers);
    void setup(Factory factory, Validator validator, int firstIndex, bool centered);
    void setupCentered(Factory factory, Validator validator, int firstIndex) {
        setup(std::move(factory), std::move(validator), firstIndex, true);
    }
    void setItemCallback(ItemCallback callback, float range);

    void reload(int firstIndex);
    void clearItems();
    UIElement* findItem(int index) const;
    // -1: the current first index. The new first item takes the old first
    // item's offset, without a snap.
    void scrollToItem(int index);
    void scroll(const glm::vec2& delta);
    // A scroll on the program's behalf, never snapped; false when the list
    // has no items or the step ended past an end of the list.
    bool scrollForced(const glm::vec2& delta);
    void resetScroll();

    UIElement* getContainer() const { return mContainer; }
    unsigned getScrollType() const { return mScrollType; }
    int getFirstIndex() const { return mFirstIndex; }
    int getLastIndex() const { return mLastIndex; }
    size_t getNumItems() const { return mItems.size(); }
    float getVelocity() const { return mVelocity; }
    float getDeceleration() const { return mDeceleration; }
    float getOverscroll() const { return mOverscroll; }
    bool isTouched() const { return mTouched; }

private:
    struct Item {
        UIElement* element;
        int index;
    };
    // A fill's budget of factory calls: the gap over the smallest item
    // extent, plus two, so a factory that keeps failing cannot loop.
    struct FillBudget;

    int _axis() const { return mScrollType == Vertical ? 1 : 0; }
    float _extent() const;
    float _start(const UIElement* item) const;
    float _end(const UIElement* item) const { return _start(item) + _size(item); }
    float _size(const UIElement* item) const;
    float _smallestExtent() const;
    // A new item for the index, aligned for the mode, or null.
    UIElement* _makeItem(int index, FillBudget& budget, bool& stop);
    void _place(UIElement* item, float along);
    void _move(UIElement* item, float by);
    void _layout();
    void _fillFront();
    void _fillBack();
    void _dropHidden();
    void _takeIndices();
    void _predict();
    void _setTouched(bool touched);
    void _updateClip();
    void _send(unsigned code);
    bool _accepts(int index) const { return index >= 0 && mValidator && mValidator(unsigned(index)); }
    bool _hasContainer() const;
    void _destroyItems();

    unsigned mScrollType = Num;
    UIElement* mContainer = nullptr;
    float mDragFactor = 1.0f;
    int mClipLayers = 0;
    int mClipId = -1;
    bool mTouched = false;
    bool mMoved = false;
    glm::vec2 mLastTouch{0.0f};
    glm::vec2 mDrag{0.0f};
    Factory mFactory;
    Validator mValidator;
    ItemCallback mItemCallback;
    int mFirstIndex = 0;
    int mLastIndex = 0;
    std::vector<Item> mItems;
    bool mCentered = false;
    bool mPredicted = false;
    // The scroll still owed to a decided snap, so that the discrete steps of
    // the fling end exactly on the target; 0 without a snap.
    float mSnapRemaining = 0.0f;
    float mVelocity = 0.0f;
    float mDeceleration = kDeceleration;
    float mOverscrollLimit = kOverscrollLimit;
    float mOverscroll = 0.0f;
    float mItemCallbackRange = 0.0f;
};
