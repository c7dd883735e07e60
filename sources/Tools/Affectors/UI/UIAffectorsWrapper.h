// Time-driven changes of one UI element: a pooled wrapper binds to an element,
// sits in a frame queue, runs up to 32 UI affectors on the element each frame
// and reports through its end and finish callbacks when they are done. Main
// thread only. The pool owns the wrappers (2048 made at init); a wrapper owns
// its affectors and gives itself back when it ends; the element stays its
// owner's unless flag 2 hands it over.
#pragma once

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/tools/flag_set.h"
#include "TolmarEngine/native/tools/simple_array.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"

#include <functional>

class UIAffectorsWrapper : public Vary,
                           public FlagSet<unsigned char, unsigned char>,
                           public UIElement::Listener {
public:
    enum Flag : unsigned char {
        FLAG_PAUSED = 1,
        FLAG_DESTROY_ELEMENT = 2,
    };
    static constexpr unsigned kMaxAffectors = 32;
    static constexpr unsigned kPoolSize = 2048;

    // A change of the wrapper's element over time.
    class UIAffector {
    public:
        virtual ~UIAffector() = default;
        // Disposes of the affector.
        virtual void release() { delete this; }
        // False when the affector is done.
        virtual bool update(UIAffectorsWrapper* wrapper, float step) = 0;
        // A new affector with the same settings and time state, owned by the caller.
        virtual UIAffector* clone() const = 0;
        // The end of the affector's time range (seconds), for finish.
        virtual float getEnd() const = 0;
    };

    using Callback = std::function<void(UIAffectorsWrapper*)>;

    // Makes the pool; the queue used when create is given a negative one.
    static void init(int defaultQueue);
    // Ends every wrapper still bound and frees the pool.
    static void shutdown();
    // Null for a null element, an empty pool or a queue that refuses the wrapper.
    static UIAffectorsWrapper* create(UIElement* element, int queue);
    // Ends the wrapper without callbacks and nulls the pointer. During the
    // wrapper's own update the give-back waits until that update is over.
    static void destroy(UIAffectorsWrapper*& wrapper);
    // Runs every time range to its end at once; the pointer is kept.
    static void finish(UIAffectorsWrapper*& wrapper);
    // Free wrappers in the pool.
    static unsigned getNumFree();

    // Takes ownership in every case; false for null or a 33rd affector.
    bool addAffector(UIAffector* affector);
    UIElement* getElement() const { return mElement; }
    // The element when it is still alive, else null.
    UIElement* getValidElement() const;
    float getElapsed() const { return mElapsed; }
    // Time added to the clock on the next update only (never below 0).
    void setExtraTime(float seconds) { mExtraStep = seconds > 0.0f ? seconds : 0.0f; }
    float getExtraTime() const { return mExtraStep; }
    unsigned getNumAffectors() const { return mAffectors.size(); }

    bool update(float step) override;
    void onRemoveFromVary() override { onRemoved(); }
    // Called once the queue dropped the wrapper: destroys it and gives it back.
    void onRemoved();
    void onElementDestroyed(UIElement* element) override;

    Callback finishCallback;
    Callback endCallback;

private:
    friend class WrapperPool;

    explicit UIAffectorsWrapper(UIElement* element);
    ~UIAffectorsWrapper() override;

    bool _step(float step);
    void _releaseAffectors();
    static void _end(UIAffectorsWrapper* wrapper);

    UIElement* mElement;
    float mElapsed = 0.0f;
    float mExtraStep = 0.0f;
    SimpleArray<UIAffector*, kMaxAffectors> mAffectors;
    bool mInUpdate = false;
    bool mDestroyRequested = false;
};
