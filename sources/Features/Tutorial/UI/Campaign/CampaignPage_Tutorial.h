// The campaign page while the tutorial runs: only the lesson's control takes
// input, the attack press advances the lesson and takes the player into its
// battle, the lesson's next moment is asked for once the page has shown (or,
// after a new stage's global map, once its slides closed), and the scripts
// find the controls to point at here. Main thread only; the page manager
// owns the page, the page its own hand.
#pragma once

#include "sources/Features/Campaign/UI/Pages/CampaignPage.h"

namespace tutorial_logic::ui {

class CampaignPage_Tutorial : public campaign::ui::CampaignPage {
public:
    static const char* getPageName() { return "CampaignPage_Tutorial"; }
    // The campaign page's packs, without "common" in the early lessons.
    static std::vector<String> getRequiredPacks();

    void onPopupClosed(const std::string& name, const Params& params) override;
    void _onShow() override;
    bool _onUpdate(float dt) override;
    void _onPinAnimStarted() override;
    void _onShowFinished() override;

    // ---- What the scripts point at; null when missing.
    UIElement* getAttackButton() const;
    UIElement* getUnitsInventoryButton() const;
    // The page's hand on the attack button, once; false while there is none.
    bool showAttackHand();

    bool isShowFinishDeferred() const { return mShowFinishDeferred; }

protected:
    // The HUD's input rules and replaced presses for the current global step.
    virtual void _customize();

private:
    void _onTutorialAttack();
    void _requestTutorialAttack();

    bool mShowFinishDeferred = false;
    bool mAttackHandShown = false;
};

} // namespace tutorial_logic::ui
