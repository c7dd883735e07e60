// The resource info popup as its openers see it: its name and its creation
// parameter, the resource to show and, for the get mode, the confirmation
// text and the action run after it. Main thread only; the parameter is
// copied into the popup.
#pragma once

#include "sources/CommonApi/Resources/Resources.h"

#include <functional>
#include <string>

namespace resources_logic::ui {

class ResourceInfoParams {
public:
    static const char* getPageName() { return "ResourceInfoPopup"; }

    struct PopupParam {
        gameAPI::ResourceInfo resource;
        // A localization key.
        std::string confirmText;
        // Empty: the popup only informs.
        std::function<void(const gameAPI::ResourceInfo&)> onGet;
    };

protected:
    ~ResourceInfoParams() = default;
};

} // namespace resources_logic::ui
