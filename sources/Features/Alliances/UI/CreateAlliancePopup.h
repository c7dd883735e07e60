// Names and pays for a new alliance: the name is trimmed of spaces at either
// end and must hold 1 to 18 characters; the alliances feature decides whether
// the player may create one and sends the request. On success every popup
// goes and the new alliance's info popup opens. Main thread only; the page
// manager owns the popup.
#pragma once

#include "sources/CommonUI/PopupPage.h"

#include <string>

namespace alliances::ui {

class CreateAlliancePopup : public PopupPage {
public:
    static constexpr const char* kPageName = "CreateAlliancePopup";
    static constexpr unsigned kMaxNameLength = 18;
    static constexpr float kSkinY = 5.0f;
    static constexpr float kEditingSkinY = -34.0f;

    static const char* getPageName() { return kPageName; }
    static void registerPopup();

    // The name without the spaces (U+0020 only) at either end.
    static std::string trimmedName(const std::string& name);
    // 1 to kMaxNameLength code points.
    static bool isValidName(const std::string& trimmed);

    void _onShow() override;
    bool _validateCreationParam(Params&) override { return true; }
    bool onUIEvent(UIElement* sender, const String& path, unsigned propType, unsigned code,
                   uint64_t param) override;

    bool isNameValid() const { return mNameValid; }

private:
    void _createNameTextEdit(UIElement* area);
    void _checkName();
    void _onButton();

    UIElement* mSkin = nullptr;
    UIElement* mNameEdit = nullptr;
    UIElement* mCreateButton = nullptr;
    bool mNameValid = false;
};

} // namespace alliances::ui
