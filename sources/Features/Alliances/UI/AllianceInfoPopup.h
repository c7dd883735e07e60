// One alliance as the player sees it: title, member count, war rating
// panel, description, external id, the members grouped by rank and an
// action area that depends on who looks (the own alliance's chat, exit and
// settings; another's admission and join). A leader taps a member for a
// menu of member actions. Main thread only; the page manager owns the popup.
#pragma once

#include "sources/CommonApi/PlayerInfo/AlienProfile.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Alliances/Api/Alliances.h"
#include "sources/Tools/VantorTimer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace alliances::ui {

class AllianceInfoPopup : public PopupPage {
public:
    static constexpr const char* kPageName = "AllianceInfoPopup";
    static constexpr float kMenuItemHeight = 45.0f;

    struct PopupParam {
        std::shared_ptr<api::Alliance> alliance;
        // 1: no action area, even for the own alliance.
        int hideActions = 0;
    };

    static const char* getPageName() { return kPageName; }
    static void registerPopup();

    // The online circle's tint for a member silent for `seconds`.
    static uint32_t onlineColor(uint32_t seconds, uint32_t yellowSec, uint32_t redSec);
    // The text beside the circle: the largest whole unit ago, or online
    // within the last 15 minutes.
    static std::string onlineText(uint32_t seconds);
    // The link opened for the alliance chat, "https://" added when it has
    // no scheme; empty when it is no web address (lib::chatAddress).
    static std::string chatURL(const std::string& socialLink);

    ~AllianceInfoPopup() override;

    using ParamTypes = PageParamTypes<std::shared_ptr<api::Alliance>, PopupParam>;
    bool _validateCreationParam(Params& params) override;
    void _collectAtlases() override;
    void _onShow() override;
    bool _onUpdate(float dt) override;
    bool _preProcessInputEvent(InputEvent& touch) override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    void _onStartClose() override;
    void onPopupClosed(const std::string& name, const Params& params) override;

    bool isMenuOpen() const { return mMemberActionsMenu != nullptr; }
    float getMenuFade() const { return mMenuFade; }

private:
    bool _isOwn() const;
    bool _isLeader() const;
    void _createContent();
    void _createRatingPanel(UIElement* paper);
    // A tinted star with its shadow, for one side of the place.
    UIElement* _createRatingStar(int align);
    void _createDescription(UIElement* paper);
    void _updateScroller();
    void _updateContextItems();
    void _fillOwnActions();
    void _fillOtherActions();
    void _updateDescription();
    UIElement* _createMemberCell(unsigned index);
    UIElement* _createMemberItem(unsigned index, const gameAPI::AlienProfile& member);
    UIElement* _createOnlineIndicator(const gameAPI::AlienProfile& member, const glm::vec2& pos);
    UIElement* _createLockedButton(const char* label, const glm::vec2& pos, bool locked);
    void _onMember(unsigned index, UIElement* row);
    void _onMemberAction(api::Alliances::MemberAction action, const gameAPI::AlienProfile& member);
    void _hideMemberActions();
    void _forgetMemberActions();
    void _applyMenuFade();
    void _onJoin();
    void _onChat();
    void _showDescription(bool plain);
    void _onHelp();
    void _cancelMembersRequest();
    std::function<void()> _guarded(void (AllianceInfoPopup::*method)());

    std::shared_ptr<api::Alliance> mAlliance;
    int mHideActions = 0;
    uint32_t mMembersRequest = 0;
    UIElement* mMemberActionsMenu = nullptr;
    UIElement* mMemberActionsShade = nullptr;
    int mMenuFadeDir = 0;
    float mMenuFade = 0.0f;
    uint32_t mOfflineRedSec = 0;
    uint32_t mOfflineYellowSec = 0;
    // Started by the leave event: the popup closes on the next timer tick,
    // outside the event's delivery and outside its own update.
    Timer::Owner mCloseTimer;
};

} // namespace alliances::ui
