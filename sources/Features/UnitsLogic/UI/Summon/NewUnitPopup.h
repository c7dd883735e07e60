// The announcement of a newly obtained unit: the shared new-item scene around
// the unit's card, over a blur in its tier's colour, with the recruit voice
// of its type, tier and faction. Main thread only; the page manager owns the
// popup, which keeps its own copy of the unit's record.
#pragma once

#include "sources/Features/Summon/UI/SummonNewItemPopup.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"

#include <glm/vec2.hpp>

namespace units_logic::ui {

class NewUnitPopup : public SummonNewItemPopup {
public:
    struct PopupParam {
        lib::UnitInfo unitInfo;
        // Where the card starts its flight, from the screen's centre.
        glm::vec2 startPos{0.0f, 0.0f};
        float startScale = 1.0f;
    };

    static const char* getPageName() { return "NewUnitPopup"; }

    using ParamTypes = PageParamTypes<PopupParam>;
    bool _validateCreationParam(Params& params) override;
    UIElement* _createContent() override;
    uint32_t _getRarity() override;
    uint32_t _getUnitType() override;
    uint32_t _getFaction() override;
    String _getTitle() override;
    String _getName() override;
    int _getJournalFeatureType() override { return 0; }

private:
    lib::UnitInfo mUnitInfo;
};

} // namespace units_logic::ui
