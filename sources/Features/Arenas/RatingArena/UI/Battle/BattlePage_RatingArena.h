// The rating arena's battle page: the KRU page in attack mode with both
// players' names and the rating list fetched ahead, or, when the enemy
// squad has no units, in defence mode, where the player arranges his
// defence: the opponent's half of the HUD gives way to an instructor with a
// hint, and the start button saves the formation and leaves for the mode
// map with the arena's window waiting on its defence tab. Main thread only;
// the page manager owns the page.
#pragma once

#include "sources/Features/Battle/UI/KRU/KRUBattlePage.h"

#include <cstdint>

namespace battle::ui {

class BattlePage_RatingArena : public KRUBattlePage {
public:
    static constexpr const char* kPageName = "BattlePage_RatingArena";

    bool isDefenceMode() const { return mIsDefenceMode; }
    uint32_t getRatingsRequest() const { return mRatingsRequest; }

protected:
    void _onClose() override;
    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    void _createBeforeBattleHUD() override;
    void _createBattleHUD() override;
    void _createStartButton() override;
    bool _onLeaveBattle() override;

private:
    void _createDefenceHUD(UIElement* content);
    void _applyDefence();
    // The HUD patterns are registered once per page name: a mode other than
    // the one they were made for drops them.
    void _matchPatternsToMode();

    bool mIsDefenceMode = false;
    // The pending get_rating's id; 0 when none.
    uint32_t mRatingsRequest = 0;
};

// Registers the page's creator; later calls do nothing.
void registerBattlePage_RatingArena();

} // namespace battle::ui
