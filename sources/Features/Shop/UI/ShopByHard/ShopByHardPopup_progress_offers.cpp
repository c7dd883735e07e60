// The premium shop's progress offers tab: a sub-tab per offer (campaign, HQ,
// hero), the selected offer's rewards as a row of cards to collect, and the
// buy button with its discount while the offer is not bought.
#include "sources/Features/Shop/UI/ShopByHard/ShopByHardPopup.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPMask.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Features/RewardsLogic/UI/RewardPopup.h"
#include "sources/Features/Shop/UI/ShopByHard/ShopProgressOffersPopup.h"
#include "sources/Features/Shop/UI/ShopByHard/progress_offers_widgets.h"
#include "sources/Features/Shop/UI/ShopByHard/shop_sub_tabs.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_ribbons.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

namespace shop::ui {
namespace {

using Align = UIElement::Align;
using Logic = api::ShopProgressOffersLogic;
using ProgressType = Logic::ShopType;

struct SubTab {
    const char* side;
    float x;
    const char* title;
    uint32_t possibilities[2];
    const char* bottom;
    const char* unlock;
};
constexpr SubTab kSubTabs[] = {
    {"left",
     -241.0f,
     "IDS_SHOPS_PROGRESS_TITLE_BIG",
     {83, 84},
     "IDS_SHOPS_PROGRESS_BOTTOM_CAMPAIGN",
     "IDS_SHOPS_PROGRESS_UNLOCK_CAMPAIGN"},
    {"center",
     0.0f,
     "IDS_SHOPS_PROGRESS_TITLE_MEDIUM",
     {85, 86},
     "IDS_SHOPS_PROGRESS_BOTTOM_HQ",
     "IDS_SHOPS_PROGRESS_UNLOCK_HQ"},
    {"right",
     241.0f,
     "IDS_SHOPS_PROGRESS_TITLE_SMALL",
     {87, 88},
     "IDS_SHOPS_PROGRESS_BOTTOM_HERO",
     "IDS_SHOPS_PROGRESS_UNLOCK_HERO"},
};
constexpr uint32_t kCompletedColor = 0xFF00CCFFu;
constexpr float kScrollerLeft = 215.0f;
constexpr float kItemStep = 230.0f;
constexpr glm::vec2 kItemSize{218.0f, 330.0f};

using sub_tabs::param;

ui_lib::text::Info whiteText(Font::Size size, bool shadow) {
    return sub_tabs::textStyle(Font::Name::TahomaBold, size, 0xFFFFFFFFu, shadow);
}

bool isCompleted(const Logic& logic, ProgressType type) {
    return logic.isAllCollected(type);
}

bool allCompleted() {
    const Logic* logic = Logic::get();
    return !logic || (isCompleted(*logic, ProgressType::Campaign) && isCompleted(*logic, ProgressType::Hq) &&
                      isCompleted(*logic, ProgressType::Unit));
}

const SubTab& subTabOf(ProgressType type) {
    return kSubTabs[std::clamp(static_cast<int>(type), 0, 2)];
}

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

// The item card's title: the level reached, or the campaign's name.
UIElement* itemTitle(const Logic::Item& item) {
    ui_lib::text::Info style = whiteText(Font::Size::S25, true);
    UIElement* title = nullptr;
    if (item.type == ProgressType::Campaign) {
        const std::string key =
            "IDS_CAMPAIGN_NAME_" +
            upper(gameAPI::countryToString(static_cast<gameAPI::Country>(item.conditionValue)));
        title = ui_lib::text::createLocalized("Title", key.c_str(), {190.0f, -1.0f}, style, {0.0f, -146.0f},
                                              true);
    } else {
        const char* key = item.type == ProgressType::Unit ? "IDS_SHOPS_PROGRESS_TARGET_HERO"
                                                          : "IDS_SHOPS_PROGRESS_TARGET_HQ";
        title =
            ui_lib::text::createLocalized("Title", key, param("&level", std::to_string(item.conditionValue)),
                                          {190.0f, -1.0f}, style, {0.0f, -146.0f}, true);
    }
    title->setZOrder(10);
    return title;
}

} // namespace

uint32_t ShopByHardPopup::_getProgressOfferTimeLeft(api::ShopProgressOffersLogic::ShopType type) {
    return progress_offers::discountSecondsLeft(type);
}

void ShopByHardPopup::_progressOffersRefresh() {
    // A purchase or a popup may answer after the player left the tab.
    if (mShopType.shopTypeEnum != ShopTypeEnum::progress)
        return;
    if (allCompleted()) {
        _recreateTabs();
        return;
    }
    if (_progressOffersRedrawTabs())
        _progressOffersOnSelectTab(static_cast<ProgressType>(mProgressOffersType), false);
}

bool ShopByHardPopup::_progressOffersRedrawTabs() {
    const Logic* logic = Logic::get();
    if (!logic)
        return false;
    if (isCompleted(*logic, static_cast<ProgressType>(mProgressOffersType)))
        for (int type = 0; type < 3; ++type)
            if (!isCompleted(*logic, static_cast<ProgressType>(type))) {
                mProgressOffersType = type;
                break;
            }
    if (isCompleted(*logic, static_cast<ProgressType>(mProgressOffersType))) {
        TOLMAR_SOFT_ASSERT_MSG(!"Error! Need select other shop tab.", "type: '%d'", mProgressOffersType);
        _close();
        return false;
    }
    mProgressOffersTimers.clear();
    UIElement* content = getRoot() ? getRoot()->getChild("Content") : nullptr;
    if (!content)
        return false;
    const float top = _getContentTop();
    const auto makeTab = [&](UIElement* tabs, int index, const std::string& group) {
        const SubTab& sub = kSubTabs[index];
        const auto type = static_cast<ProgressType>(index);
        UIElement* tab = sub_tabs::createTab(tabs, index, sub.side, {sub.x, top - 7.0f});
        UIPButton* button = tab->getProp<UIPButton>();
        if (isCompleted(*logic, type)) {
            const std::string off = std::string("shop_tab_") + sub.side + "_off";
            button->setStateInfo(UIPButton::State::Disabled, off.c_str(), glm::vec2(0.0f), glm::vec2(1.0f),
                                 kCompletedColor);
            tab->setDisabled(true, true);
        } else {
            button->setTouchFlag(true);
            button->setGroup(group);
            button->setClickCallback(_guarded([this, type] { _progressOffersOnSelectTab(type, true); }));
        }
        if (index == mProgressOffersType)
            button->setSelected(true);
        sub_tabs::labelTab(tab, sub.title, -1.0f);
        sub_tabs::markTab(tab, sub.possibilities[0], sub.possibilities[1]);
        _progressOffersAddTimer(tab, type, {80.0f, -18.0f});
        return tab;
    };
    sub_tabs::buildRow(content, this, top, {top + 23.0f, top + 366.0f}, makeTab);
    return true;
}

void ShopByHardPopup::_progressOffersOnSelectTab(api::ShopProgressOffersLogic::ShopType type, bool animated) {
    int previous = 0;
    UIElement* outer = _selectSubTab(animated, static_cast<int>(type), mProgressOffersType, previous,
                                     [this, type] { _progressOffersOnSelectTab(type, false); });
    if (!outer)
        return;
    const bool same = previous == mProgressOffersType;
    int keptPercent = 0;
    bool keepScroll = false;
    if (UIElement* old = outer->getChildByPath("Content.Scroller"); old && same) {
        keptPercent = old->getProp<UIPScroller>()->getScrollPercent();
        keepScroll = true;
    }
    UIElement* content = sub_tabs::replaceContent(outer, *this);
    if (!_progressOffersRedrawTabs())
        return;
    // The redraw may have chosen another offer.
    type = static_cast<ProgressType>(mProgressOffersType);
    _createBackground(content);

    Logic* logic = Logic::get();
    const float top = _getContentTop();
    UIElement* scroller =
        ui_lib::scroller::create("Scroller", glm::vec2(10.0f), {kScrollerLeft, top - 15.0f});
    scroller->setAlignAndAnchor(Align::CenterLeft, Align::CenterLeft);
    content->addChild(scroller);
    logic->markRewardsSeen(type);
    const std::vector<Logic::Item> items = logic->getShopInfo(type).items;
    for (size_t i = 0; i < items.size(); ++i) {
        UIElement* card = _progressOffersCreateItem(items[i]);
        card->setAlignAndAnchor(Align::TopLeft, Align::TopLeft);
        card->setPos({kItemStep * static_cast<float>(i), 0.0f}, true);
        scroller->getProp<UIPScroller>()->addElement(card);
        _addAnimatedItem(card, 0);
    }
    sub_tabs::fitScroller(scroller, *this, kScrollerLeft, 331.0f);
    if (keepScroll)
        scroller->getProp<UIPScroller>()->setScrollPercent(keptPercent);

    const Logic::DiscountType discount = logic->getDiscountType(type);
    if (!logic->isPurchased(type)) {
        mProgressOffersPurchaseCallback = std::make_shared<Logic::Callback>([this](bool success) {
            if (success)
                _progressOffersRefresh();
        });
        UIElement* button =
            ui_lib::button::create("ButtonBuy", ui_lib::button::Type::Normal, ui_lib::button::Color::Color0,
                                   _guarded([this, type, discount] {
                                       Logic* buyer = Logic::get();
                                       if (!buyer)
                                           return;
                                       const gameAPI::Purchasable::PurchaseError error =
                                           buyer->checkPurchase(type, discount);
                                       if (error != gameAPI::Purchasable::NoErrors) {
                                           ui_lib::notifyRequestError(static_cast<int>(error));
                                           return;
                                       }
                                       buyer->buy(type, discount, mProgressOffersPurchaseCallback);
                                   }),
                                   {380.0f, top + 200.0f});
        _progressOffersAddTimer(button, type, {70.0f, -20.0f});
        content->addChild(button);
        progress_offers::addPriceLabels(button, type);
        _addAnimatedItem(button, 0);
    }
    if (content->getChild("Background")) {
        ui_lib::text::Info style = whiteText(Font::Size::S17, true);
        style.lineLayout = 1;
        const char* key =
            logic->isPurchased(type) ? "IDS_SHOPS_PROGRESS_BOTTOM_UNLOCKED" : subTabOf(type).bottom;
        UIElement* bottom = ui_lib::text::createLocalized(
            "Bottom", key, param("&gold", std::to_string(logic->getGoldAmount(type, true))), {600.0f, -2.0f},
            style, {20.0f, 195.0f}, false);
        bottom->setAlignAndAnchor(Align::CenterLeft, Align::CenterLeft);
        content->addChild(bottom);
        _addAnimatedItem(bottom, 0);
    }
    if (!same)
        _playItemsAnim(true, nullptr);
    const std::string list = std::string("ProgressOffers_") + Logic::shopTypeToString(type);
    game_analytics::logViewItemList(list.c_str(), {Logic::getPurchaseId(type, discount).data()});
}

UIElement* ShopByHardPopup::_progressOffersCreateItem(const api::ShopProgressOffersLogic::Item& item) {
    const bool reached = Logic::isConditionReached(item);
    const bool lit = item.isCollected || reached;
    int z = 0;
    const std::string name = "name_" + std::to_string(item.index);
    UIElement* card = _createCardPanel(name.c_str(), kItemSize, lit ? 0xFF55ED3Bu : 0xFFD2D2D2u, z, false);
    UIElement* root = ui_lib::empty::create("Root", kItemSize, glm::vec2(0.0f));
    root->setZOrder(z + 1);
    card->addChild(root);
    root->addChild(itemTitle(item));
    root->addChild(ui_lib::line::create("Separator", {189.0f, 2.0f}, {0.0f, -123.0f}, 0xFFFFFFFFu, 0.2f));
    if (!item.reward.isEmpty()) {
        UIElement* preview = ui_lib::empty::create("Preview", {280.0f, 270.0f}, glm::vec2(0.0f));
        preview->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
        preview->getProp<UIPMask>()->setMaterial("shop_preview_mask", false);
        root->addChild(preview);
        gameAPI::Reward merged;
        merged.addReward(item.reward, true);
        if (UIElement* cards = ui_lib::reward::availableAt(
                merged, {0.0f, -12.0f}, 1000, ui_lib::reward::LockedType::None, true, false, 0.4f)) {
            cards->setZOrder(30);
            cards->setMask(preview, true);
            root->addChild(cards);
        }
    }
    if (item.isCollected) {
        UIElement* mark = ui_lib::image::create("CollectedMark", "check_box_2_marker", {6.0f, 80.0f});
        mark->setZOrder(10);
        root->addChild(mark);
        UIElement* received =
            ui_lib::text::createLocalized("Received", "IDS_SHOPS_PROGRESS_RECEIVED", {190.0f, -1.0f},
                                          whiteText(Font::Size::S25, true), {0.0f, 122.0f}, true);
        received->setZOrder(10);
        root->addChild(received);
        card->setAlpha(0.5f, true);
    } else if (reached) {
        UIElement* collect = ui_lib::button::create(
            "ButtonCollect", ui_lib::button::Type::Small, ui_lib::button::Color::Color0,
            _guarded([this, item] {
                Logic* logic = Logic::get();
                if (!logic)
                    return;
                if (!logic->isPurchased(item.type)) {
                    ShopProgressOffersPopup::Param param;
                    param.type = item.type;
                    PopupPage::show(ShopProgressOffersPopup::getPageName(), Page::Params(param), this);
                    return;
                }
                const gameAPI::Reward reward = logic->getReward(item.type, item.index);
                if (!logic->collectReward(item.type, item.index))
                    return;
                PopupPage::show(rewards_logic::ui::RewardPopupParams::getPageName(), Page::Params(reward),
                                nullptr);
                _progressOffersRefresh();
            }),
            {0.0f, 122.0f});
        ui_lib::button::setText(ui_tools::localize("IDS_SHOPS_PROGRESS_COLLECT"), Font::Size::S15, collect,
                                1);
        root->addChild(collect);
    } else {
        root->addChild(ui_lib::text::createLocalized("Locked", subTabOf(item.type).unlock, {190.0f, -2.0f},
                                                     whiteText(Font::Size::S20, true), {0.0f, 122.0f}, true));
    }
    return card;
}

void ShopByHardPopup::_progressOffersAddTimer(UIElement* target, api::ShopProgressOffersLogic::ShopType type,
                                              glm::vec2 pos) {
    if (std::shared_ptr<Timer> timer = progress_offers::addDiscountBanner(target, type, pos))
        Timer::addOwned(mProgressOffersTimers, std::move(timer));
}

} // namespace shop::ui
