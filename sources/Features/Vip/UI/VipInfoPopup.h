// The popup that pages through the VIP levels: each level's reward, contract
// rewards and bonuses, the collection of reached levels' rewards and the way
// to the premium shop. Opened by name, optionally with an unsigned level in
// its parameter. Main thread only; the page manager owns the popup.
#pragma once

#include "sources/CommonUI/PopupPage.h"

#include <cstdint>
#include <vector>

namespace vip::ui {

class VipInfoPopup : public PopupPage {
public:
    enum class DirectionType : int { Left = 0, Right = 1 };

    static const char* getPageName() { return "VipInfoPopup"; }

    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    String _getOpenSound() override { return String("Global_Transition"); }
    using ParamTypes = PageParamTypes<unsigned>;
    bool _validateCreationParam(Params& params) override;
    String _getBlurElementName() override { return String("background"); }

    // The level changed (162) or a contract was bought (192): the player's
    // level is shown afresh. Other events go to the page's own registrations.
    void onEvent(unsigned short id, void* param) override;

private:
    UIElement* _arrowButton(DirectionType direction);
    UIElement* _createWindow(uint32_t level);
    void _updateArrows();
    void _showLevel(uint32_t level, bool dropOldAtOnce);
    void _changeLevel(DirectionType direction);
    void _collectReward();
    // A level's reward was collected, here or in another VIP popup: it no
    // longer waits, and a shown window of that level loses its button.
    void _onLevelRewardCollected(uint32_t level);
    UIElement* _screen() const;

    uint32_t mRequestedLevel = 0;
    uint32_t mShownLevel = 0;
    std::vector<uint32_t> mUncollectedLevels;
    // The window being replaced while a new level is shown.
    UIElement* mPreviousWindow = nullptr;
};

// Registers the popups' creators; later calls do nothing.
void registerPopups();

} // namespace vip::ui
