// The UI element tree: named rectangles below the root "screen", placed by
// alignment and anchor, ordered by z among siblings, carrying props that draw
// and react; touch dispatch into a subtree and UI events bubbling up to the
// listeners. Main thread only. Elements are made by create/createChild and
// ended only by destroy; the UI deletes them (and their props) at the next
// frame step, so an element stays readable inside the callbacks that end it.
#pragma once

#include "TolmarEngine/native/math/Rect.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "TolmarEngine/native/tools/pool.h"
#include "TolmarEngine/native/tools/simple_array.h"
#include "TolmarEngine/native/ui/elems/props/UIProp.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>

class UIPLayout;
class UIPMask;

class UIElement {
public:
    struct AlignH {
        enum : uint8_t { Left = 0, Center = 1, Right = 2, Num = 3 };
    };
    struct AlignV {
        enum : uint8_t { Top = 0, Center = 1, Bottom = 2, Num = 3 };
    };
    using AnchorH = AlignH;
    using AnchorV = AlignV;
    // alignH + 3 × alignV.
    struct Align {
        enum : uint8_t {
            TopLeft = 0,
            TopCenter,
            TopRight,
            CenterLeft,
            Center,
            CenterRight,
            BottomLeft,
            BottomCenter,
            BottomRight,
            Num
        };
    };
    using Anchor = Align;

    // Subscribers to the UI events of an element and its subtree.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual bool onButtonClick(UIElement* sender, const String& path);
        virtual bool onUIEvent(UIElement* sender, const String& path, unsigned propType, unsigned code,
                               uint64_t param);
        virtual void onElementDestroyed(UIElement* element);
    };
    static constexpr unsigned kMaxListeners = 4;

    // The element's own UI event handler: (prop type, code, parameter) → consumed.
    using EventHandler = std::function<bool(unsigned propType, unsigned code, uint64_t param)>;

    static void init();
    static void shutdown();

    // ---- Creation and tree
    static UIElement* create(const char* name, bool screenUnits);
    static UIElement* createChild(const char* name, UIElement* parent, int zOrder, bool screenUnits);
    static UIElement* getScreen();

    void addChild(UIElement* child);
    void removeChild(UIElement* child);
    void removeAllChildren(bool destroy);
    void destroy();
    static void destroyElement(UIElement* element);
    bool isDeleted() const { return mDeleted; }

    UIElement* getParent() const { return mParent; }
    UIElement* getFirstChild() const { return mFirstChild; }
    UIElement* getLastChild() const { return mLastChild; }
    UIElement* getNext() const { return mNext; }
    UIElement* getPrev() const { return mPrev; }
    const String& getName() const { return mName; }

    UIElement* getChild(const char* name) const;
    UIElement* getChildByPath(const char* path) const;
    UIElement* findChild(const char* name) const;
    // Appends the names from stopAt's child (or the root) down to this element.
    void getPath(String& out, const UIElement* stopAt = nullptr) const;

    // ---- Typed props: the element's prop of T's type, made on first use.
    template <class T> T* getProp() {
        if (UIProp* prop = _findProp(T::kType))
            return static_cast<T*>(prop);
        T* prop = new T(this);
        _attachProp(prop);
        return prop;
    }
    template <class T> bool hasProp() const { return _findProp(T::kType) != nullptr; }
    // The element's prop of T's type, or null; never makes one.
    template <class T> T* findProp() const { return static_cast<T*>(_findProp(T::kType)); }
    UIProp* getFirstProp() const { return mFirstProp; }

    // ---- Geometry
    const glm::vec2& getPos() const { return mPos; }
    void setPos(const glm::vec2& pos, bool moveChildren = true);
    void setAbsPos(const glm::vec2& absPos, bool moveChildren = true);
    const glm::vec2& getAbsPos() const { return mAbsPos; }
    glm::vec2 getAbsCenter() const { return mAbsPos + mSize * 0.5f; }
    glm::vec2 getLocalPoint(unsigned h, unsigned v) const;
    glm::vec2 getLocalCorner() const { return getLocalPoint(0, 0); }
    glm::vec2 getLocalCenter() const { return getLocalPoint(1, 1); }
    glm::vec2 getAbsPoint(unsigned h, unsigned v) const;
    const glm::vec2& getSize() const { return mSize; }
    void setSize(const glm::vec2& size);
    void scaleToSize(const glm::vec2& size, bool keepCenter);

    void setAlignHV(unsigned alignH, unsigned alignV);
    void setAnchorHV(unsigned anchorH, unsigned anchorV);
    void setAlign(unsigned align);
    void setAnchor(unsigned anchor);
    void setAlignAndAnchor(unsigned align, unsigned anchor);
    void setCenterAnchor() { setAnchorHV(AnchorH::Center, AnchorV::Center); }
    unsigned getAlignH() const { return mAlignH; }
    unsigned getAlignV() const { return mAlignV; }

    void setZOrder(int z);
    int getZOrder() const { return mZOrder; }
    int getGlobalZOrder() const;
    void setGlobalZOrder(int z);

    void setScale(const glm::vec2& scale, bool recursive);
    const glm::vec2& getScale() const { return mScale; }
    bool isScreenUnits() const { return mScreenUnits; }
    // The rectangle on the screen, grown by `inflate` on every side; for an
    // element in world units `inflate` is scaled and written back.
    Rect<float> getScreenRect(glm::vec2& inflate) const;
    Rect<float> getScreenRect() const;

    // ---- Appearance and state
    void setVisible(bool visible);
    bool isVisible() const { return mVisible; }
    void setHidden(bool hide, unsigned reason);
    void setHiddenMask(bool set, uint8_t bits);
    bool isHidden() const { return mHiddenMask != 0; }
    uint8_t getHiddenMask() const { return mHiddenMask; }
    // Visible and no hide reason.
    bool isShown() const { return mVisible && mHiddenMask == 0; }

    void setAlpha(float alpha, bool recursive);
    void multiplyAlpha(float factor, bool recursive);
    float getAlpha() const { return mAlpha; }
    void setFadeAlpha(float fade, bool recursive);
    float getFadeAlpha() const { return mFadeAlpha; }

    void setDisabled(bool disabled, bool recursive);
    bool isDisabled() const { return mDisabled; }

    void setColorMatrix(float hue, float saturation, float brightness, bool recursive);
    void setHue(float hue, bool recursive);
    void setSaturation(float saturation, bool recursive);
    void setBrightness(float brightness, bool recursive);
    bool isColorMatrixUsed() const { return mUseColorMatrix; }
    float getHue() const { return mHue; }
    float getSaturation() const { return mSaturation; }
    float getBrightness() const { return mBrightness; }

    void setMask(UIElement* maskElement, bool recursive);
    UIElement* getMask() const { return mMaskElement; }
    // The shared data of the mask element's mask prop; empty without a mask.
    UIMaskData getMaskData() const;

    void setTag(int tag) { mTag = tag; }
    int getTag() const { return mTag; }

    // Children first, then the element's props; skipped below an element that
    // is invisible, hidden or disabled.
    void updateProps(float dt);

    // ---- Touches and UI events
    bool dispatchTouch(InputEvent& touch);
    bool sendEvent(UIElement* sender, unsigned propType, unsigned code, uint64_t param);
    void setEventHandler(EventHandler handler) { mEventHandler = std::move(handler); }
    // False, with a report, for a listener already listening or a full list.
    bool addListener(Listener* listener);
    void removeListener(Listener* listener);
    void setTouchAfterTaken(bool on) { mTouchAfterTaken = on; }
    bool hasTouchProps() const { return mHasTouchProps; }

    // The per-frame step: deletes the props and elements destroyed since.
    static void _deleteQueued();

private:
    struct TouchEntry;
    static constexpr unsigned kTouchEntrySize = 32;
    static constexpr unsigned kTouchEntriesPerPage = 256;

    UIElement(const char* name, bool screenUnits);
    virtual ~UIElement();

    static void _onFrame(float dt);
    static void _onScreenResize(unsigned short id, void* param);

    UIProp* _findProp(unsigned type) const;
    void _attachProp(UIProp* prop);
    UIPLayout* _layout() const;
    template <class F> void _forEachProp(F&& f) const {
        for (UIProp* prop = mFirstProp; prop; prop = prop->getNext())
            f(prop);
    }

    void _linkChild(UIElement* child);
    void _unlinkChild(UIElement* child);
    glm::vec2 _computeTopLeft() const;
    void _updateAbsPos(bool recursive);
    void _pushGlobalZ(int parentGlobalZ);
    void _scaleBy(const glm::vec2& size, const glm::vec2& ratio);
    void _notifyAlpha();
    void _forgetMask();

    bool _offerTouch(InputEvent& touch);
    struct TouchZTails;
    static void _insertByZ(TouchEntry* entry, TouchEntry*& top, TouchZTails& tails);
    void _collectTouchEntries(int parentGlobalZ, TouchEntry*& top, TouchZTails& tails);

    UIElement* mParent = nullptr;
    UIElement* mFirstChild = nullptr;
    UIElement* mLastChild = nullptr;
    UIProp* mFirstProp = nullptr;
    UIProp* mPropsByType[UIProp::NumTyped] = {};
    String mName;
    glm::vec2 mPos{0.0f};
    glm::vec2 mSize{0.0f};
    glm::vec2 mAbsPos{0.0f};
    uint8_t mAlignH = 0;
    uint8_t mAlignV = 0;
    uint8_t mAnchorH = 0;
    uint8_t mAnchorV = 0;
    bool mVisible = true;
    uint8_t mHiddenMask = 0;
    float mAlpha = 1.0f;
    float mFadeAlpha = 1.0f;
    int mZOrder = 0;
    bool mDisabled = false;
    bool mScreenUnits;
    bool mTouchAfterTaken = false;
    glm::vec2 mScale{1.0f};
    bool mUseColorMatrix = false;
    float mHue = 0.0f;
    float mSaturation = -1.0f;
    float mBrightness = 0.0f;
    int mTag = 0;
    bool mHasTouchProps = false;
    EventHandler mEventHandler;
    bool mDeleted = false;
    UIElement* mNext = nullptr;
    UIElement* mPrev = nullptr;
    UIElement* mMaskElement = nullptr;
    SimpleArray<Listener*, kMaxListeners> mListeners;

    static PagedPool<kTouchEntrySize> msIQEStorage;
};
