// The choice between the common arena, paid with a common ticket, and the
// gold arena, paid with a gold ticket: each with its rewards multiplier, the
// first place's reward in the current league and a start button that is
// grey while its ticket is missing. Main thread only.
#pragma once

#include "sources/CommonUI/PopupPage.h"

#include <glm/vec2.hpp>

namespace single_arena::ui {

class SingleArenaSelectMultiplierPopup : public PopupPage {
public:
    static const char* getPageName() { return "SingleArenaSelectMultiplierPopup"; }

    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;

protected:
    virtual UIElement* _createItem(bool premium, const glm::vec2& pos);

private:
    void _updateStartButton(bool premium);
    void _onStartButton(bool premium);
};

} // namespace single_arena::ui
