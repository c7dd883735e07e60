#include "sources/Features/Vip/UI/VipInfoPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/RewardsLogic/UI/RewardPopup.h"
#include "sources/Features/Shop/UI/ShopByHardPopupParams.h"
#include "sources/Features/Vip/Api/Vip.h"
#include "sources/Features/Vip/UI/VipNewLevelPopup.h"
#include "sources/Features/Vip/UI/vip_ui_library.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_screen_layer.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <string>

namespace vip::ui {
namespace {

// The info popup's open and hide effects run a little longer than a page's.
constexpr float kPopupEffectTime = 0.3f;

uint32_t vipLevel() {
    const api::VipFacts* vip = api::VipFacts::get();
    return vip ? vip->getLevel() : 0;
}

bool inOwnMode() {
    return gameAPI::context::getMode() == gameAPI::context::Mode::Owner;
}

constexpr auto kLevelChanged = static_cast<unsigned short>(game_event::Id::VipLevelUp);
constexpr auto kContractBought = static_cast<unsigned short>(game_event::Id::ContractBought);

const char* arrowName(VipInfoPopup::DirectionType direction) {
    return direction == VipInfoPopup::DirectionType::Left ? "Left" : "Right";
}

} // namespace

void registerPopups() {
    static PopupCreator<VipInfoPopup> vipInfoPopup(VipInfoPopup::getPageName());
    static PopupCreator<VipNewLevelPopup> vipNewLevelPopup(VipNewLevelPopup::getPageName());
}

bool VipInfoPopup::_validateCreationParam(Params& params) {
    if (params.holds<unsigned>())
        mRequestedLevel = params.getValue<unsigned>();
    return true;
}

UIElement* VipInfoPopup::_screen() const {
    return getRoot() ? getRoot()->getChild("Screen") : nullptr;
}

void VipInfoPopup::_onShow() {
    mShownLevel = mRequestedLevel != 0 ? mRequestedLevel : vipLevel();
    if (mShownLevel == 0)
        mShownLevel = api::VipFacts::getMaxLevel();
    PopupPage::_onShow();
    ui_tools::clearParents();
    UIElement* screen = ui_lib::screen_layer::create(getRoot());

    auto guarded = [alive = getLivenessToken(), this](void (VipInfoPopup::*action)()) {
        return [alive, this, action] {
            if (!alive.expired())
                (this->*action)();
        };
    };
    UIElement* close =
        ui_lib::button::createIcon("CloseBtn", ui_lib::button::Color::Color7, "button_icon_close_2",
                                   guarded(&VipInfoPopup::_close), {34.0f, 32.0f}, false);
    screen->addChild(close);
    close->setAlign(UIElement::Align::TopRight);
    UIElement* shop = ui_lib::button::createIcon(
        "ShopBtn", ui_lib::button::Color::Color1, "button_icon_shop",
        [] { PopupPage::show(shop::ui::ShopByHardPopupParams::getPageName(), Params(), nullptr); },
        {93.0f, 32.0f}, false);
    screen->addChild(shop);
    shop->setAlign(UIElement::Align::TopRight);
    // The points panel stands in the screen's top left corner, as the buttons
    // stand in its top right one.
    UIElement* points = lib::panel(false, {38.0f, 33.0f});
    points->setAlign(UIElement::Align::TopLeft);
    screen->addChild(points);
    screen->addChild(_arrowButton(DirectionType::Left));
    screen->addChild(_arrowButton(DirectionType::Right));
    screen->addChild(_createWindow(mShownLevel));

    const uint32_t level = vipLevel();
    const uint32_t bonusLevel = api::VipFacts::getFirstPurchaseBonusLevels();
    PlayerProfile* profile = PlayerProfile::getInstance();
    const bool buyer = profile && profile->getAccount().isBuyer();
    if (level < bonusLevel && !buyer) {
        ui_lib::text::Info style;
        style.size = Font::Size::S17;
        // In the row of the close and shop buttons: centred 2 above the
        // screen's top, half of it would be off the screen.
        UIElement* warning = ui_lib::text::createLocalized(
            "ShopWarning", level == 0 ? "IDS_VIP_INFO_LEVEL_0_WARNING" : "IDS_VIP_INFO_LEVEL_WARNING",
            {{"&level", std::to_string(bonusLevel), nullptr, false}}, {127.0f, 32.0f}, style, {480.0f, 32.0f},
            false);
        screen->addChild(warning);
        warning->setAnchor(5);
        warning->setAlign(2);
    }

    mUncollectedLevels.clear();
    const api::Vip* vip = api::Vip::get();
    for (uint32_t i = 1; vip && i <= api::VipFacts::getMaxLevel(); ++i)
        if (i <= level && !vip->isLevelRewardCollected(i))
            mUncollectedLevels.push_back(i);
    _updateArrows();
    // The registrations end with the page, as its own listener's do.
    event::regListener(kLevelChanged, this);
    event::regListener(kContractBought, this);
    regEvent<game_event::Id::VipLevelRewardCollected>(
        [this](unsigned collected) { _onLevelRewardCollected(collected); });
}

UIElement* VipInfoPopup::_arrowButton(DirectionType direction) {
    const bool right = direction == DirectionType::Right;
    UIElement* arrow =
        ui_lib::image::create(arrowName(direction), "arrow_button_panel", {right ? 383.0f : -383.0f, 30.0f});
    arrow->setZOrder(20);
    arrow->getProp<UIPImage>()->setFlipX(right);
    arrow->getProp<UIPButton>()->setClickCallback([alive = getLivenessToken(), this, direction] {
        if (!alive.expired())
            _changeLevel(direction);
    });
    UIElement* back = ui_lib::image::create("_bkg", "arrow_button_triangle_bkg", {0.0f, 1.0f});
    back->getProp<UIPImage>()->setFlipX(right);
    arrow->addChild(back);
    if (inOwnMode())
        arrow->addChild(UIPNotification::create({right ? -22.0f : 22.0f, 0.0f}, 0.6f));
    return arrow;
}

UIElement* VipInfoPopup::_createWindow(uint32_t level) {
    UIElement* skin = ui_lib::skin::create({640.0f, 561.0f}, {0.0f, 35.0f}, 2);
    skin->setZOrder(int(level) * 100 + 10);
    UIElement* paper = ui_lib::paper::createInPopup(skin);
    skin->addChild(paper);
    paper->addChild(ui_lib::header::create(paper, "IDS_VIP_INFO_TITLE",
                                           {{"&level", std::to_string(level), nullptr, false}}));
    UIElement* scroller = ui_lib::scroller::createVertical({603.0f, 433.0f}, {0.0f, 30.0f});
    paper->addChild(scroller);
    lib::scrollList(scroller, lib::listOfRewardsAndBonuses(level, true, [alive = getLivenessToken(), this] {
                        if (!alive.expired())
                            _collectReward();
                    }));
    return skin;
}

void VipInfoPopup::_updateArrows() {
    UIElement* screen = _screen();
    if (!screen)
        return;
    const uint32_t maxLevel = api::VipFacts::getMaxLevel();
    const auto update = [&](DirectionType direction, bool atEnd, bool waiting) {
        UIElement* arrow = screen->getChild(arrowName(direction));
        if (!arrow)
            return;
        arrow->setDisabled(atEnd, true);
        arrow->setSaturation(atEnd ? 0.0f : 1.0f, true);
        if (UIElement* marker = arrow->getChild("Notification"))
            UIPNotification::setVisible(marker, waiting);
    };
    update(DirectionType::Left, mShownLevel <= 1,
           std::any_of(mUncollectedLevels.begin(), mUncollectedLevels.end(),
                       [this](uint32_t level) { return level < mShownLevel; }));
    update(DirectionType::Right, mShownLevel >= maxLevel,
           std::any_of(mUncollectedLevels.begin(), mUncollectedLevels.end(),
                       [this](uint32_t level) { return level > mShownLevel; }));
}

void VipInfoPopup::_showLevel(uint32_t level, bool dropOldAtOnce) {
    UIElement* screen = _screen();
    if (!screen)
        return;
    mPreviousWindow = screen->getChild("Skin");
    if (dropOldAtOnce && mPreviousWindow) {
        mPreviousWindow->destroy();
        mPreviousWindow = nullptr;
    }
    mShownLevel = level;
    // The arrows follow the level now shown.
    _updateArrows();
    screen->addChild(_createWindow(level));
}

void VipInfoPopup::_changeLevel(DirectionType direction) {
    const bool left = direction == DirectionType::Left;
    if ((left && mShownLevel <= 1) || (!left && mShownLevel >= api::VipFacts::getMaxLevel()))
        return;
    _showLevel(left ? mShownLevel - 1 : mShownLevel + 1, false);
    if (mPreviousWindow) {
        mPreviousWindow->destroy();
        mPreviousWindow = nullptr;
    }
}

void VipInfoPopup::_collectReward() {
    api::Vip* vip = api::Vip::get();
    if (!vip || !vip->collectLevelReward(mShownLevel))
        return;
    PopupPage::show(rewards_logic::ui::RewardPopupParams::getPageName(),
                    Params(vip->getLevelReward(mShownLevel)), nullptr);
}

void VipInfoPopup::_onLevelRewardCollected(uint32_t level) {
    mUncollectedLevels.erase(std::remove(mUncollectedLevels.begin(), mUncollectedLevels.end(), level),
                             mUncollectedLevels.end());
    if (level != mShownLevel) {
        _updateArrows();
        return;
    }
    // The collect button may be in the window replaced here: the engine
    // frees destroyed elements only after the touch dispatch, so a running
    // callback outlives its button.
    _showLevel(mShownLevel, true);
}

void VipInfoPopup::onEvent(unsigned short id, void* param) {
    if (id == kLevelChanged || id == kContractBought)
        _showLevel(vipLevel(), true);
    else
        PopupPage::onEvent(id, param);
}

void VipInfoPopup::_initShowUIEffect() {
    _createUIEffect(
        "OpenPopup",
        {UIEffectItem("Screen.VipIcon", {0.0f, 50.0f}), UIEffectItem("Screen.CloseBtn", {0.0f, 50.0f}),
         UIEffectItem("Screen.ShopBtn", {0.0f, 50.0f}), UIEffectItem("Screen.ShopWarning", {0.0f, 50.0f}),
         UIEffectItem("Screen.Skin", {0.0f, -50.0f}), UIEffectItem("Screen.Left", {-50.0f, 0.0f}),
         UIEffectItem("Screen.Right", {50.0f, 0.0f})},
        nullptr, 0.0f, kPopupEffectTime);
}

void VipInfoPopup::_initHideUIEffect() {
    _createUIEffect(
        "HidePopup",
        {UIEffectItem("Screen.VipIcon", {0.0f, -50.0f}), UIEffectItem("Screen.CloseBtn", {0.0f, -50.0f}),
         UIEffectItem("Screen.ShopBtn", {0.0f, -50.0f}), UIEffectItem("Screen.ShopWarning", {0.0f, -50.0f}),
         UIEffectItem("Screen.Skin", {0.0f, 50.0f}), UIEffectItem("Screen.Left", {-50.0f, 0.0f}),
         UIEffectItem("Screen.Right", {50.0f, 0.0f})},
        kPopupEffectTime);
}

} // namespace vip::ui
