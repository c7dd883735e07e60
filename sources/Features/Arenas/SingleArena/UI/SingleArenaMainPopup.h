// The running tournament of the single arena: the arena badge, the round of
// five, the choice's countdown and the bonus it is still worth, the player's
// place and a pyramid of up to ten participants. A tap on an enemy opens the
// choice of that enemy; after the last round the collect button opens the
// result. The popup follows the tournament as a listener, rebuilding its
// content as the round moves on and playing a banner over a darkened screen.
// The tutorial derives a variant. Main thread only.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArenaTournament.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class UIAffectorsWrapper;

namespace single_arena::ui {

class SingleArenaMainPopup : public PopupPage, public api::SingleArenaTournament::Listener {
public:
    enum class AnimPopupType : uint32_t { Round = 0, Finish = 1, Start = 2 };

    static const char* getPageName() { return "SingleArenaMainPopup"; }
    static void setTutorialMark(bool mark);
    static bool getTutorialMark();
    // The place of participant `index` in the pyramid; the first ten only.
    static glm::vec2 itemPosition(uint32_t index);

    ~SingleArenaMainPopup() override;

    void onPopupClosed(const std::string& name, const Params& result) override;
    void _onClose() override;
    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    String _getOpenSound() override { return String("Top_Bottom_UI_Appear"); }
    void _onHideAnimFinished() override;
    void _onShowAnimFinished() override;
    String _getBlurElementName() override { return String("background"); }
    // Closed to touches while a banner plays, over the popup's own locks.
    bool _isInputEnabled() override { return !mBannerLock && PopupPage::_isInputEnabled(); }

    void onStateChanged(api::SingleArenaTournament::SingleArenaState state) override;
    void onRoundFinished() override;

protected:
    virtual bool _canShowCampaignRequirementHint() { return true; }
    virtual UIElement* _createItem(uint32_t index, const api::SingleArenaPlayer& player);

private:
    void _createContent();
    void _createStatePanels(UIElement* header, api::SingleArenaTournament& tournament);
    UIElement* _createBonusPanel(UIElement* header, const char* value);
    void _createOwnPlace(UIElement* header, api::SingleArenaTournament& tournament);
    UIElement* _getItem(uint32_t index, bool force);
    void _makeTappable(UIElement* item, uint32_t index, bool battled);
    void _addWaitPanel(UIElement* item, int64_t duration, bool dim, uint32_t index);
    void _clearWaitPanels();
    void _applyGoldEffects();
    void _startAnim(AnimPopupType type, float delay, uint32_t round);
    void _showBannerEffects();
    void _hideBannerEffects();
    void _showResultPopup();

    std::map<uint32_t, UIElement*> mItems;
    UIElement* mAnimLayer = nullptr;
    bool mIsGold = false;
    Timer::Owner mRoundTimer;
    Timer::Owner mBonusTimer;
    std::vector<UIAffectorsWrapper*> mWaitPanels;
    Timer::Owner mUpdateTimer;
    Timer::Owner mAnimTimer;
    bool mBannerLock = false;
};

} // namespace single_arena::ui
