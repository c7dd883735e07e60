// The popup that announces a medal type the player has just opened: shown by
// name with the medal and where its card starts, closed by a tap anywhere,
// which tells its opener. Main thread only; the page manager owns the popup;
// the parameter is copied into it.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/MedalLogic/UI/medal_logic_ui_lib.h"

#include <glm/vec2.hpp>

namespace medal_logic::ui {

class NewMedalPopup : public PopupPage {
public:
    static const char* getPageName() { return "NewMedalPopup"; }

    struct PopupParam {
        lib::MedalInfo info;
        // The card's centre relative to the screen centre, and its scale.
        glm::vec2 startPos{0.0f, 0.0f};
        float startScale = 1.0f;
    };

    const PopupParam& getParam() const { return mParam; }

    void _onShow() override;
    bool _validateCreationParam(Params& params) override;

private:
    PopupParam mParam;
};

} // namespace medal_logic::ui
