// The mode map while the tutorial runs: the HUD takes input only where the
// lesson allows, a few presses both advance the lesson and open their popup,
// the lesson's next moment is asked for when the map shows or a popup over
// it closes, and the scripts find the controls to point at here. Main thread
// only; the page manager owns the page, the page its own hand.
#pragma once

#include "sources/Features/WarBase/UI/Pages/ModeMapPage.h"

namespace tutorial_logic::ui {

class ModeMapPage_Tutorial : public war_base::ui::ModeMapPage {
public:
    static const char* getPageName() { return "ModeMapPage_Tutorial"; }
    // The sandbox lesson may start its summon: the player has a "folders",
    // and a VYX player stands beyond the first country's fifth mission.
    static bool _canStartSandboxSummon();
    // "common_0", and "common" once the lesson may summon: past the
    // sandbox, or in it when it may start its summon.
    static std::vector<String> getRequiredPacks();

    void onPopupClosed(const std::string& name, const Params& params) override;
    void _onClose() override;
    void _onShow() override;
    bool _processInputEvent(InputEvent& touch) override;
    bool _isRunningStringShown() override { return false; }

    // ---- What the scripts point at; null when missing.
    UIElement* getBattleButton() const;
    UIElement* getUnitsInventoryButton() const;
    UIElement* getSummonBuilding() const;
    // The page's hand on the battle button, once, whose press then opens
    // the campaign page; false while there is none.
    bool showBattleHand();
    // The battle button's press opens the campaign page the lessons go on
    // on, not the game modes; false without the button.
    bool battleOpensCampaign();
    // The summon button advances the summon lesson as it opens its popup.
    void setSummonCallback();
    // The base's summon building takes taps and shows in full colour, and the
    // summon button advances the lesson; false without the building.
    bool enableSummonBuilding();

protected:
    // The HUD's input rules for the current global step.
    virtual void _customize();

private:
    void _lockToCampaign();

    bool mBattleHandShown = false;
};

} // namespace tutorial_logic::ui
