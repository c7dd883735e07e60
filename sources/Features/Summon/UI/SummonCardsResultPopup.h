// The result popups that show a summon helper's face-down cards outside the
// summon popup: the helper builds the cards into "Content", the player turns
// them one by one or with "OpenAllBtn", and once all are face up a tap
// anywhere closes the popup. The popup is the helpers' listener while shown
// and one user of the card effect queue. Main thread only; the page manager
// owns the popup, the helper stays the kind's.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Summon/UI/SummonUIHelperBase.h"

class SummonCardsResultPopup : public PopupPage, public SummonUIHelperBase::Listener {
public:
    void _onShow() override;
    void _onClose() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;

    // ---- The helpers' listener
    UIElement* getRootElement() override { return getRoot(); }
    void onSummonButton() override {}
    void refresh() override {}
    void closeResult() override {}
    void lockInput(bool lock) override { setInputBlocked(lock); }
    void onAllCardsOpened() override { _showResultAnim(); }
    void onCardAnimStarted() override {}
    void onCardAnimFinished() override {}

    // The screen-wide close tap: turns what is still face down, else closes.
    void _onCloseClicked();

protected:
    // The kind's helper, handed the items to show.
    virtual SummonUIHelperBase* _prepareHelper() = 0;
    virtual unsigned _getCardQueueCapacity() const = 0;
    // Runs as the tap closes the popup.
    virtual void _onResultClosing() {}

private:
    void _createContent();
    void _showResultAnim();

    SummonUIHelperBase* mSummonHelper = nullptr;
    bool mUsesCardQueue = false;
};
