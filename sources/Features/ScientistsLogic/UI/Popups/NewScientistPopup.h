// The announcement of a newly opened scientist: the shared new-item scene
// around the scientist's card, in the ascended colours. Main thread only; the
// page manager owns the popup.
#pragma once

#include "sources/CommonApi/Scientists/Scientist.h"
#include "sources/Features/Summon/UI/SummonNewItemPopup.h"

namespace scientists_logic::ui {

class NewScientistPopup : public SummonNewItemPopup {
public:
    struct PopupParam {
        gameAPI::Scientist::Name name = gameAPI::Scientist::Name::Num;
        glm::vec2 startPosition{0.0f, 0.0f};
        float startScale = 1.0f;
    };

    static const char* getPageName() { return "NewScientistPopup"; }

    using ParamTypes = PageParamTypes<PopupParam>;
    bool _validateCreationParam(Params& params) override;
    UIElement* _createContent() override;
    // Every scientist is shown as ascended.
    uint32_t _getRarity() override { return 9; }
    uint32_t _getUnitType() override { return 0; }
    uint32_t _getFaction() override;
    String _getTitle() override;
    String _getName() override;
    bool _hasTier() override { return false; }
    int _getJournalFeatureType() override { return 3; }

private:
    gameAPI::Scientist::Name mName = gameAPI::Scientist::Name::Num;
};

// Registers the popup's creator; later calls do nothing.
void registerPopups();

} // namespace scientists_logic::ui
