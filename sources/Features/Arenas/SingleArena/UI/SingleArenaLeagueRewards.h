// What one league pays: its season rewards and the tournament rewards of the
// first three places in the common arena. Opened with the league number as
// an unsigned integer. Main thread only.
#pragma once

#include "sources/CommonUI/PopupPage.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace single_arena::ui {

class SingleArenaLeagueRewards : public PopupPage {
public:
    static const char* getPageName() { return "SingleArenaLeagueRewards"; }

    void _onShow() override;
    using ParamTypes = PageParamTypes<uint32_t>;
    bool _validateCreationParam(Params& params) override;

private:
    static UIElement* _createPlaceItem(uint32_t league, uint32_t place, const glm::vec2& pos);

    uint32_t mLeague = 0;
};

} // namespace single_arena::ui
