// The tutorial's form of the VYX battle page, opened in its place while the
// tutorial layer exists: the VYX lesson's step requests at the page's
// moments, the lesson's trimmed controls, the saved flag that lets an
// interrupted lesson resume at the battle, and the start button the lesson's
// script points at. Main thread only; the page manager owns the page.
#pragma once

#include "sources/Features/Battle/UI/VYX/VYXBattlePage.h"

#include <vector>

namespace tutorial_logic::ui {

class VYXBattlePage_Tutorial : public battle::ui::VYXBattlePage {
public:
    static constexpr const char* kPageName = "VYXBattlePage_Tutorial";
    // The tutorial's saved flag: the page was seen, so the fourth battle's
    // lesson resumes at its fight.
    static constexpr const char* kSeenFlag = "wfs";

    // The VYX page's packs, without "common" up to the sandbox lesson while
    // the pre-fight advertising is off.
    static std::vector<String> getRequiredPacks();

    // "__content.StartBattleBtn" (the unit choice's) or "__content.StartBtn",
    // shown again; null after a report when missing.
    UIElement* getStartButton(bool startBattle);
    // The start element of the unit-choice setting ("vyx.choose_units_before_start").
    UIElement* getConfiguredStartButton();

    void onCreateUnit(battle::api::BattleUnit& unit, int slotIndex) override;

    bool _canSetSlotUnit(const gameAPI::EquippedUnitWithState* unit) override;

protected:
    void _onShow() override;
    void _createBeforeBattleHUD() override;
    void _createBattleHUD() override;
    void _updateUpgradesPanel(bool inBattle) override;
    void _onUnitsSelectionShown() override;

private:
    bool mBeforeBattleHUDCreated = false;
};

// Registers the page's creator (later calls do nothing) and what the VYX
// lesson's rows name on it.
void registerVYXBattlePage_Tutorial();

} // namespace tutorial_logic::ui
