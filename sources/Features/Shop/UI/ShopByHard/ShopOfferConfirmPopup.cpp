#include "sources/Features/Shop/UI/ShopByHard/ShopOfferConfirmPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPMask.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOfferChain.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOfferRetention.h"
#include "sources/Features/Shop/Api/shop_protocol.h"
#include "sources/Features/Shop/UI/ShopByHardPopupParams.h"
#include "sources/Features/WarBase/Api/Buildings/Building.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPTimer.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace shop::ui {
namespace {

using Align = UIElement::Align;
using ui_lib::button::Color;

constexpr float kSkinWidth = 696.0f;
constexpr float kMinSkinHeight = 443.0f;
constexpr float kTallSkinHeight = 640.0f;
constexpr float kSkinExtra = 240.0f;
constexpr glm::vec2 kButtonPos{0.0f, 58.0f};
constexpr uint32_t kTextColor = 0xFF282014u;
constexpr uint32_t kLevelColor = 0xFF114E00u;

ui_lib::text::Params param(const char* tag, std::string value) {
    UIPLocalizable::FormatParam result;
    result.tag = tag;
    result.value = std::move(value);
    return {result};
}

void notify(const char* key, const ui_lib::text::Params& params = {}) {
    InGameNotification::show(ui_tools::localizeWithParams(key, params).c_str());
}

std::string shortTime(int64_t seconds) {
    return ui_tools::timeToShortString(std::max<int64_t>(seconds, 0), false).data();
}

std::string upper(const char* text) {
    std::string result = text;
    std::transform(result.begin(), result.end(), result.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return result;
}

// The seconds until the next retention day; the wait is over at 0.
int64_t retentionWait(const api::ShopOfferRetention& offer) {
    return offer.getNextRewardDay() * api_tools::kSecondsPerDay - api_tools::getServerTime();
}

bool isRetentionCollecting(const api::ShopOffer& offer) {
    auto* retention = dynamic_cast<const api::ShopOfferRetention*>(&offer);
    return retention && retention->getReward().isCollected();
}

UIElement* buildingRow(const war_base::api::WarBaseFacts::UpgradableType& upgrade, float y) {
    const auto type = static_cast<war_base::api::Building::Type>(upgrade.type);
    const char* typeName = war_base::api::Building::getTypeName(type);
    UIElement* row = ui_lib::empty::create("Empty", {468.0f, 100.0f}, {-290.0f, y});
    row->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);

    UIElement* mask = ui_lib::empty::create("Mask", glm::vec2(10.0f), {50.0f, 0.0f});
    mask->getProp<UIPMask>()->setMaterial("icon_building_info_mask", true);
    row->addChild(mask);
    UIElement* icon = ui_lib::image::create("Icon", (std::string("icon_building_") + typeName).c_str(),
                                            glm::vec2(0.0f), 0.4f);
    mask->addChild(icon);
    icon->setMask(mask, false);
    if (upgrade.currentLevel == 0) {
        UIElement* banner = ui_lib::image::create("NewBanner", "timer_banner", {0.0f, -40.0f}, 0.7f);
        banner->setZOrder(0);
        banner->addChild(ui_lib::text::createLocalized(
            "IDS_COMMON_NEW_SHORT", {100.0f, -1.0f},
            ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S12, 0xFFFFFFFFu), {0.0f, -3.0f}, true));
        mask->addChild(banner);
    }
    const std::string nameKey = "IDS_BUILDING_NAME_" + upper(typeName);
    UIElement* name = ui_lib::text::createLocalized(
        "Name", nameKey.c_str(), {300.0f, -1.0f},
        ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S20, 0xFF000000u), {106.0f, -16.0f}, false);
    name->setAnchor(Align::CenterLeft);
    row->addChild(name);
    UIElement* line = ui_lib::text::createLocalized(
        "Level", "IDS_BUILDINGS_PUMP_OFFER_POPUP_INFO_LEVEL", {300.0f, -1.0f},
        ui_lib::text::style(Font::Name::TahomaRegular, Font::Size::S20, 0xFF000000u), {106.0f, 10.0f}, false);
    line->setAnchor(Align::CenterLeft);
    row->addChild(line);
    UIElement* present = ui_lib::text::create(
        "Present", std::to_string(upgrade.currentLevel).c_str(), {100.0f, -1.0f},
        ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S20, 0xFF000000u), {-10.0f, 0.0f}, false);
    present->setAlignAndAnchor(Align::CenterRight, Align::CenterLeft);
    line->addChild(present);
    const float w = present->getSize().x;
    UIElement* arrow = ui_lib::image::create("Arrow", "change_param_arrow", {-(w + 40.0f), 0.0f});
    arrow->getProp<UIPImage>()->setColor(kLevelColor);
    arrow->setAlignAndAnchor(Align::CenterRight, Align::CenterLeft);
    line->addChild(arrow);
    UIElement* reached =
        ui_lib::text::create("Reached", std::to_string(upgrade.allowedLevel).c_str(), {100.0f, -1.0f},
                             ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S20, kLevelColor),
                             {-(w + 70.0f), 0.0f}, false);
    reached->setAlignAndAnchor(Align::CenterRight, Align::CenterLeft);
    line->addChild(reached);
    return row;
}

} // namespace

void ShopOfferConfirmPopup::registerPage() {
    static PopupCreator<ShopOfferConfirmPopup> creator{getPageName(), {0, 0}};
}

bool ShopOfferConfirmPopup::_validateCreationParam(Params& params) {
    if (!params.holds<PopupParam>())
        return false;
    mParam = params.getValue<PopupParam>();
    return mParam.kind < 2;
}

void ShopOfferConfirmPopup::_onShow() {
    PopupPage::_onShow();
    ui_tools::clearParents();
    if (!mParam.offer) {
        _failCreation();
        return;
    }
    const gameAPI::Reward reward = mParam.offer->getReward();
    UIElement* skin = nullptr;
    if (!reward.getItemsByType(gameAPI::RewardItem::Type::HqLevel).empty())
        skin = _createBuildingsLayout();
    else if (dynamic_cast<api::ShopOfferRetention*>(mParam.offer.get()))
        skin = _createRetentionLayout();
    else
        skin = _createRewardLayout();
    getRoot()->addChild(skin);
    _createScreenBtn([] {});

    UIElement* button = _createButton();
    button->setAlign(Align::BottomCenter);
    skin->addChild(button);

    api::protocol::action_playerSeeOfferItems(mParam.offer->getId(), ShopByHardPopupParams::isOffersPopupMode(),
                                         mParam.popupId, mParam.source);
}

UIElement* ShopOfferConfirmPopup::_createSkin(const glm::vec2& size) {
    UIElement* skin = ui_lib::skin::create(size, glm::vec2(0.0f), 2);
    mPaper = ui_lib::paper::createInPopupWithBottom(skin);
    skin->addChild(mPaper);
    // On the paper, which would otherwise be drawn over it.
    mPaper->addChild(ui_lib::header::create(mPaper, "IDS_SHOPS_TEMP_PACK_INCLUDE_TITLE"));
    skin->addChild(ui_lib::button::close(false));
    return skin;
}

UIElement* ShopOfferConfirmPopup::_createRewardLayout() {
    gameAPI::Reward reward;
    reward.addReward(mParam.offer->getReward(), true);
    UIElement* cards = ui_lib::reward::availableMini(reward, {0.0f, 20.0f}, 6, ui_lib::reward::LockedType::None, 0.0f);
    const float cardsHeight = cards ? cards->getSize().y : 0.0f;
    const bool scrolls = cardsHeight > kMaxCardsHeight;
    const float height = scrolls ? std::max(kMinSkinHeight, kTallSkinHeight)
                                 : std::max(kMinSkinHeight, cardsHeight + kSkinExtra);
    UIElement* skin = _createSkin({kSkinWidth, height});
    if (cards && scrolls) {
        UIElement* scroller =
            ui_lib::scroller::createVertical("Scroller", {cards->getSize().x, kMaxCardsHeight}, {0.0f, 20.0f});
        cards->setPos(glm::vec2(0.0f), true);
        scroller->getProp<UIPScroller>()->addElement(cards);
        scroller->getProp<UIPScroller>()->arrangeItems(glm::vec2(0.0f), false);
        mPaper->addChild(scroller);
    } else if (cards) {
        mPaper->addChild(cards);
    }
    UIElement* count = ui_lib::text::createLocalized(
        "Count", "IDS_SHOPS_AVAILABLE_NUM", param("&num", std::to_string(mParam.offer->mAvailableCount)),
        {580.0f, 25.0f}, ui_lib::text::style(Font::Name::TahomaRegular, Font::Size::S15, kTextColor),
        {0.0f, 20.0f}, false);
    count->setAlign(Align::BottomCenter);
    mPaper->addChild(count);
    return skin;
}

UIElement* ShopOfferConfirmPopup::_createRetentionLayout() {
    auto* retention = static_cast<api::ShopOfferRetention*>(mParam.offer.get());
    const gameAPI::Reward days[] = {retention->getReward(), retention->getSecondReward(),
                                    retention->getThirdReward()};
    UIElement* container = ui_lib::empty::create("Reward", glm::vec2(10.0f), glm::vec2(0.0f));
    container->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
    float y = 0.0f;
    for (int day = 0; day < 3; ++day) {
        UIElement* label = ui_lib::text::createLocalized(
            "Day", "IDS_SHOPS_RETENTION_OFFER_DAY_N", param("&value", std::to_string(day + 1)),
            {500.0f, -1.0f}, ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S20, kTextColor),
            {0.0f, y + 20.0f}, false);
        label->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
        container->addChild(label);
        UIElement* cards = ui_lib::reward::available(days[day], false, true, 0.3f, {0.0f, y + 50.0f}, 6,
                                                     ui_lib::reward::LockedType::None, 0.0f, 0.0f, false,
                                                     ui_lib::reward::CollectedType::Tick);
        float cardsHeight = 0.0f;
        if (cards) {
            cards->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
            container->addChild(cards);
            cardsHeight = cards->getSize().y;
        }
        y += cardsHeight + 50.0f;
    }
    container->setSize({kSkinWidth, y});
    UIElement* placed = container;
    if (y > kMaxRetentionHeight) {
        placed = ui_lib::scroller::createVertical("Scroller", {kSkinWidth, kMaxRetentionHeight}, glm::vec2(0.0f));
        placed->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
        placed->getProp<UIPScroller>()->addElement(container);
        placed->getProp<UIPScroller>()->arrangeItems(glm::vec2(0.0f), false);
    }
    placed->setPos({0.0f, 70.0f}, true);
    const float shown = placed->getSize().y;
    float height = kTallSkinHeight;
    if (shown < kMaxCardsHeight)
        height = shown + kSkinExtra <= kMinSkinHeight ? kMinSkinHeight : shown + kSkinExtra;
    UIElement* skin = _createSkin({kSkinWidth, height});
    skin->addChild(placed);
    return skin;
}

UIElement* ShopOfferConfirmPopup::_createBuildingsLayout() {
    const gameAPI::Reward reward = mParam.offer->getReward();
    uint64_t level = 0;
    for (const gameAPI::RewardItem& item : reward.getItemsByType(gameAPI::RewardItem::Type::HqLevel))
        level = std::max(level, item.getCount());
    UIElement* skin = _createSkin({630.0f, 630.0f});
    UIElement* scroller = ui_lib::scroller::createVertical("Scroller", {570.0f, 430.0f}, {0.0f, 27.0f});
    mPaper->addChild(scroller);
    UIElement* body = ui_lib::empty::create("Body", {570.0f, 10.0f}, glm::vec2(0.0f));
    body->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);

    UIElement* cards =
        ui_lib::reward::availableMini(reward, glm::vec2(0.0f), 1000, ui_lib::reward::LockedType::None, 0.0f);
    const float cardsHeight = cards ? cards->getSize().y : 0.0f;
    if (cards) {
        cards->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
        body->addChild(cards);
    }
    UIElement* description = ui_lib::text::createLocalized(
        "Description", "IDS_BUILDINGS_PUMP_OFFER_POPUP_DESCRIPTION", {500.0f, -1.0f},
        ui_lib::text::style(Font::Name::TahomaRegular, Font::Size::S20, 0xFF000000u),
        {0.0f, cardsHeight + 10.0f}, false);
    description->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
    body->addChild(description);

    float y = cardsHeight + description->getSize().y + 20.0f;
    const war_base::api::WarBaseFacts* warBase = war_base::api::WarBaseFacts::get();
    const auto upgrades = warBase ? warBase->getUpgradableBuildingTypes(static_cast<unsigned>(level))
                                  : std::vector<war_base::api::WarBaseFacts::UpgradableType>();
    for (size_t i = 0; i < upgrades.size(); ++i) {
        if (i > 0) {
            UIElement* separator = ui_lib::line::create("Separator", {573.0f, 2.0f}, {0.0f, y}, 0xFFE6D0ACu, 1.0f);
            separator->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
            body->addChild(separator);
            y += 2.0f;
        }
        body->addChild(buildingRow(upgrades[i], y));
        y += 100.0f;
    }
    body->setSize({570.0f, y});
    scroller->getProp<UIPScroller>()->addElement(body);
    scroller->getProp<UIPScroller>()->updateContent();
    return skin;
}

int64_t ShopOfferConfirmPopup::_getVideoWaitEnd() const {
    auto* chain = dynamic_cast<api::ShopOfferChain*>(mParam.offer.get());
    if (!chain || mParam.offer->mProductId != api::ShopOffer::kAdvertising || !chain->getChainInfo())
        return 0;
    api::ShopOfferChain::ChainInfo& info = *chain->getChainInfo();
    int delay = 0;
    const uint32_t views = info.updateAdWatchCount(&delay);
    if (views > 0)
        return delay > 0 ? int64_t(info.mActualAdLastWatchTimestamp) + info.mAdWatchDelay : 0;
    return int64_t(info.mAdLastWatchTimestamp) + info.mAdWatchCooldown;
}

UIElement* ShopOfferConfirmPopup::_createButton() {
    const api::ShopOffer& offer = *mParam.offer;
    auto onBuy = [alive = getLivenessToken(), this] {
        if (!alive.expired())
            _onBuy();
    };
    if (offer.mProductId == api::ShopOffer::kGold) {
        UIElement* button = ui_lib::button::create("Button", ui_lib::button::Type::Normal, Color::Color0, onBuy, kButtonPos);
        ui_lib::button::setIconAndValue("icon_gold", static_cast<long long>(offer.mGoldPrice), button);
        return button;
    }
    if (isRetentionCollecting(offer)) {
        const auto& retention = static_cast<const api::ShopOfferRetention&>(offer);
        if (retention.getNextRewardDay() > int64_t(api_tools::getServerDay())) {
            std::shared_ptr<api::ShopOffer> held = mParam.offer;
            return ui_lib::button::create(
                "Button", ui_lib::button::Type::Normal, Color::Color4, shortTime(retentionWait(retention)).c_str(),
                [held] {
                    const auto& waiting = static_cast<const api::ShopOfferRetention&>(*held);
                    notify("IDS_SHOPS_RETENTION_OFFER_WAIT_NEXT_DAY", param("&time", shortTime(retentionWait(waiting))));
                },
                kButtonPos);
        }
        return ui_lib::button::create("Button", ui_lib::button::Type::Normal, Color::Color0,
                                      ui_tools::localize("IDS_COMMON_BUTTON_COLLECT"), onBuy, kButtonPos);
    }
    if (const int64_t waitEnd = _getVideoWaitEnd(); waitEnd > 0 && api_tools::isInFuture(waitEnd))
        return _createVideoWaitButton(waitEnd);
    return ui_lib::button::create("Button", ui_lib::button::Type::Normal, Color::Color0, offer.getPriceText().data(),
                                  onBuy, kButtonPos);
}

UIElement* ShopOfferConfirmPopup::_createVideoWaitButton(int64_t waitEnd) {
    UIElement* button = ui_lib::button::create("Button", ui_lib::button::Type::Normal, Color::Color4, "",
                                               [] { notify("IDS_COMMON_VIDEO_ADS_UNAVAILABLE"); }, kButtonPos);
    ui_lib::text::Info textStyle = ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S25, 0xFFFFFFFFu);
    textStyle.shadow = true;
    textStyle.shadowOffset = {0.0f, 1.0f};
    UIElement* text = ui_lib::text::create("Text", "", {800.0f, -1.0f}, textStyle, {0.0f, -1.0f}, true);
    text->setZOrder(3);
    button->addChild(text);
    text->getProp<UIPTimer>()->start([waitEnd] { return api_tools::getSecondsUntil(waitEnd); },
                                     [alive = getLivenessToken(), this](UIElement* elem, unsigned seconds) {
                                         if (seconds > 0) {
                                             ui_tools::changeText(elem, shortTime(seconds).c_str());
                                         } else if (!alive.expired()) {
                                             _close();
                                         }
                                     });
    return button;
}

void ShopOfferConfirmPopup::_onBuy() {
    if (!mParam.canBuyNow) {
        notify("IDS_SHOPS_CHAIN_OFFER_NOTIF_COLLECT");
        return;
    }
    const String& offerId = mParam.offer->getId();
    if (mParam.rewardIndex == -1)
        api::protocol::action_playerStartBuyOffer(offerId, ShopByHardPopupParams::isOffersPopupMode(), mParam.popupId,
                                             mParam.source);
    else
        api::protocol::action_collectRetentionOfferReward(offerId, static_cast<uint32_t>(mParam.rewardIndex));
    if (mParam.onBuy)
        mParam.onBuy();
    _close();
}

} // namespace shop::ui
