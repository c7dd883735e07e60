// The reset popup: confirms resetting or firing one of the player's units, or
// resetting a commander, with the cards of what comes back, and hands what
// came back to the reward popup. Main thread only; the page manager owns the
// popup; the parameter is copied into it, the objects it points to stay the
// caller's.
#pragma once

#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/UnitsLogic/UI/Popups/UnitResetParams.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace units_logic::ui {

class UnitResetPopup : public PopupPage, public UnitResetParams {
public:
    // The reward cards stand five to a row, this far apart.
    static constexpr int kCardsPerRow = 5;
    static constexpr float kCardStep = 109.0f;

    // Where the description of a height and the cards' scroller below it
    // stand: the description's top at -145, the scroller 15 below it down to
    // 200, never of a negative height.
    struct Layout {
        float descriptionY;
        glm::vec2 scrollerPos;
        glm::vec2 scrollerSize;
    };
    static Layout layoutFor(float descriptionHeight);
    // From the top left of the scroller's content: the card of an index, and
    // the bottom margin's element after `count` cards.
    static glm::vec2 cardPosition(int index);
    static glm::vec2 marginPosition(int count);

    void _onShow() override;
    using ParamTypes = PageParamTypes<PopupParam>;
    bool _validateCreationParam(Params& params) override;

private:
    void _resetOrFire();
    // What the operation would give back now.
    gameAPI::Reward _reward() const;

    // The parameter's type, and its unit or commander by uid (0 for none).
    int mType = 2;
    uint32_t mUnitUID = 0;
    uint32_t mCommanderUID = 0;
};

} // namespace units_logic::ui
