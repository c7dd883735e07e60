// The tutorial's forms of the summon popup and of the two popups that present
// a new unit, opened in their places while the tutorial layer exists: they
// run the summon lesson's steps as the player summons, opens a card and
// closes the new unit, and give the lesson's script the controls it points
// at. The presentation's close closes the lesson's popups from the next
// frame. Main thread only; the page manager owns the popups.
#pragma once

#include "sources/Features/UnitsLogic/UI/Summon/NewUnitPopup.h"
#include "sources/Features/UnitsLogic/UI/Summon/SummonPopup.h"
#include "sources/Features/UnitsLogic/UI/Summon/UnitPresentationPopup.h"

namespace tutorial_logic::ui {

class SummonPopup_Tutorial : public units_logic::ui::SummonPopup {
public:
    static const char* getPageName() { return "SummonPopup_Tutorial"; }

    // The first item's first summon button; null after a report when missing.
    UIElement* getSummonButton() const;
    // The result's first card; null after a report when missing.
    UIElement* getFirstResultCard() const;

    void _onShowAnimFinished() override;
    // Only a player past the main lessons gets the further summon offer.
    bool _isFreeSummonEnabled() override;
    bool _isTutorialSummon() override;
    void _onContentShown(ContentType type) override;
    void _onCardOpened() override;
    void onSummonButton() override;
};

class UnitPresentationPopup_Tutorial : public units_logic::ui::UnitPresentationPopup {
public:
    static const char* getPageName() { return "UnitPresentationPopup_Tutorial"; }

    // The first "CloseBtn" of the popup's tree, or null.
    UIElement* getCloseButton() const;

    void _onShow() override;
    void _onShowAnimFinished() override;
    void _onStartClose() override;
};

class NewUnitPopup_Tutorial : public units_logic::ui::NewUnitPopup {
public:
    static const char* getPageName() { return "NewUnitPopup_Tutorial"; }

    void _onShow() override;
    void _initHideUIEffect() override;
    bool _hasJournalButton() override { return false; }
    void _onStartClose() override;
};

// Registers the three popups' creators; later calls do nothing.
void registerSummonPopups_Tutorial();

} // namespace tutorial_logic::ui
