// The research center's popup: a faction's tab with its research progress,
// the grid of its fifteen researches, and the research levels of the picked
// one. Opened by name with the research center's building id. Main thread
// only; the page manager owns the popup.
#pragma once

#include "sources/CommonApi/Units/Unit.h"
#include "sources/CommonUI/PopupPage.h"

#include <array>
#include <cstdint>
#include <map>

namespace war_base::api {
class Building;
}

namespace war_base::ui {

class ResearchCenterPopup : public PopupPage {
public:
    static const char* getPageName() { return "ResearchCenterPopup"; }

    // The grid's columns, left to right.
    static constexpr std::array<gameAPI::Unit::Attribute, 5> kColumns{
        gameAPI::Unit::Attribute::Hp, gameAPI::Unit::Attribute::Dps, gameAPI::Unit::Attribute::Accuracy,
        gameAPI::Unit::Attribute::Dodge, gameAPI::Unit::Attribute::Armor};

    // ---- Page and popup slots
    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    String _getOpenSound() override { return String("Top_Bottom_UI_Appear"); }
    // Marks the shown faction's available levels as seen.
    void _onClose() override;
    // Refuses anything but the id of a research center the base has.
    bool _validateCreationParam(Params& params) override;
    String _getBlurElementName() override { return String("background"); }

    gameAPI::Unit::Faction getFaction() const { return mFaction; }
    void _selectFaction(gameAPI::Unit::Faction faction);
    void _refreshFactionProgress(gameAPI::Unit::Faction faction);

private:
    void _createFactionTab(gameAPI::Unit::Faction faction, float y);
    void _refreshItems();
    UIElement* _getItem(gameAPI::Unit::Type type, gameAPI::Unit::Attribute attribute);

    uint32_t mBuildingId = 0;
    api::Building* mBuilding = nullptr;
    std::map<gameAPI::Unit::Type, std::map<gameAPI::Unit::Attribute, UIElement*>> mResearchItems;
    std::array<UIElement*, 4> mFactionProgress{};
    UIElement* mSelection = nullptr;
    gameAPI::Unit::Faction mFaction = gameAPI::Unit::Faction::Ussr;
};

} // namespace war_base::ui
