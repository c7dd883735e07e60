// The invite-friends tab of the player popup: three friend slots with their
// rewards, and the invite link copied or shared.
#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Context/Protocol/Proto/invited_players.pb.h"
#include "sources/Features/PlayerInfo/Api/InviteFriendsLogic.h"
#include "sources/Features/PlayerInfo/Api/player_info_protocol.h"
#include "sources/Features/PlayerInfo/UI/MainPlayerInfoPopup.h"
#include "sources/Features/PlayerInfo/UI/player_info_ui_library.h"
#include "sources/Features/RewardsLogic/UI/RewardPopup.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_hints.h"
#include "sources/Tools/UI/library/ui_library_progress_bar.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/ui_tools.h"

#include <string>

namespace player_info::ui {
namespace {

using api::InviteFriendsLogic;

constexpr float kSlotX[] = {-307.0f, 0.0f, 307.0f};
constexpr float kProgressX[] = {1.0f, 0.0f, -1.0f};
constexpr uint32_t kLightGrey = 0xFFC6C6C6u;
constexpr unsigned kCentreLeft = 3;

ui_lib::text::Info style(Font::Size size, uint32_t color) {
    ui_lib::text::Info info;
    info.font = Font::Name::TahomaBold;
    info.size = size;
    info.color = color;
    return info;
}

UIElement* localizedText(const char* key, const glm::vec2& area, const ui_lib::text::Info& textStyle,
                         const glm::vec2& pos) {
    return ui_lib::text::createLocalized(key, area, textStyle, pos, true);
}

// A mark over every card of a reward.
void markCards(UIElement* reward, const char* image, const glm::vec2& pos, float scale, float alpha) {
    for (UIElement* card = reward ? reward->getFirstChild() : nullptr; card; card = card->getNext()) {
        UIElement* mark = ui_lib::image::create("Mark", image, pos, scale);
        mark->setAlpha(alpha, false);
        mark->setZOrder(10);
        card->addChild(mark);
    }
}

} // namespace

void MainPlayerInfoPopup::_inviteFriendsContent(UIElement* content) {
    content->addChild(localizedText("IDS_INVITE_FRIENDS_MAIN_DESC", {800.0f, -2.0f},
                                    style(Font::Size::S15, 0xFF000000u), {0.0f, -189.0f}));
    for (unsigned slot = 0; slot < InviteFriendsLogic::kMaxInvitedFriends; ++slot)
        content->addChild(_createInviteFriendsItem(slot));
    UIElement* track = ui_lib::scaled_bg::create("Track", "bar_bkg_%s", {922.0f, 30.0f}, {0.0f, 149.0f});
    track->setZOrder(3);
    for (float x : {-153.0f, 153.0f})
        track->addChild(ui_lib::line::create({2.0f, 26.0f}, {x, 0.0f}, 0xFF8A8985u, 1.0f));
    content->addChild(track);
    content->addChild(lib::iconButton(
        "CopyButton", 5, "invite_friends_icon_copy", "IDS_INVITE_FRIENDS_MAIN_BUTTON_COPY_LINK",
        {130.0f, -2.0f}, uint32_t(Font::Size::S20), _alive([this] { _onCopyLink(); }), {-120.0f, 214.0f}));
    content->addChild(lib::iconButton(
        "ShareButton", 1, "invite_friends_icon_share", "IDS_INVITE_FRIENDS_MAIN_BUTTON_SHARE",
        {130.0f, -1.0f}, uint32_t(Font::Size::S20), _alive([this] { _onShare(); }), {120.0f, 214.0f}));
    if (InviteFriendsLogic* logic = InviteFriendsLogic::get())
        logic->saveUpdateTimestamp();
}

UIElement* MainPlayerInfoPopup::_createInviteFriendsItem(unsigned int slot) {
    const InviteFriendsLogic* logic = InviteFriendsLogic::get();
    const bool joined = logic && slot < logic->getInvitedFriendsCount();
    const bool collected = joined && logic->isRewardCollected(slot);
    const std::string image = "invite_friends_image_" + std::to_string(slot + 1);
    UIElement* item = ui_lib::image::create("Slot", image.c_str(), {kSlotX[slot], -13.0f});

    if (joined) {
        const gameAPI::AlienProfile& friendProfile = logic->getInvitedFriendProfile(slot);
        UIElement* avatar = lib::avatar(friendProfile, {-120.0f, -120.0f}, 0.75f);
        avatar->getProp<UIPButton>()->setClickCallback([info = lib::makeProfileInfo(friendProfile)] {
            PopupPage::show("AnotherPlayerInfoPopup", Page::Params(info), nullptr);
        });
        item->addChild(avatar);
        // Another player's name is shown as written.
        UIElement* name = ui_lib::text::create("Name", "", {200.0f, -1.0f},
                                               style(Font::Size::S17, 0xFFFFFFFFu), {-77.0f, -133.0f}, false);
        name->getProp<UIPText>()->setPlainText(friendProfile.getName().data());
        name->setAnchor(kCentreLeft);
        item->addChild(name);
        item->addChild(ui_lib::image::create("PowerIcon", "player_icon_power", {-68.0f, -109.0f}));
        UIElement* power = ui_lib::text::create(
            "Power",
            ui_tools::numberToString(static_cast<unsigned long long>(friendProfile.getPower()), true).data(),
            {120.0f, -1.0f}, style(Font::Size::S15, 0xFFFFFF99u), {-54.0f, -109.0f}, false);
        power->setAnchor(kCentreLeft);
        power->getProp<UIPHint>()->setContent(
            ui_lib::hint::hintFactory("IDS_COMMON_OVERALL_POWER", "IDS_HINT_COMMON_OVERALL_POWER", {}), 0,
            glm::vec2(0.0f), glm::vec2(0.0f));
        item->addChild(power);
    } else {
        item->addChild(ui_lib::image::create("Avatar", "icon_avatar_empty", {-120.0f, -120.0f}, 0.6f));
        UIElement* name =
            ui_lib::text::createLocalized("Name", "IDS_INVITE_FRIENDS_MAIN_FRIEND_NAME", {200.0f, -1.0f},
                                          style(Font::Size::S17, kLightGrey), {-77.0f, -120.0f}, false);
        name->setAnchor(kCentreLeft);
        item->addChild(name);
    }

    UIElement* reward = ui_lib::reward::availableAt(InviteFriendsLogic::getReward(slot), {0.0f, 56.0f}, 4,
                                                    ui_lib::reward::LockedType::None, true, false, 0.24f);
    if (reward) {
        if (collected)
            markCards(reward, "check_box_2_marker", {23.0f, -23.0f}, 0.5f, 1.0f);
        else if (!joined)
            markCards(reward, "icon_lock", {25.0f, -17.0f}, 0.6f, 0.6f);
        item->addChild(reward);
    }

    if (collected || !joined) {
        item->addChild(localizedText(collected ? "IDS_SHOPS_CHAIN_OFFER_COLLECTED"
                                               : "IDS_INVITE_FRIENDS_MAIN_STATUS_LOCKED",
                                     {240.0f, -2.0f}, style(Font::Size::S15, kLightGrey), {0.0f, 117.0f}));
    } else {
        UIElement* collect = ui_lib::button::createSmallColor2(
            "IDS_COMMON_BUTTON_COLLECT", _alive([this, slot] { _collectInviteReward(slot); }),
            {0.0f, 117.0f});
        collect->setZOrder(4);
        UIElement* marker = UIPNotification::create({65.0f, -14.0f}, 0.5f);
        collect->addChild(marker);
        UIPNotification::setVisible(marker, true);
        item->addChild(collect);
        item->addChild(ui_lib::glow::create({280.0f, 100.0f}, {0.0f, 117.0f}, 0xFFFF9C00u, 1.0f));
    }

    const std::string caption = "IDS_INVITE_FRIENDS_MAIN_FRIEND_" + std::to_string(slot + 1);
    UIElement* captionText =
        localizedText(caption.c_str(), {280.0f, -2.0f}, style(Font::Size::S15, 0xFFFFFFFFu), {0.0f, 161.0f});
    captionText->setZOrder(4);
    item->addChild(captionText);
    UIElement* progress = ui_lib::progress_bar::createColor3("Progress", {302.0f, 23.0f},
                                                             {kProgressX[slot], 161.0f}, false, false);
    // The caption is the piece's label: the bar shows its fill only.
    ui_lib::progress_bar::setContent(nullptr, "", progress, joined ? 1.0f : 0.0f);
    item->addChild(progress);
    return item;
}

void MainPlayerInfoPopup::_collectInviteReward(unsigned int slot) {
    InviteFriendsLogic* logic = InviteFriendsLogic::get();
    if (!logic || slot >= logic->getInvitedFriendsCount() || !logic->canCollectReward(slot))
        return;
    logic->collectReward(slot);
    _selectTab(TabType::InviteFriends, true);
    const gameAPI::Reward reward = InviteFriendsLogic::getReward(slot);
    if (!reward.isEmpty())
        PopupPage::show(rewards_logic::ui::RewardPopupParams::getPageName(), Params(reward), nullptr);
}

void MainPlayerInfoPopup::_requestInviteLink(std::function<void(const String&)> use) {
    // The tab can be opened on a closed programme, which hands out no link.
    InviteFriendsLogic* logic = InviteFriendsLogic::get();
    if (!logic || !logic->isAvailable())
        return;
    // Only the latest request's callback lives, and only as long as the popup.
    mInviteLinkCallback = std::make_shared<std::function<void(String)>>([use = std::move(use)](String link) {
        if (!link.empty())
            use(link);
    });
    logic->generateInviteLink(mInviteLinkCallback);
}

void MainPlayerInfoPopup::_onCopyLink() {
    _requestInviteLink([](const String& link) {
        if (platform::copyToClipboard(link.data()))
            InGameNotification::show(localization::getString("IDS_INVITE_FRIENDS_NOTIFICATION_LINK_COPIED",
                                                             "IDS_INVITE_FRIENDS_NOTIFICATION_LINK_COPIED"));
        api::protocol::action_trackInvitedPlayersButtonClicked(
            proto_vantor::invited_players::COPY_URL_BUTTON);
    });
}

void MainPlayerInfoPopup::_onShare() {
    _requestInviteLink([](const String& link) {
        platform::shareText(link.data());
        api::protocol::action_trackInvitedPlayersButtonClicked(proto_vantor::invited_players::SHARE_BUTTON);
    });
}

} // namespace player_info::ui
