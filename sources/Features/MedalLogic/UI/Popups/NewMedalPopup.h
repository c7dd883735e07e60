// The announcement of a medal type the player has just opened: the shared
// new-item scene around the medal's card, in its tier's colours, with the
// voice of its unit type and faction; tapping the card opens the medal's
// info popup. Main thread only; the page manager owns the popup; the
// parameter is copied into it.
#pragma once

#include "sources/Features/MedalLogic/UI/medal_logic_ui_lib.h"
#include "sources/Features/Summon/UI/SummonNewItemPopup.h"

#include <glm/vec2.hpp>

namespace medal_logic::ui {

class NewMedalPopup : public SummonNewItemPopup {
public:
    static const char* getPageName() { return "NewMedalPopup"; }

    struct PopupParam {
        lib::MedalInfo info;
        // The card's centre relative to the screen centre, and its scale.
        glm::vec2 startPos{0.0f, 0.0f};
        float startScale = 1.0f;
    };

    // What the popup shows: the parameter it was opened with, or the
    // initial values without one.
    PopupParam getParam() const { return {mInfo, mStartPos, mStartScale}; }

    using ParamTypes = PageParamTypes<PopupParam>;
    // Any payload is accepted; one that is no PopupParam keeps the initial
    // medal (no type, no tier, no faction).
    bool _validateCreationParam(Params& params) override;
    UIElement* _createContent() override;
    uint32_t _getRarity() override;
    uint32_t _getUnitType() override;
    uint32_t _getFaction() override;
    String _getTitle() override;
    String _getName() override;
    int _getJournalFeatureType() override { return 1; }

private:
    lib::MedalInfo mInfo{gameAPI::Medal::Type::Num, gameAPI::Medal::Tier::Num, gameAPI::Unit::Faction::Num,
                         0};
};

} // namespace medal_logic::ui
