// The tutorial's forms of the promotion popups: during the promotion mini
// tutorial they open without a preselected unit, without the start hint and
// the valuable-donor warning, ask for the lesson's moments as the player picks
// the master, the donors, promotes and reads the result, and offer the cards
// and buttons the lesson points at. The back button does nothing on any of
// them. Main thread only; the page manager owns the popups, the returned
// elements belong to them.
#pragma once

#include "sources/Features/UnitsLogic/UI/Promote/PromoteConfirmPopup.h"
#include "sources/Features/UnitsLogic/UI/Promote/PromotePopup.h"
#include "sources/Features/UnitsLogic/UI/Promote/PromoteResultPopup.h"

#include <string>
#include <vector>

namespace tutorial_logic::ui {

// Registers the three variants' creators once, and on each call the
// promotion lesson's look-ups and actions.
void registerPromotePopups();

class PromotePopup_Tutorial : public units_logic::ui::PromotePopup {
public:
    static const char* getPageName() { return "PromotePopup_Tutorial"; }

    // The first grid card of a unit that can rise now on the owned donors.
    UIElement* getPromotableCard() const;
    // The first grid card the chosen master can take as a donor.
    UIElement* getDonorCard() const;
    UIElement* getPromoteButton() const;
    // The header, the master card and the donor cards; null for a missing one.
    std::vector<UIElement*> getSelectionElements() const;

    void onBackButtonPressed() override {}
    void onPopupClosed(const std::string& name, const Params& params) override;
    void _onShowAnimFinished() override;
    bool _validateCreationParam(Params& params) override;
    ItemState _onSelectItem(unsigned int uid) override;
    bool _onPromote() override;
    void _createHint() override;

private:
    // The grid's first card whose unit uid passes `test`.
    template <class Test> UIElement* _findCard(Test test) const;
};

class PromoteConfirmPopup_Tutorial : public units_logic::ui::PromoteConfirmPopup {
public:
    static const char* getPageName() { return "PromoteConfirmPopup_Tutorial"; }

    UIElement* getPromoteButton() const;

    void onBackButtonPressed() override {}
    void _runShowUIEffect() override;
    bool _needDonorsWarning() override;
    void _onRiseDone() override;
};

class PromoteResultPopup_Tutorial : public units_logic::ui::PromoteResultPopup {
public:
    static const char* getPageName() { return "PromoteResultPopup_Tutorial"; }

    UIElement* getButton() const;

    void onBackButtonPressed() override {}
    void _onClose() override;
    void _onShowAnimFinished() override;
};

} // namespace tutorial_logic::ui
