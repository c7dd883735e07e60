// What a medal set offers, from the "summon_set" list of the medal summon
// config, as cards grouped by unit type; a tap opens the medal's info popup,
// plain when looking and in its take-from-set mode when opening, and the
// popup closes once medals were added. Main thread only; the page manager
// owns the popup.
#pragma once

#include "sources/CommonApi/Medal/Medal.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Tools/UI/library/ui_library_resources_dialogs.h"

#include <vector>

namespace medal_logic::ui {

class SummonMedalBySetPopup : public PopupPage {
public:
    // The set and whether it is only looked at, as the set's content dialog
    // opens the popup.
    using ShowParam = ui_lib::resources::SetPopupParam;

    static const char* getPageName() { return "SummonMedalBySetPopup"; }

    using ParamTypes = PageParamTypes<ShowParam>;
    // Accepts only a ShowParam.
    bool _validateCreationParam(Params& params) override;
    void _onShow() override;

    // The grade-0 medals the set offers, by unit type, faction, class
    // (defence first) and type; names the medal model does not know are left
    // out.
    std::vector<gameAPI::Medal::Info> getOfferedItems() const;
    void _onCardTap(const gameAPI::Medal::Info& item);

private:
    UIElement* _createContent();

    gameAPI::resource::Type mSetType = gameAPI::resource::Type::Num;
    bool mLookOnly = false;
};

} // namespace medal_logic::ui
