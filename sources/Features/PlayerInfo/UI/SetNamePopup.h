// The popup where the player picks the display name other players see: the
// current name in an edit field, trimmed and checked when editing ends, sent
// to the game server by Change and stored once the server accepts it. Main
// thread only; the page manager owns the popup, and the pending request's
// answer dies with it.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/Protocol/protocol.h"

#include <string>

class SetNamePopup : public PopupPage {
public:
    static constexpr int kMaxLength = 18;
    static constexpr float kRaisedSkinY = -83.0f;

    static const char* getPageName() { return "SetNamePopup"; }

    void _onShow() override;
    bool onUIEvent(UIElement* sender, const String& path, unsigned propType, unsigned code,
                   uint64_t param) override;

    // Leading and trailing ' ' removed; the rest as typed.
    static std::string trimName(const std::string& name);
    // Names of 2 to 19 code points can be sent.
    static bool isNameAcceptable(const std::string& name);

private:
    void _checkName();
    void _onChange();

    UIElement* mSkin = nullptr;
    UIElement* mTextEdit = nullptr;
    UIElement* mChangeButton = nullptr;
    gameAPI::protocol::Handle mRequest;
};
