// The builders at work: one card per building under construction or upgrade
// with its time left and a finish-now button, led by the offers of one more
// builder for gold and of the cheapest store subscription. Opened without a
// parameter when a builder was wanted, it closes on the next frame once one is
// free, so that its opener may try again; opened with true (the builders
// panel) it stays until closed. Main thread only; the page manager owns the
// popup, the war base its buildings.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/WarBase/Api/Buildings/Building.h"

#include <glm/vec2.hpp>

#include <map>
#include <vector>

namespace war_base::ui {

class BuildersAreBusyPopup : public PopupPage, public api::Building::Listener {
public:
    static const char* getPageName() { return "BuildersAreBusyPopup"; }
    static constexpr float kCardStep = 217.0f;

    // ---- PopupPage slots
    void _onClose() override;
    void _onShow() override;
    bool _onUpdate(float dt) override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    using ParamTypes = PageParamTypes<bool>;
    bool _validateCreationParam(Params& params) override;

    // ---- Building::Listener: only a finished job matters here
    void onGeneratedAmountChanged(unsigned int, unsigned int) override {}
    void onProductionChanged(unsigned int) override {}
    void onBuildingUpgraded(unsigned int) override {}
    void onBuildingStateChanged(unsigned int buildingId) override;
    void onBuildingChanged(unsigned int) override {}
    void onUpgradeSpedUp(unsigned int, unsigned int) override {}

protected:
    void _collectBuildingItems();
    void _createContent();
    void _updateItemsSize();
    UIElement* _createAdditionalBuilderItem(const glm::vec2& pos);
    void _onFinishNow(unsigned int buildingId);
    void _onBuyBuilder();
    void _onSubscriptionOffer(int type);
    void _onBuildersChanged();

    std::vector<api::Building*> mBuildings;
    std::vector<UIElement*> mBuildingItems;
    UIElement* mAdditionalBuilderItem = nullptr;
    UIElement* mSubscriptionItem = nullptr;
    // The refresh timers of each card by building id, stopped with the card.
    std::map<unsigned int, Timer::OwnerList> mTimers;
    bool mKeepOpen = false;
    bool mCloseRequested = false;
};

} // namespace war_base::ui
