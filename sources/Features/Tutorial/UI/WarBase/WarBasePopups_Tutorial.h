// The tutorial's forms of three war base popups: the buildings shop, the
// resource collection and a building's upgrade. Each clears the tutorial's
// items when it is made and asks for the war base mini tutorial's steps at
// its moments. Main thread only; the page manager owns the popups.
#pragma once

#include "sources/Features/WarBase/UI/BuildingUpgradePopup.h"
#include "sources/Features/WarBase/UI/Popups/BuildingsShopPopup.h"
#include "sources/Features/WarBase/UI/Popups/CollectResourcesPopup.h"

#include <vector>

namespace tutorial_logic::ui {

class BuildingsShopPopup_Tutorial : public war_base::ui::BuildingsShopPopup {
public:
    static constexpr const char* kPageName = "BuildingsShopPopup_Tutorial";

    // The shop's building cards, tagged with their building type; valid until
    // the content is built again.
    const std::vector<UIElement*>& getItems() const { return mItems; }

    bool _validateCreationParam(Params& params) override;
    void _onShowAnimFinished() override;
    void _onStartClose() override;
    UIElement* _createBuildingItem(Type type, const glm::vec2& pos, int index) override;
    void _recreateContent() override;

private:
    std::vector<UIElement*> mItems;
};

class CollectResourcesPopup_Tutorial : public war_base::ui::CollectResourcesPopup {
public:
    static constexpr const char* kPageName = "CollectResourcesPopup_Tutorial";

    bool _validateCreationParam(Params& params) override;
    void _onShowAnimFinished() override;
    void _onStartClose() override;
};

class BuildingUpgradePopup_Tutorial : public war_base::ui::BuildingUpgradePopup {
public:
    static constexpr const char* kPageName = "BuildingUpgradePopup_Tutorial";

    bool _validateCreationParam(Params& params) override;
    void _onShowAnimFinished() override;
    void onBuildingUpgraded(unsigned int buildingId) override;
    void onBuildingStateChanged(unsigned int buildingId) override;
};

// Registers the tutorial's war base popups; later calls do nothing.
void registerWarBasePopups();

} // namespace tutorial_logic::ui
