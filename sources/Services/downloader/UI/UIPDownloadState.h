// The download-state prop (type 41): follows the content downloader and tells
// its owner when the download indicator should show (at once when a download
// starts, 2 s after the downloader became ready) and the progress in percent.
// Main thread only; the element owns the prop.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/tools/Timer.h"
#include "TolmarEngine/native/ui/elems/props/UIProp.h"

#include <functional>

class UIPDownloadState : public UIProp, public event::SmartListener {
public:
    static constexpr unsigned kType = 41;
    static constexpr float kHideDelay = 2.0f;

    using VisibleCallback = std::function<void(bool visible)>;
    using ProgressCallback = std::function<void(unsigned percent)>;

    explicit UIPDownloadState(UIElement* owner);

    unsigned getType() const override { return kType; }
    void onRelease() override;

    // Replaces both callbacks and reports the current state to them at once.
    void setCallbacks(VisibleCallback onVisible, ProgressCallback onProgress);

    void _setVisible(bool visible);
    // `reported`: the progress the downloader announced, in hundredths of a
    // percent; -1 for none.
    void _updateProgress(int reported = -1);

private:
    void _onStateChanged();

    VisibleCallback mOnVisible;
    ProgressCallback mOnProgress;
    Timer::Owner mHideTimer;
};
