// The two-layer health bar of the battle screens: a front bar that jumps to
// the current value and a back bar that catches up shortly after, so a loss
// shows for a moment. Main thread only; the bars stay their UI tree's, the
// running catch-up is the health bar's.
#pragma once

#include <cstdint>

class UIAffectorsWrapper;
class UIElement;

namespace battle::ui {

class BattleHealthBar {
public:
    // Both elements hold a bar prop; either may be null.
    BattleHealthBar(UIElement* bar, UIElement* backBar);
    ~BattleHealthBar();
    BattleHealthBar(const BattleHealthBar&) = delete;
    BattleHealthBar& operator=(const BattleHealthBar&) = delete;

    // The front bar at current / maximum (0 % for a maximum of 0, at most
    // 100 %), then the back bar at once or by its catch-up.
    void setHealth(unsigned current, unsigned maximum, bool immediately);
    // Both bars at once.
    void setPercent(unsigned percent);
    // The front bar at once, the back bar by its catch-up.
    void setPercentAnimated(unsigned percent);
    void setColor(uint32_t colour);
    void setVisible(bool visible);

    // The back bar starts to follow this long after a change and reaches the
    // front bar at kCatchUpEnd (seconds).
    static constexpr float kCatchUpStart = 0.1f;
    static constexpr float kCatchUpEnd = 0.3f;

private:
    void _process(bool immediately);

    UIElement* mBar;
    UIElement* mBackBar;
    UIAffectorsWrapper* mAffectors = nullptr;
};

} // namespace battle::ui
