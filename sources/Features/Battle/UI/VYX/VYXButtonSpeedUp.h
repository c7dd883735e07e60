// The VYX battle HUD's speed button that rewarded videos unlock: a first
// video opens double speed for a while, a later second one quadruple speed
// and more time; the speed button carries the countdown, "SpeedupAdsBtn"
// starts the video. Main thread only; the page embeds it, both buttons are
// the HUD tree's.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/tools/Timer.h"
#include "sources/Features/Battle/UI/ButtonSpeedUp.h"

#include <cstdint>
#include <functional>
#include <memory>

class UIElement;

namespace battle::ui {

class VYXButtonSpeedUp : public ButtonSpeedUp, public event::SmartListener {
public:
    VYXButtonSpeedUp() : ButtonSpeedUp(true) {}
    ~VYXButtonSpeedUp() override;

    // Makes the speed button with its countdown band and the video button
    // under the parent.
    void draw(UIElement* parent);

    bool isUnlocked() override { return mState == 1 || mState == 2; }
    // 1 → 2 → 1 with double speed, 1 → 2 → 4 → 1 with quadruple speed too.
    void _switchSpeed(UIElement* button) override;
    float getIconScale() override { return 0.7f; }

private:
    using VideoCallback = std::function<void(bool, float)>;

    void _readRecord();
    void _updateButtons();
    void _updateAdsButton();
    void _startAds();
    void _onUnlockEnded();
    void _onAdsResult(bool success);

    UIElement* mAdsButton = nullptr;
    int mState = 0;
    int64_t mUnlockedUntil = 0;
    int64_t mX4OfferAt = 0;
    std::shared_ptr<VideoCallback> mAdsCallback;
    Timer::Owner mUnlockTimer;
    Timer::Owner mX4Timer;
};

} // namespace battle::ui
