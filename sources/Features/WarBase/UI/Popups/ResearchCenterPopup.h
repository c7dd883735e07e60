// The research center's popup: a faction's tab with its research progress,
// the grid of its fifteen researches, the levels of the picked one with the
// button that learns the next, and the card of the faction's scientist.
// Opened by name with the research center's building id. Main thread only;
// the page manager owns the popup.
#pragma once

#include "sources/CommonApi/ParameterResearch/ParameterResearch.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/CommonUI/PopupPage.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace war_base::api {
class ResearchCenterBuilding;
}

namespace war_base::ui {

class ResearchCenterPopup : public PopupPage {
public:
    static const char* getPageName() { return "ResearchCenterPopup"; }
    // Opened with a vector holding the collected scientist's name.
    static constexpr const char* kSummonResultPopup = "SummonScientistsResultPopup";

    // The grid's columns, left to right.
    static constexpr std::array<gameAPI::Unit::Attribute, 5> kColumns{
        gameAPI::Unit::Attribute::Hp, gameAPI::Unit::Attribute::Dps, gameAPI::Unit::Attribute::Accuracy,
        gameAPI::Unit::Attribute::Dodge, gameAPI::Unit::Attribute::Armor};

    // ---- Page and popup slots
    // Blueprints fly to the scientist card; anything else as any popup.
    UIElement* getCollectEffectTarget(const gameAPI::RewardItem& item, const std::string& tag) override;
    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    String _getOpenSound() override { return String("Top_Bottom_UI_Appear"); }
    // Marks the shown faction's available levels as seen.
    void _onClose() override;
    using ParamTypes = PageParamTypes<unsigned>;
    // Refuses anything but the id of a research center the base has.
    bool _validateCreationParam(Params& params) override;
    String _getBlurElementName() override { return String("background"); }

    gameAPI::Unit::Faction getFaction() const { return mFaction; }
    void _selectFaction(gameAPI::Unit::Faction faction);
    void _refreshFactionProgress(gameAPI::Unit::Faction faction);
    // The grid cell of a research, made on first use.
    UIElement* _getItem(gameAPI::Unit::Type type, gameAPI::Unit::Attribute attribute);
    void _onItemClick(gameAPI::Unit::Type type, gameAPI::Unit::Attribute attribute);

private:
    // The research center by its id, looked up anew so that a reloaded base
    // never leaves a stale building; null when the base no longer has it.
    api::ResearchCenterBuilding* _researchCenter() const;
    void _createHeader(UIElement* header);
    void _createPaper(UIElement* skin);
    void _createFactionTab(gameAPI::Unit::Faction faction, float y);
    void _recreateResourcesPanel(gameAPI::Unit::Faction faction);
    void _refreshItems();
    // The default information: the description, the rare blueprints and the
    // way to the rating arena.
    void _refreshResults();
    // The levels of one research and what its next level needs.
    void _refreshResults(gameAPI::Unit::Type type, gameAPI::Unit::Attribute attribute);
    void _createLevelRows(UIElement* scroller, const gameAPI::ParameterResearch::Info& key, uint32_t level,
                          uint32_t max);
    void _createRequirement(const gameAPI::ParameterResearch::Info& key, uint32_t next);
    void _refreshScientistCard();
    void _onCollectScientist();
    void _onLearn(gameAPI::Unit::Type type, gameAPI::Unit::Attribute attribute);
    void _onResearchChanged();
    void _onGoToArena();
    // Runs the action while the popup lives.
    std::function<void()> _guarded(std::function<void()> action) const;

    uint32_t mBuildingId = 0;
    std::map<gameAPI::Unit::Type, std::map<gameAPI::Unit::Attribute, UIElement*>> mResearchItems;
    std::array<UIElement*, 4> mFactionProgress{};
    UIElement* mSelection = nullptr;
    UIElement* mInfoPanel = nullptr;
    UIElement* mScientistCard = nullptr;
    gameAPI::Unit::Faction mFaction = gameAPI::Unit::Faction::Ussr;
    gameAPI::Unit::Type mSelectedType = gameAPI::Unit::Type::Num;
    gameAPI::Unit::Attribute mSelectedAttribute = gameAPI::Unit::Attribute::Num;
};

// Registers the popups' creators; later calls do nothing.
void registerResearchCenterPopups();

} // namespace war_base::ui
