// The announcement of a newly obtained commander: the shared new-item scene
// around the commander's card, in its tier's colours, with the recruit voice
// of its specialization and faction. Main thread only; the page manager owns
// the popup.
#pragma once

#include "sources/Features/CommandersLogic/UI/commanders_logic_ui_library.h"
#include "sources/Features/Summon/UI/SummonNewItemPopup.h"

namespace commanders_logic::ui {

class NewCommanderPopup : public SummonNewItemPopup {
public:
    struct PopupParam {
        lib::CommanderInfo info;
        glm::vec2 startPosition{0.0f, 0.0f};
        float startScale = 1.0f;
    };

    static const char* getPageName() { return "NewCommanderPopup"; }

    using ParamTypes = PageParamTypes<PopupParam>;
    bool _validateCreationParam(Params& params) override;
    UIElement* _createContent() override;
    uint32_t _getRarity() override;
    uint32_t _getUnitType() override;
    uint32_t _getFaction() override;
    String _getTitle() override;
    String _getName() override;
    bool _hasTier() override { return false; }
    int _getJournalFeatureType() override { return 2; }

private:
    lib::CommanderInfo mInfo{gameAPI::Commander::Name::Num, gameAPI::Commander::Tier::Num, 0};
};

// Registers the popup's creator; later calls do nothing.
void registerPopups();

} // namespace commanders_logic::ui
