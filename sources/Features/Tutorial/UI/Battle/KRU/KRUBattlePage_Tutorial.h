// The tutorial's form of the KRU battle page, opened in its place while the
// tutorial layer exists: it hides the controls a new player must not touch
// yet, turns the battle's events into the lessons' step requests, gives the
// lessons' scripts the cards, slots, buttons and orders they point at, and
// keeps the sandbox lesson's hand on the strongest unplaced unit card.
// Main thread only; the page manager owns the page, the page its HUD parts.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/CommonApi/Units/AbilityCommon.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/Features/Battle/UI/KRU/KRUBattlePage.h"
#include "sources/Features/Tutorial/Api/tutorial_step.h"
#include "sources/Features/Tutorial/UI/Battle/tutorial_page_parts.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace battle::view {
class SquadView;
}

namespace tutorial_logic::ui {

class BattlePageUnits_Tutorial;
class KRUBattleCommandersUI_Tutorial;

class KRUBattlePage_Tutorial : public battle::ui::KRUBattlePage {
public:
    static constexpr const char* kPageName = "KRUBattlePage_Tutorial";
    // The element the scripts make a force-input element.
    static constexpr const char* kFakeButton = page_parts::kFakeButton;
    // Any order, for getCommanderCard.
    static constexpr gameAPI::AbilityType kAnyOrder = gameAPI::AbilityType(61);
    // How long after a placement the hint lessons look at the free slots again.
    static constexpr float kFreeSlotRecheck = 0.1f;

    // The packs of the KRU page and of the tutorial's pages after it, so that
    // those open without loading; sorted, no repeats.
    static std::vector<String> getRequiredPacks();

    // ---- What the lessons' scripts point at and do
    // "__content.StartBtn", shown again; none after a report when missing.
    UIElement* getStartButton();
    // An unplaced unit card of any type while one of the player's slots is free.
    UIElement* getFreeUnitCard();
    // The unplaced tank or infantry card of the smallest uid; none when
    // every one stands in a slot, as in a formation kept from a battle the
    // player started and left.
    UIElement* getTankCard();
    UIElement* getInfantryCard();
    // The element of the player's first slot holding a unit of that type
    // once no card of the type is left to put in; none otherwise.
    UIElement* getPlacedSlot(gameAPI::Unit::Type type);
    UIElement* getAutoSelectButton();
    // The unplaced commander card of the smallest uid whose order is that one
    // (kAnyOrder: any), while the commanders tab shows.
    UIElement* getCommanderCard(gameAPI::AbilityType order);
    UIElement* getOrderCard(gameAPI::AbilityType order);
    // The player's slot element; none after a report.
    UIElement* getUnitSlot(unsigned index);
    // Both teams' slot elements, index by index while both exist.
    void setUnitSlotsDisabled(bool disabled);
    glm::vec2 getBattlefieldZoom() const;
    // The screen centre of the first enemy commander card the HUD shows, else
    // a point at the top right.
    glm::vec2 getEnemyCommanderPoint();
    void setFakeButtonForced(bool forced);
    void setBattlePaused(bool paused);
    // The sandbox lesson's hand on the strongest unplaced card of the first
    // type that is stronger than the earlier ones; none once the battle
    // started or the slots are full.
    void updateStrongestUnitHint();
    // A shot on the battlefield view while this page shows.
    void onUnitFired(battle::view::SquadView& shooter, battle::view::SquadView& target);

    const std::string& getHintPath() const { return mHintPath; }

    // ---- Battlefield listener and page slots
    void onCreateUnit(battle::api::BattleUnit& unit, int slotIndex) override;
    void onBattleFinish(const battle::api::FinishInfo& info, const gameAPI::Reward& rewards) override;
    void onPopupClosed(const std::string& name, const Params& result) override;
    bool _canSetSlotUnit(const gameAPI::EquippedUnitWithState* unit) override;
    int _getCardGestureMode() override;

protected:
    void _onClose() override;
    void _onShow() override;
    bool _onUpdate(float dt) override;
    void _createBeforeBattleHUD() override;
    void _createBattleHUD() override;
    void _startBattle() override;
    battle::ui::BattlePageUnits* _createUnitsPanel() override;
    battle::ui::KRUBattleCommandersUI* _createCommandersUI() override;

private:
    // The unplaced unit card of the smallest uid (or, by power, the first of
    // the highest power, written to `bestPower`) of a unit type; 3 any type.
    UIElement* _findUnitCard(gameAPI::Unit::Type type, bool byPower, unsigned* bestPower);
    bool _canLevelUpStrongestUnit() const;
    BattlePageUnits_Tutorial* _tutorialUnits() const;
    KRUBattleCommandersUI_Tutorial* _tutorialCommanders() const;
    bool _hasCommandersTab() const;
    bool _hasFreeSlot() const;
    // The hint lessons' look at the free slots shortly after a placement.
    void _recheckFreeSlotsSoon(api::GlobalStepType lesson);
    // The fourth battle's lesson points at one card only: one that finds the
    // campaign's saved formation empty (a player coming back whom the server
    // kept none for) fills it as the one-tap choice does, but for the
    // infantry it asks to put in. The sandbox's and the boss battle's hands
    // lead to the cards themselves.
    void _fillEmptyLineup(api::GlobalStepType lesson);
    void _onUnitsSwapped();

    bool mBeforeBattleHUDBuilt = false;
    std::string mHintPath;
    Timer::Owner mFreeSlotTimer;
};

// Registers the tutorial's battle pages once, and installs what the battle
// and hint lessons' scripts find and do on them (again on each call).
void registerBattlePages();

} // namespace tutorial_logic::ui
