// The darkening of the battlefield while a commander's order pauses the
// battle for its show, with lit holes over the order's targets. Main thread
// only; the mode view owns it, the fade element belongs to the parent's UI
// tree and the fade's wrapper to the wrapper pool.
#pragma once

#include "sources/Features/Battle/Proxy/BattlefieldTranslator.h"

#include <memory>

class UIAffectorsWrapper;
class UIElement;

namespace battle::view {

class BattlefieldView;

class BattleCommandersView {
public:
    static constexpr int kFadeZOrder = 10000;
    static constexpr float kPausedAlpha = 0.6f;
    static constexpr float kFadeTime = 0.2f;
    static constexpr float kHoleWidth = 260.0f;
    static constexpr float kHoleHeight = 130.0f;
    // Above this battle speed setting no fade is shown.
    static constexpr float kMaxShownSpeed = 1.0f;

    BattleCommandersView(UIElement* parent, BattlefieldView* battlefieldView);
    ~BattleCommandersView();
    BattleCommandersView(const BattleCommandersView&) = delete;
    BattleCommandersView& operator=(const BattleCommandersView&) = delete;

    // `points` are battle-field positions of the order's targets; the time is
    // the battle core's and not needed here.
    void onSetPausedByOrder(bool paused, float time, const proxy::BattlefieldTranslator::Points& points);

    UIElement* getFade() const { return mFade; }

private:
    // Replaces any running fade by one from `from` to `to`; false (nothing
    // started) when the pool is empty.
    bool _startFade(float from, float to);

    UIElement* mParent;
    UIElement* mFade = nullptr;
    UIAffectorsWrapper* mFadeWrapper = nullptr;
    // The view whose scale the fade's resize callback reads, while this lives.
    std::shared_ptr<BattlefieldView*> mScaleOf;
};

} // namespace battle::view
