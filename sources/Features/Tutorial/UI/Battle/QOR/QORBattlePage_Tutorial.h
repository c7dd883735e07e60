// The tutorial's form of the QOR battle page, opened in its place while the
// tutorial layer exists: the QOR lessons' step requests at the page's
// moments, no pause button in the first battles, and the start button and
// first spawn card the lessons' scripts point at.
// Main thread only; the page manager owns the page.
#pragma once

#include "sources/Features/Battle/UI/QOR/QORBattlePage.h"
#include "sources/Features/Tutorial/UI/Battle/tutorial_page_parts.h"

#include <optional>
#include <vector>

namespace tutorial_logic::ui {

class QORBattlePage_Tutorial : public battle::ui::QORBattlePage {
public:
    static constexpr const char* kPageName = "QORBattlePage_Tutorial";

    // The QOR page's packs, without "common" up to the sandbox lesson.
    static std::vector<String> getRequiredPacks();

    // "__content.StartBtn", shown again; null after a report when missing.
    UIElement* getStartButton();
    // The spawn strip's first card; null without the strip or a card.
    UIElement* getFirstOrderCard() const;
    // From the first card's centre to the screen point of the field's line 4,
    // where the lessons' hand drags a spawn; none without the card.
    std::optional<page_parts::DragPoints> getSpawnDrag() const;

    void onCreateUnit(battle::api::BattleUnit& unit, int slotIndex) override;

    bool _canSetSlotUnit(const gameAPI::EquippedUnitWithState* unit) override;

protected:
    void _onShow() override;
    void _createBeforeBattleHUD() override;
    void _createBattleHUD() override;
    void _onShowHUDFinished() override;
    void _onBattleStartFinished() override;
    void _startBattle() override;

private:
    bool mBeforeBattleHUDCreated = false;
};

// Registers the page's creator (later calls do nothing) and what the QOR
// lessons' rows name on it.
void registerQORBattlePage_Tutorial();

} // namespace tutorial_logic::ui
