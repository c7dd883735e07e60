// The current faction's campaign: on a paper sheet its reinforcements to rent
// with a video (each card opening its info popup), its military operation
// with its reward or slides, and the opponents around its level with the
// attack of the current mission and the replay of the last passed one. Main
// thread only; the page manager owns the popup, the popup its countdown
// timers; the hire video's answer outlives the popup.
#pragma once

#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/CampaignFaction/Api/Logics/CampaignFactionMissions.h"
#include "sources/Features/CampaignFaction/UI/campaign_faction_ui_lib.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace campaign_faction::ui {

// What the reinforcement info popup is opened with: a copy of the unit, so
// that the next reload of the reinforcements frees nothing it holds.
struct ReinforcementInfoParam {
    gameAPI::EquippedUnit unit;
    gameAPI::Unit::Name name = gameAPI::Unit::Name::Num;
};

class CampaignFactionMainPopup : public PopupPage {
public:
    using HireCallback = std::function<void(bool success, float revenue)>;
    static constexpr int kVideoType = 15;

    static const char* getPageName() { return "CampaignFactionMainPopup"; }
    // The mission numbers listed for `missions`, highest first: the level's
    // mission with up to five after it and up to ten before it; the last ten
    // when the level's mission is unknown.
    static std::vector<uint32_t> getOpponentNumbers(const api::CampaignFactionMissions& missions);
    // The passed mission that may be replayed: the one before the level, or
    // the current mission number once the level ran past the known ones.
    static bool hasReplayButton(const api::CampaignFactionMissions& missions, uint32_t number);

    ~CampaignFactionMainPopup() override;

    UIElement* getCollectEffectTarget(const gameAPI::RewardItem& item, const std::string& tag) override;
    void onPopupClosed(const std::string& name, const Params& result) override;
    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    void _onShowAnimFinished() override;
    String _getBlurElementName() override { return String("background"); }

    const lib::Timers& getCardTimers() const { return mCardTimers; }
    const lib::Timers& getOpponentTimers() const { return mOpponentTimers; }

private:
    void _createCards();
    UIElement* _createCard(const api::CampaignFactionReinforcements::Reinforcement& reinforcement,
                           const glm::vec2& pos);
    void _createOpponents();
    UIElement* _createOpponent(uint32_t number);
    UIElement* _createOperation();
    void _onStartWatchHireVideo();
    void _armHireButton(UIElement* button);
    static void _openReinforcementInfo(const ReinforcementInfoParam& info);
    void _attackMission(uint32_t number);

    lib::Timers mCardTimers;
    std::shared_ptr<HireCallback> mHireVideoCallback;
    lib::Timers mOpponentTimers;
};

// Registers the popup's creator; later calls do nothing.
void registerMainPopup();

} // namespace campaign_faction::ui
