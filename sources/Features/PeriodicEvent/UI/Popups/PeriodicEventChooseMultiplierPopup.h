// The choice of how an operation of the periodic event starts: a card with
// the best multiplier item owned (or the common kind when none is, leading to
// the shop) and a plain card, each with its points and start button, above
// the operation's recommended power. Main thread only; the page manager owns
// the popup.
#pragma once

#include "sources/CommonApi/Resources/resource.h"
#include "sources/CommonUI/PopupPage.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace periodic_event::ui {

class PeriodicEventChooseMultiplierPopup : public PopupPage {
public:
    static const char* getPageName() { return "PeriodicEventChooseMultiplierPopup"; }
    // The kind the multiplier card offers: the best owned, else the common one.
    static gameAPI::resource::Type offeredMultiplier();
    // The tint of a multiplier kind; any other kind takes the common one.
    static uint32_t multiplierColor(gameAPI::resource::Type type);

    uint32_t getMission() const { return mMission; }

    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    using ParamTypes = PageParamTypes<uint32_t>;
    // Only an unsigned operation number is accepted.
    bool _validateCreationParam(Params& params) override;

    UIElement* _createItem(bool withMultiplier, const glm::vec2& pos);
    UIElement* _createMedal(uint32_t color, const glm::vec2& pos, int zOrderBase, float scale);
    void _onButton(bool withMultiplier);
    void _showHelp();

private:
    void _rebuildItem(bool withMultiplier);
    void _addStartArea(UIElement* card, bool withMultiplier);

    uint32_t mMission = 0;
};

} // namespace periodic_event::ui
