// The building view of a building that generates a resource: a collect hint
// that fills as the resource gathers, a collect button, the countdown to the
// next allowed collection and the collection itself. Main thread only; the
// map view owns the view, the view owns its elements.
#pragma once

#include "sources/CommonApi/Resources/resource.h"
#include "sources/Features/WarBase/View/Buildings/BuildingView.h"

#include <cstdint>

namespace war_base::api {
class GeneratingBuilding;
}

namespace war_base::view {

class BaseMineView : public BuildingView {
public:
    BaseMineView(MapView* map, api::Building* building);
    ~BaseMineView() override;

    void onGeneratedAmountChanged(unsigned int id, unsigned int amount) override;
    void setHintThreshold(int percent) override;
    bool isButtonVisible(ButtonType type) const override;

    // Collects the building's resource; the amount credited, 0 when nothing was.
    uint64_t collect();

protected:
    void _createCurrentStateResource() override;
    void _createMineUI();
    void _updateMineUI(unsigned long long amount);

    gameAPI::resource::Type getResourceType() const;
    // The building as a generating one; null (reported) otherwise.
    api::GeneratingBuilding* _getGenerating() const;

    String mResourceIconName;
    unsigned int mHintThreshold = 10;
};

} // namespace war_base::view
