// The faction campaign's full-screen page: the four factions as a board, each
// telling whether it can be attacked or how long its period still runs, the
// header with the chevrons, help and close, and the reinforcements and slides
// buttons. When the period ends the page closes its popups, takes no more
// input and comes back through a fresh owner context. Main thread only; the
// page manager owns the page, the page its countdown timers.
#pragma once

#include "sources/CommonUI/BasePage.h"
#include "sources/Features/CampaignFaction/UI/campaign_faction_ui_lib.h"

#include <functional>

namespace campaign_faction::ui {

class CampaignFactionPage : public BasePage {
public:
    static constexpr float kFadeTime = 0.3f;
    static constexpr float kReloadDelay = 3.0f;
    static constexpr float kReloadRetry = 1.0f;

    static const char* getPageName() { return "CampaignFactionPage"; }
    // Through a context refresh when the feature is out of date; nothing
    // (reported) without the feature.
    static void open();

    ~CampaignFactionPage() override;

    void onBackButtonPressed() override;
    UIElement* getCollectEffectTarget(const gameAPI::RewardItem& item, const std::string& tag) override;
    int _getAtlasesSet() override { return 1; }
    gameAPI::context::Mode getContextMode() override;
    UIElement* _createRootElem(const Params& params) override;
    void _onShow() override;
    void _onFirstUpdate() override;
    String _getPageSound() override { return String("Amb_Modes_Loop"); }
    int _getPageSoundChannel() override { return 0; }
    void _initShowUIEffect() override;
    void _runShowUIEffect() override;
    void _initHideUIEffect() override;
    void _runHideUIEffect() override;

    const lib::Timers& getItemTimers() const { return mItemTimers; }

private:
    UIElement* _createButton(const char* name, const char* icon, const char* label,
                             std::function<void()> onClick);
    void _showRays();
    void _createItems();
    UIElement* _createItem(int faction, const glm::vec2& pos);
    void _openFaction(int faction);
    void _onFactionPeriodEnded();
    void _reloadAfterContext();
    bool _requestReload();

    lib::Timers mItemTimers;
    Timer::Owner mReloadTimer;
    Timer::Owner mRetryTimer;
    bool mReloadRequested = false;
};

// Registers the page's creator; later calls do nothing.
void registerPage();

} // namespace campaign_faction::ui
