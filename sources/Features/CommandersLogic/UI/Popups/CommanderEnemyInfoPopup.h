// A commander the player does not own, read-only; in the journal with its
// history, and as a choice for a summon volume. Main thread only; the page
// manager owns the popup, which owns a commander made from a description.
#pragma once

#include "sources/Features/CommandersLogic/UI/Popups/CommanderInfoPopup.h"
#include "sources/Features/CommandersLogic/UI/commanders_logic_ui_library.h"

#include <cstdint>

namespace commanders_logic::ui {

class CommanderEnemyInfoPopup : public CommanderInfoPopup {
public:
    enum Mode : int { Plain = 0, Journal = 1, SummonChoice = 2 };
    enum Tab : int { UnitTab = 0, HistoryTab = 1 };

    struct PopupParam {
        int mode;
        lib::CommanderInfo info;
    };

    static const char* getPageName() { return "CommanderEnemyInfoPopup"; }

    using ParamTypes =
        PageParamTypes<PopupParam, lib::CommanderInfo,
                       gameAPI::RewardItem::CommanderInfo>::With<CommanderInfoPopup::ParamTypes>;
    // A PopupParam or a CommanderInfo (mode 0) gets a commander of its own;
    // the base takes a shared commander.
    bool _validateCreationParam(Params& params) override;
    void _onShow() override;
    void _updateButtons() override;
    bool _listensCommanderEvents() const override { return false; }
    bool _hasButtons() const override { return mMode == SummonChoice; }
    bool _hasLockTab() const override { return false; }
    bool _hasResetTab() const override { return false; }
    bool _showsUpgradeInfo() const override { return false; }

    void _showTab(int tab);
    // Asks to confirm the choice of this commander for a summon volume.
    void _onSummon();

    int getMode() const { return mMode; }
    int getTab() const { return mTab; }

private:
    void _makeOwnCommander(gameAPI::Commander::Name name, gameAPI::Commander::Tier tier, uint32_t level);

    int mMode = Plain;
    int mTab = UnitTab;
};

// Registers the popup's creator; later calls do nothing.
void registerEnemyInfoPopup();

} // namespace commanders_logic::ui
