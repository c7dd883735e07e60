// The VIP battle pass popup: the pass's track of checkpoints climbed with VIP
// points, each with a reward collected here, the last checkpoint apart as the
// main prize, the player's points and the time left. Main thread only; the
// page manager owns the popup, which reads the pass afresh at each use.
#pragma once

#include "sources/CommonUI/PopupPage.h"

namespace battle_pass::ui {

class VipBattlePassPopup : public PopupPage {
public:
    static constexpr const char* kPageName = "VipBattlePassPopup";
    static const char* getPageName() { return kPageName; }

    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;

private:
    void _timer();
    // Rebuilds the paper's content; `keepScroll` keeps the track where it
    // was, else it goes to the last collected checkpoint.
    void _content(bool keepScroll);
    UIElement* _createCheckpoint(int index, bool& collected);
    void _collect(int index);
};

// Registers the popup's creator; later calls do nothing.
void registerVipBattlePassPopup();

} // namespace battle_pass::ui
