// The single arena's KRU battle page, in one of two modes chosen when it
// shows: without an enemy squad the player arranges the tournament's
// formation and starts the opponent search; with one the battle against the
// chosen opponent starts by itself and counts the arena points a victory
// would bring. Main thread only; the page manager owns the page.
#pragma once

#include "sources/Features/Battle/UI/KRU/KRUBattlePage.h"

namespace battle::ui {

class BattlePage_SingleArena : public KRUBattlePage {
public:
    static constexpr const char* kPageName = "BattlePage_SingleArena";

    void onBackButtonPressed() override {}
    bool isFormationMode() const { return mIsFormationMode; }

protected:
    void _onShow() override;
    bool _onUpdate(float dt) override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    void _createBeforeBattleHUD() override;
    void _createBattleHUD() override;
    bool _isAutoBattle() override { return !mIsFormationMode; }
    bool _hasFormations() override { return mIsFormationMode; }
    bool _canPause() override { return false; }
    void _createStartButton() override;
    bool _onLeaveBattle() override;

private:
    // Stores the formation and opens the opponent search.
    void _startSearch();

    bool mIsFormationMode = false;
};

// Registers the page's creator; later calls do nothing.
void registerBattlePage_SingleArena();

} // namespace battle::ui
