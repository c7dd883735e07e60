// The popups of a faction-campaign battle: the mission's briefing with its
// attack, the victory debriefing with the faction's reward block, the choice
// of fast attacks paid in fuel cans and the victory of those attacks. Event
// 227 (the auto-victory's show has ended) closes the briefing and the fast
// attacks. Main thread only; the page manager owns the popups, which read the
// current faction's missions afresh in every answer.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Battle/UI/Popup/BattleDebriefingVictoryPopup.h"
#include "sources/Features/UnitsLogic/UI/Popups/AttackBriefingPopup.h"

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

namespace campaign_faction::ui {

class CampaignFactionBriefingPopup : public AttackBriefingPopup {
public:
    static const char* getPageName() { return "CampaignFactionBriefingPopup"; }

    using ParamTypes = PageParamTypes<unsigned>;
    bool _validateCreationParam(Params& params) override;
    void _onShow() override;
    const char* _getTitle(std::vector<UIPLocalizable::FormatParam>& params) override;
    std::vector<gameAPI::EquippedUnitWithState> _getEnemyUnits() override;
    std::list<std::shared_ptr<gameAPI::Commander>> _getEnemyCommanders() override;
    gameAPI::Reward _getReward() override;
    bool _isBoss() override { return false; }
    bool _hasAutoButton() override { return false; }
    void _onAttack() override;

    uint32_t getMission() const { return mMission; }

private:
    uint32_t mMission = 0;
};

class CampaignFactionBattleVictoryPopup : public battle::ui::BattleDebriefingVictoryPopup {
public:
    static const char* getPageName() { return "CampaignFactionBattleVictoryPopup"; }

    // The battle's reward merged into one row of cards at "Reward", under the
    // video block when the after-win video is offered; no bonus, no VIP block.
    void _createRewards() override;
};

class CampaignFactionAutoVictoryPopup : public CampaignFactionBattleVictoryPopup {
public:
    static const char* getPageName() { return "CampaignFactionAutoVictoryPopup"; }

    void _initShowUIEffect() override;
    void _runShowUIEffect() override;
    void _initHideUIEffect() override;
    void _runHideUIEffect() override;
    // Sends event 227 only.
    void _onShowAnimFinished() override;
    // Every debriefing button closes the popup with its hide effect.
    void _exit(bool closeButton) override;
};

class CampaignFactionFastAttacksPopup : public PopupPage {
public:
    static constexpr uint32_t kMaxCount = 100;
    static constexpr uint32_t kMaxStep = 999;

    static const char* getPageName() { return "CampaignFactionFastAttacksPopup"; }
    // What `owned` pays at `price` each, at most kMaxCount; 0 at price 0.
    static uint32_t maxCount(uint64_t owned, uint64_t price);
    // `count` + `delta` in 32-bit arithmetic, at least 1, at most `max`.
    static uint32_t stepCount(uint32_t count, uint32_t delta, uint32_t max);

    using ParamTypes = PageParamTypes<unsigned>;
    bool _validateCreationParam(Params& params) override;
    void _onShow() override;

    // Moves the count by `delta` and rewrites "Skin.Paper.Count" and
    // "Skin.AttackBtn.Content.Value".
    void changeCount(uint32_t delta);
    uint32_t getCount() const { return mCount; }
    uint32_t getMaxCount() const { return mMax; }

private:
    void _attack();
    void _writeCount();

    uint32_t mMission = 0;
    gameAPI::ResourceInfo mPrice;
    uint32_t mMax = 0;
    uint32_t mCount = 0;
};

// Registers the popups' creators; later calls do nothing.
void registerBattlePopups();

} // namespace campaign_faction::ui
