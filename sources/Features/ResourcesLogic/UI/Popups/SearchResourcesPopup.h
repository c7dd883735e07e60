// The popup that lists where a resource can be obtained, each place with a
// button that leads there. Main thread only; the page manager owns the popup.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/ResourcesLogic/UI/Popups/resources_logic_ui_lib.h"

namespace resources_logic::ui {

class SearchResourcesPopup : public PopupPage {
public:
    static const char* getPageName() { return "SearchResourcesPopup"; }

    struct PopupParam {
        gameAPI::resource::Type resource = gameAPI::resource::Type::Num;
        // Opened because the player lacks the resource.
        bool isLacking = false;
    };

    ~SearchResourcesPopup() override = default;

    void _onShow() override;
    using ParamTypes = PageParamTypes<PopupParam, gameAPI::resource::Type>;
    // A PopupParam or a bare resource type of a valid kind.
    bool _validateCreationParam(Params& params) override;

private:
    UIElement* _createItem(lib::SearchPlaceType place);

    gameAPI::resource::Type mResource = gameAPI::resource::Type::Num;
    bool mIsLacking = false;
};

} // namespace resources_logic::ui
