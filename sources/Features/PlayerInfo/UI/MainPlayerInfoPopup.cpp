#include "sources/Features/PlayerInfo/UI/MainPlayerInfoPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/PlayerInfo/Api/InviteFriendsLogic.h"
#include "sources/Features/PlayerInfo/UI/player_info_ui_library.h"
#include "sources/Features/PlayerInfo/UI/player_info_ui_profile.h"
#include "sources/Features/PushNotificationsLogic/Api/PushNotificationsLogic.h"
#include "sources/Features/ResourcesLogic/Api/ResourcesLogic.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Profile/PlayerSettings.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/ui_tools.h"

#include <utility>

namespace player_info::ui {
namespace {

using api::InviteFriendsLogic;

constexpr glm::vec2 kSkinSize{984.0f, 625.0f};
constexpr glm::vec2 kSkinPos{-15.0f, 0.0f};
constexpr glm::vec2 kTabMarkerPos{91.0f, 14.0f};
constexpr float kTabMarkerScale = 0.5f;
// A marked tab's label ends this short of the tab's end, clear of the mark.
constexpr float kTabMarkerRoom = 12.0f;
// Possibilities of the tab markers.
constexpr uint32_t kInviteFriendsReward = 149;
constexpr uint32_t kPushPermissionRequest = 79;
constexpr uint32_t kNoMarker = UIPNotification::kNoPossibility;

} // namespace

bool MainPlayerInfoPopup::_validateCreationParam(Params& params) {
    mTab = params.holds<TabType>() ? params.getValue<TabType>() : TabType::Profile;
    mOpenedOnSettings = mTab == TabType::Settings;
    return true;
}

std::function<void()> MainPlayerInfoPopup::_alive(std::function<void()> call) const {
    return [alive = getLivenessToken(), call = std::move(call)] {
        if (!alive.expired())
            call();
    };
}

void MainPlayerInfoPopup::_onShow() {
    PopupPage::_onShow();
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    UIElement* skin = ui_tools::placeInParent(ui_lib::skin::create(kSkinSize, kSkinPos, 2));
    ui_tools::pushParent(skin);
    _createScreenBtn(nullptr);
    UIElement* paper = ui_tools::placeInParent(ui_lib::paper::createInPopupWithSmallBottom(skin));
    ui_tools::pushParent(paper);
    ui_tools::placeInParent(ui_lib::button::close(false));
    ui_tools::placeInParent(ui_lib::empty::create("Content", paper->getSize(), glm::vec2(0.0f)));
    _createTabButtons(skin);
    ui_tools::popParent();
    ui_tools::popParent();

    // The first selection leaves no tab: opening on the invite tab is not a visit ended.
    _selectTab(std::exchange(mTab, TabType::None), true);
    regEvent<event::Id::NotificationsAvailabilityChanged>([this](int) {
        if (mTab == TabType::Settings)
            _createSwitchers();
    });
}

void MainPlayerInfoPopup::_createTabButtons(UIElement* skin) {
    UIPButton::createGroup(kTabsGroup);
    struct Tab {
        TabType type;
        const char* label;
        float along;
        bool exists;
        bool selected;
        uint32_t marker;
    };
    const InviteFriendsLogic* invite = InviteFriendsLogic::get();
    const Tab tabs[] = {
        {TabType::InviteFriends, "IDS_INVITE_FRIENDS_MAIN_TITLE", -89.0f, invite && invite->isAvailable(),
         mTab == TabType::InviteFriends && !mOpenedOnSettings, kInviteFriendsReward},
        {TabType::Profile, "IDS_PROFILE_INFO_TAB_PROFILE", 118.0f, true,
         mTab == TabType::Profile && !mOpenedOnSettings, kNoMarker},
        {TabType::Settings, "IDS_SETTINGS_SETTINGS", 325.0f, true,
         mTab == TabType::Settings || mOpenedOnSettings, kPushPermissionRequest},
    };
    for (const Tab& tab : tabs) {
        if (!tab.exists)
            continue;
        const TabType type = tab.type;
        UIElement* button = ui_lib::button::createTabSize1WithText(
            tab.label, _alive([this, type] { _selectTab(type, false); }), kTabsGroup, tab.along,
            tab.marker != kNoMarker ? kTabMarkerRoom : 0.0f);
        button->getProp<UIPButton>()->setSelected(tab.selected);
        if (tab.marker != kNoMarker)
            button->addChild(
                UIPNotification::createForPossibility(tab.marker, 0, kTabMarkerPos, kTabMarkerScale));
        skin->addChild(button);
    }
}

UIElement* MainPlayerInfoPopup::_content() const {
    UIElement* root = getRoot();
    return root ? root->getChildByPath(kContentPath) : nullptr;
}

void MainPlayerInfoPopup::_selectTab(TabType tab, bool force) {
    if (!force && tab == mTab)
        return;
    if (mTab == TabType::InviteFriends)
        gameAPI::protocol::visitPage(InviteFriendsLogic::kFeatureType, "");
    UIElement* content = _content();
    if (!content)
        return;
    content->removeAllChildren(true);
    mLoginStatePath.clear();
    mNameText = nullptr;
    mPushSwitch = nullptr;
    mPushDependentSwitches.clear();
    mTab = tab;
    switch (tab) {
    case TabType::Profile:
        _profileContent(content);
        break;
    case TabType::Settings: {
        mTitleTapCount = 0;
        UIElement* header = ui_lib::header::create(content, "IDS_SETTINGS_SETTINGS");
        header->getProp<UIPButton>()->setClickCallback(_alive([this] { _onClickOnTitle(); }));
        content->addChild(header);
        _optionContent(content);
        break;
    }
    case TabType::InviteFriends:
        content->addChild(ui_lib::header::create(content, "IDS_INVITE_FRIENDS_MAIN_TITLE"));
        _inviteFriendsContent(content);
        break;
    case TabType::None:
        break;
    }
}

void MainPlayerInfoPopup::_profileContent(UIElement* content) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (profile)
        profile->updatePower();
    content->addChild(ui_lib::header::create(content, "IDS_PROFILE_INFO_TITLE"));
    mNameText = lib::profileContent(content, lib::makeOwnProfileInfo(), true, this);
    if (UIElement* avatar = content->getChild("Avatar")) {
        ui_tools::AlignScope scope(0, 0);
        UIElement* change = ui_lib::empty::create("ChangeAvatar", glm::vec2(32.0f), glm::vec2(0.0f));
        UIPButton* button = change->getProp<UIPButton>();
        button->setStateInfo(0, "avatar_change_btn");
        button->setClickCallback([] { PopupPage::show("ChooseAvatarPopup", nullptr); });
        button->setTouchPadding(glm::vec2(50.0f));
        button->setHighlight(true);
        avatar->addChild(change);
        // The registration outlives the tab: the avatar is looked up again.
        regEvent<game_event::Id::PlayerAvatarChanged>([this] {
            UIElement* shown = _content();
            shown = shown && mTab == TabType::Profile ? shown->getChild("Avatar") : nullptr;
            PlayerProfile* own = PlayerProfile::getInstance();
            if (shown && own)
                shown->getProp<UIPImage>()->setMaterial(
                    lib::avatarIconName(static_cast<uint32_t>(own->getAccount().getAvatarNum())).c_str());
        });
    }
    if (auto* resources = resources_logic::api::ResourcesLogic::get())
        resources->clearNewBadges();
}

void MainPlayerInfoPopup::_refreshName() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (!mNameText || mTab != TabType::Profile || !profile)
        return;
    mNameText->getProp<UIPText>()->setPlainText(profile->getAccount().getDisplayName());
}

void MainPlayerInfoPopup::onPopupClosed(const std::string& name, const Params&) {
    if (name == "SetNamePopup")
        _refreshName();
}

void MainPlayerInfoPopup::_sendSettings() {
    if (PlayerSettings* settings = PlayerSettings::get())
        settings->sendIfChanged();
}

void MainPlayerInfoPopup::_onStartClose() {
    _sendSettings();
    if (auto* push = push_notifications_logic::api::PushNotificationsLogic::get())
        push->markSettingsSeen();
}

void MainPlayerInfoPopup::_onClose() {
    // Closing without the hide effect skips the close start.
    _sendSettings();
    if (mVersionText)
        mVersionText->destroy();
    mVersionText = nullptr;
    mNameText = nullptr;
    mInviteLinkCallback.reset();
}

void MainPlayerInfoPopup::_collectAtlases() {
    PopupPage::_collectAtlases();
    _addAtlases(lib::kAtlases);
    _addAtlases({"player_popups", "ui_marks", "ui_library_extras", "warbase_main_popups", "units_ui",
                 "units_presentation", "commanders", "economy"});
}

} // namespace player_info::ui
