// The common reward popup: the queued rewards as rows of cards over a dimmed
// screen, the new-medal popup for each medal new to the journal, and, on a
// tap anywhere, the cards flying to their places on the page beneath with a
// collect sound. Popups of other features derive from it. Main thread only;
// the page manager owns the popup; the cards belong to its root.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/RewardsLogic/UI/RewardPopup.h"

#include <string>
#include <utility>
#include <vector>

class UIElement;

namespace rewards_logic::ui {

class RewardPopup : public PopupPage, public RewardPopupParams {
public:
    static constexpr const char* kDefaultCollectSound = "Resource_Collect_Other";

    ~RewardPopup() override = default;

    // The destination of a flying card: the page beneath answers.
    UIElement* getCollectEffectTarget(const gameAPI::RewardItem& item, const std::string& tag) override;
    void onPopupClosed(const std::string& name, const Params& result) override;
    void _onClose() override;
    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    void _onHideAnimFinished() override;
    void _onShowAnimFinished() override;
    using ParamTypes = PageParamTypes<CustomParam, gameAPI::Reward>;
    bool _validateCreationParam(Params& params) override;
    virtual UIElement* _createContent();
    // Placed on the screen button; null for none.
    virtual UIElement* _createExtraElem() { return nullptr; }
    virtual float _getScreenAlpha() { return 0.35f; }
    virtual int _getCardsInRow() { return 6; }

protected:
    void _showNextNewMedal();

    // Every reward card with the name of where it flies.
    std::vector<std::pair<UIElement*, std::string>> mCollectTargets;
    String mCollectSound;
    bool mShowSkippedResources = false;
    // Medal cards still to be presented, in order.
    std::vector<UIElement*> mNewMedalCards;

private:
    void _collectNewMedalCards();
};

} // namespace rewards_logic::ui
