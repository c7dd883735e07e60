// The first players to reach one milestone of a leaderboard: up to five rows
// with their avatar, place, name and the date they reached it. Main thread
// only; the page manager owns the popup.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Tops/Api/Tops.h"

#include <cstdint>

namespace tops::ui {

class TopsUnitsPopup : public PopupPage {
public:
    struct PageInfo {
        api::Tops::TopType type = api::Tops::TopType::Num;
        uint32_t milestoneIndex = 0;
    };

    static const char* getPageName() { return "TopsUnitsPopup"; }

    using ParamTypes = PageParamTypes<PageInfo>;
    // Only a PageInfo.
    bool _validateCreationParam(Params& params) override;
    void _onShow() override;
    String _getOpenSound() override { return String("Global_Transition"); }
    void _collectAtlases() override;

private:
    UIElement* _createScrollItem(const api::Tops::MilestoneMember& member, uint32_t place, bool highlighted);

    PageInfo mPageInfo;
};

} // namespace tops::ui
