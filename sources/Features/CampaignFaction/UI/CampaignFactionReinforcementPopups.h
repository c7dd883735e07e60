// The faction campaign's reinforcements: the grid of every reinforcement
// whose rent runs, over the four factions, with a countdown on each card and
// faction tabs; and one reinforcement read-only in the unit info popup,
// closing when the rents change. Main thread only; the page manager owns the
// popups, the rented popup its card timers, the info popup its copy of the
// unit.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/CampaignFaction/Api/Logics/CampaignFactionReinforcements.h"
#include "sources/Features/CampaignFaction/UI/CampaignFactionMainPopup.h"
#include "sources/Features/CampaignFaction/UI/campaign_faction_ui_lib.h"
#include "sources/Features/UnitsLogic/UI/Info/UnitInfoPopup.h"

#include <cstdint>
#include <map>

namespace campaign_faction::ui {

class CampaignFactionRentedReinforcementsPopup : public PopupPage {
public:
    using Filter = units_logic::ui::lib::UnitsFilterType;
    using Reinforcement = api::CampaignFactionReinforcements::Reinforcement;
    static constexpr const char* kTabsGroup = "RentedReinforcementsTabs";
    static constexpr int kColumns = 6;
    static constexpr glm::vec2 kFirstCard{72.0f, 20.0f};
    static constexpr glm::vec2 kCardStep{114.0f, 177.0f};

    static const char* getPageName() { return "CampaignFactionRentedReinforcementsPopup"; }

    ~CampaignFactionRentedReinforcementsPopup() override;

    void _onShow() override;

    // One countdown tick of a card: the rent of `name` looked up again in the
    // reinforcements of `slot` and `text` set to its time left while it runs.
    static void refreshCardTime(UIElement* text, uint32_t slot, gameAPI::Unit::Name name);

    Filter getFilter() const { return mFilter; }
    const lib::Timers& getCardTimers() const { return mCardTimers; }
    void _updateCards(Filter filter);

private:
    // Power, then type, then higher maximum tier, then higher name; powers
    // come from `powers`, filled on first use.
    static bool _compareCards(const Reinforcement* a, const Reinforcement* b,
                              std::map<uint32_t, uint32_t>& powers);
    UIElement* _createCard(const Reinforcement& reinforcement, uint32_t slot);
    static void _openInfo(const ReinforcementInfoParam& info);

    Filter mFilter = Filter::Num;
    lib::Timers mCardTimers;
};

class CampaignFactionReinforcementInfoPopup : public units_logic::ui::UnitInfoPopup {
public:
    static const char* getPageName() { return "CampaignFactionReinforcementInfoPopup"; }

    using ParamTypes = PageParamTypes<ReinforcementInfoParam>;
    // A ReinforcementInfoParam only.
    bool _validateCreationParam(Params& params) override;
    bool _needEvents() const override { return false; }
    bool _needButtons() const override { return false; }
    bool _needLockButton() const override { return false; }
    bool _needResetButton() const override { return false; }
    bool _needFireButton() const override { return false; }
    bool _isSlotsInteractive() const override { return false; }
    bool _isUpgradable() const override { return false; }

    const ReinforcementInfoParam& getReinforcement() const { return mReinforcement; }

protected:
    // The copy, which the player does not own.
    std::shared_ptr<const gameAPI::Unit> _unit() const override { return mUnit; }

private:
    ReinforcementInfoParam mReinforcement;
};

// Registers the popups' creators; later calls do nothing.
void registerReinforcementPopups();

} // namespace campaign_faction::ui
