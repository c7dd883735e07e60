#include "sources/Features/PlayerInfo/UI/PlayerInfoUI.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/PlayerInfo/UI/player_info_ui_library.h"
#include "sources/Features/PlayerInfo/UI/player_info_ui_profile.h"
#include "sources/Features/Vip/UI/vip_ui_library.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_progress_bar.h"
#include "sources/Tools/UI/library/ui_library_ribbons.h"
#include "sources/Tools/UI/props/UIPDestroyCallback.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/ui_tools.h"

namespace player_info::ui {
namespace {

constexpr int kHudConfig = 52;
constexpr auto kVipGate = static_cast<ui_tools::OpenedByCampaignParam>(30);
constexpr glm::vec2 kVipPos{0.0f, -52.0f};
constexpr uint32_t kVipRewardUncollected = 58;
constexpr unsigned kBottomCentre = 7;

int ownAvatar() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    return profile ? profile->getAccount().getAvatarNum() : 0;
}

} // namespace

PlayerInfoUI::PlayerInfoUI() {
    regEvent<game_event::Id::PlayerAvatarChanged>([this] { _updateAvatar(); });
    regEvent<game_event::Id::VipLevelUp>([this](unsigned) { _updateVip(); });
    regEvent<game_event::Id::ResourceChanged>([this](int type) {
        if (type == static_cast<int>(gameAPI::resource::Type::PlayerExp))
            _updateExp();
    });
}

PlayerInfoUI::~PlayerInfoUI() {
    if (mRoot)
        mRoot->destroy();
}

void PlayerInfoUI::_forget() {
    mRoot = mAvatar = mExpBar = mVipIcon = nullptr;
}

UIElement* PlayerInfoUI::build(int) {
    if (mRoot)
        mRoot->destroy();
    _forget();
    {
        ui_tools::AlignScope scope(0, 0);
        mRoot = ui_lib::empty::create("PlayerInfoUI", {420.0f, 170.0f}, glm::vec2(0.0f));
    }
    // The page's tree may destroy the block before the block goes.
    mRoot->getProp<UIPDestroyCallback>()->setCallback([this](UIElement*) { _forget(); });
    ui_tools::clearParents();
    ui_tools::pushParent(mRoot);

    PlayerProfile* profile = PlayerProfile::getInstance();
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    {
        ui_tools::AlignScope scope(4, 4);
        mAvatar = lib::avatar(static_cast<uint32_t>(ownAvatar()),
                              lib::avatarFrameByStage(campaign ? campaign->getCurrentStageIndex() : 0),
                              profile ? profile->getPlayerLevel().getLevel() : 0, {9.0f, 9.0f}, 1.0f);
        mAvatar->setAlignAndAnchor(0, 0);
        ui_tools::placeInParent(mAvatar);
        ui_tools::pushParent(mAvatar);
    }
    {
        ui_tools::AlignScope scope(0, 0);
        UIElement* open =
            ui_tools::placeInParent(ui_lib::empty::create("OpenProfile", glm::vec2(50.0f), glm::vec2(0.0f)));
        UIPButton* button = open->getProp<UIPButton>();
        button->setStateInfo(0, "avatar_settings_btn");
        button->setClickCallback([] { PopupPage::show("MainPlayerInfoPopup", nullptr); });
        button->setTouchPadding(glm::vec2(50.0f));
        button->setHighlight(true);
    }
    {
        ui_tools::AlignScope scope(kBottomCentre, 1);
        mExpBar = ui_lib::progress_bar::create("ExpBar", ui_lib::progress_bar::Type::Type1,
                                               ui_lib::progress_bar::Color::Color2, {80.0f, 0.0f},
                                               {0.0f, -7.0f}, true, false);
        mExpBar->getProp<UIPHint>()->setContent(lib::experienceHint, 1, glm::vec2(0.0f), glm::vec2(0.0f));
        ui_tools::placeInParent(mExpBar);
    }
    if (ui_tools::getOpenedByCampaign(kHudConfig, kVipGate, ui_tools::OpenedByCampaignCategory::HudButtons)) {
        ui_tools::AlignScope scope(4, 4);
        mVipIcon = vip::ui::lib::iconHUD(kVipPos);
        mVipIcon->setAlign(kBottomCentre);
        ui_tools::placeInParent(mVipIcon);
    }
    ui_tools::clearParents();
    _updateExp();
    _updateVip();
    return mRoot;
}

void PlayerInfoUI::_updateExp() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (mExpBar && profile)
        ui_lib::progress_bar::setValue(profile->getPlayerLevel().getProgressPercent(), 100, mExpBar);
}

void PlayerInfoUI::_updateVip() {
    if (!mVipIcon)
        return;
    UIElement* parent = mVipIcon->getParent();
    mVipIcon->destroy();
    ui_tools::AlignScope scope(4, 4);
    mVipIcon = vip::ui::lib::iconHUD(kVipPos);
    mVipIcon->setAlign(kBottomCentre);
    mVipIcon->addChild(
        UIPNotification::createForPossibility(kVipRewardUncollected, 0, {16.0f, -15.0f}, 0.6f));
    parent->addChild(mVipIcon);
}

void PlayerInfoUI::_updateAvatar() {
    if (mAvatar)
        mAvatar->getProp<UIPImage>()->setMaterial(
            lib::avatarIconName(static_cast<uint32_t>(ownAvatar())).c_str());
}

} // namespace player_info::ui
