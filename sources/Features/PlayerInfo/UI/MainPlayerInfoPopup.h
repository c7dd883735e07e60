// The player's own popup: the profile, settings and invite-friends tabs
// under one frame, one tab shown at a time and rebuilt from the model on
// every change. Opened with a `TabType` (anything else shows the profile).
// Main thread only; the page manager owns the popup, and the popup the
// version label it puts on the screen root.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonUI/PopupPage.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace player_info::ui {

class MainPlayerInfoPopup : public PopupPage {
public:
    enum class TabType : unsigned { Profile = 0, Settings = 1, InviteFriends = 2, None = 3 };

    static const char* getPageName() { return "MainPlayerInfoPopup"; }
    static constexpr const char* kContentPath = "Skin.Paper.Content";
    static constexpr const char* kTabsGroup = "PlayerInfoTabs";

    // The hidden switch of the settings tab's header to a development
    // server; it exists only when the settings file gives an https address
    // and the unlock combination (language, effects volume, taps).
    struct DevServerSwitch {
        std::string url;
        int language = -1;
        uint32_t volume = 0;
        int taps = 0;
        bool isSet() const { return !url.empty() && taps > 0; }
    };
    // A non-https address is reported and leaves the switch off.
    static void setDevServerSwitch(DevServerSwitch dev);

    void onPopupClosed(const std::string& name, const Params& result) override;
    void _onClose() override;
    void _onShow() override;
    void _onStartClose() override;
    using ParamTypes = PageParamTypes<TabType>;
    bool _validateCreationParam(Params& params) override;
    void _collectAtlases() override;

    TabType getTab() const { return mTab; }
    // Shows `tab`; the shown tab again does nothing unless forced.
    void _selectTab(TabType tab, bool force);
    void _refreshName();

    // ---- Settings tab
    void _optionContent(UIElement* content);
    void _createSwitchers();
    void _onPushSwitchChanged(bool on);
    void _onActivatePush();
    void _updateLoginState();
    void _onLoginButtonClick();
    void _onClickOnTitle();

    // ---- Invite-friends tab
    void _inviteFriendsContent(UIElement* content);
    UIElement* _createInviteFriendsItem(unsigned int slot);
    void _collectInviteReward(unsigned int slot);
    void _onCopyLink();
    void _onShare();

private:
    UIElement* _content() const;
    void _profileContent(UIElement* content);
    void _createTabButtons(UIElement* skin);
    void _sendSettings();
    // Asks for the invite link; `use` gets a non-empty link while the popup lives.
    void _requestInviteLink(std::function<void(const String&)> use);
    // Wraps a member call so that it runs only while the popup lives.
    std::function<void()> _alive(std::function<void()> call) const;

    TabType mTab = TabType::None;
    std::string mLoginStatePath;
    UIElement* mPushSwitch = nullptr;
    std::vector<UIElement*> mPushDependentSwitches;
    bool mOpenedOnSettings = false;
    UIElement* mVersionText = nullptr;
    int mTitleTapCount = 0;
    std::shared_ptr<std::function<void(String)>> mInviteLinkCallback;
    UIElement* mNameText = nullptr;
};

} // namespace player_info::ui
