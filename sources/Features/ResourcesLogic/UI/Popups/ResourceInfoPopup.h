// The popup that says what a resource is: its card, name and description,
// with a search button where the resource can be found, or a get button that
// runs the opener's action after a confirmation. Main thread only; the page
// manager owns the popup.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/ResourcesLogic/UI/Info/ResourceInfoParams.h"

namespace resources_logic::ui {

class ResourceInfoPopup : public PopupPage, public ResourceInfoParams {
public:
    ~ResourceInfoPopup() override = default;

    void _onShow() override;
    using ParamTypes = PageParamTypes<PopupParam>;
    // Only a PopupParam creates the popup.
    bool _validateCreationParam(Params& params) override;

private:
    void _onGet();

    gameAPI::ResourceInfo mResource{gameAPI::resource::Type::Num, 0};
    std::string mConfirmText;
    std::function<void(const gameAPI::ResourceInfo&)> mOnGet;
};

} // namespace resources_logic::ui
