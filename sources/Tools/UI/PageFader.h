// The black fade around page changes: an overlay above every page whose alpha
// runs 0 → 1 (fade in, the screen goes black) or 1 → 0 (fade out) in the root
// frame queue, telling its listener when a fade completes. Main thread only;
// the fader owns its overlay sprite, the listener is borrowed.
#pragma once

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"

class Sprite;

class PageFader : public Vary, public event::SmartListener {
public:
    enum Status : int { sNone = 0, sFadeIn = 1, sFadeOut = 2 };

    // "VARY_ROOT_QUEUE": runs on while the game's own queues are paused.
    static constexpr int kQueue = 9;
    // Above every page and popup.
    static constexpr int kLayer = 0x7FFFFFF5;
    static constexpr const char* kMaterialName = "_fade_mat_";

    class Listener {
    public:
        virtual ~Listener() = default;
        // `status` is the completed fade's: sFadeIn or sFadeOut.
        virtual void onPageFaderEvent(int status) = 0;
    };

    explicit PageFader(Listener* listener);
    ~PageFader() override;
    PageFader(const PageFader&) = delete;
    PageFader& operator=(const PageFader&) = delete;

    // A new fade replaces a running one, keeping (or for a change to fading in
    // after fading out, mirroring) its progress.
    void fadeIn(float seconds) { _start(sFadeIn, seconds); }
    void fadeOut(float seconds) { _start(sFadeOut, seconds); }
    bool isFading() const { return mStatus > sNone; }
    int getStatus() const { return mStatus; }
    // One update of `seconds` when a fade runs.
    void tick(float seconds);

    // The overlay, null until the first fade.
    Sprite* getSprite() const { return mSprite; }

    bool update(float step) override;
    void onRemoveFromVary() override {}

private:
    class DeletionWatch;

    void _start(Status kind, float seconds);
    void _show(bool shown);
    void _createSprite();
    // False once the fader leaves its queue; true (and the fader gone) when
    // the listener deleted it.
    bool _step(float step);
    bool _complete();

    int mStatus = sNone;
    float mDuration = 0.0f;
    float mElapsed = 0.0f;
    bool mFinished = false;
    Sprite* mSprite = nullptr;
    bool mShown = false;
    Listener* mListener;
    // While a call that may delete the fader runs: the destructor sets it.
    bool* mDeletionMark = nullptr;
};
