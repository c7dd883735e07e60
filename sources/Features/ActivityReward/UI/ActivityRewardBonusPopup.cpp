#include "sources/Features/ActivityReward/UI/ActivityRewardBonusPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Features/ActivityReward/Api/ActivityReward.h"
#include "sources/Features/ActivityReward/UI/activity_reward_ui_lib.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_ribbons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"

#include <string>

namespace activity_reward::ui {
namespace {

using api::ActivityReward;
namespace button = ui_lib::button;

constexpr uint32_t kSeparatorColor = 0xFFD7C4A3u;

ui_lib::text::Info boldStyle(Font::Size size, uint32_t color) {
    ui_lib::text::Info info;
    info.font = Font::Name::TahomaBold;
    info.size = size;
    info.color = color;
    return info;
}

ui_lib::text::Info bodyStyle() {
    ui_lib::text::Info info;
    info.font = Font::Name::TahomaRegular;
    info.size = Font::Size::S15;
    info.color = 0xFF000000u;
    return info;
}

// A store price, shown as the store wrote it, never as markup.
UIElement* priceText(const String& price, const ui_lib::text::Info& style) {
    UIElement* text = ui_lib::text::create("Price", "", {200.0f, -1.0f}, style, glm::vec2(0.0f), false);
    text->getProp<UIPText>()->setPlainText(price.data() ? price.data() : "");
    return text;
}

} // namespace

void registerBonusPopup() {
    static PopupCreator<ActivityRewardBonusPopup> activityRewardBonusPopup(
        ActivityRewardBonusPopup::getPageName());
}

void ActivityRewardBonusPopup::_onShow() {
    PopupPage::_onShow();
    UIElement* skin = ui_lib::skin::create({856.0f, 536.0f}, {0.0f, 5.0f}, 2);
    getRoot()->addChild(skin);
    _createScreenBtn([] {});
    UIElement* paper = ui_lib::paper::createInPopupWithBottom(skin);
    skin->addChild(paper);
    paper->addChild(button::close(false));
    paper->addChild(ui_lib::header::create(paper, "IDS_DAILY_SUPPLY_BONUS_TITLE"));
    paper->addChild(ui_lib::empty::create("Content", paper->getSize(), glm::vec2(0.0f)));
    skin->addChild(button::create("Button", button::Type::Normal, button::Color::Color2, [this] { _onBuy(); },
                                  {0.0f, 210.0f}));

    regEvent(ActivityReward::kChangedEvent, [this](void*) {
        const ActivityReward* feature = ActivityReward::get();
        if (feature && feature->getTimeToNextDay() != 0)
            _content();
        else
            lib::closeAfterEvent(this);
    });
    _content();
    const ActivityReward* feature = ActivityReward::get();
    game_analytics::logViewItemList(
        "activity_reward_bonus", {ActivityReward::getProductId(feature && feature->isDiscountActive()).data()});
}

void ActivityRewardBonusPopup::_content() {
    mTimer.reset();
    UIElement* content = getRoot()->getChildByPath("Skin.Paper.Content");
    UIElement* buy = getRoot()->getChildByPath("Skin.Button");
    const ActivityReward* feature = ActivityReward::get();
    if (!content || !buy || !feature)
        return;
    content->removeAllChildren(true);
    const bool discount = feature->isDiscountActive();

    UIElement* description = ui_lib::text::createLocalized("Description", "IDS_DAILY_SUPPLY_BONUS_DESC",
                                                           {750.0f, -2.0f}, bodyStyle(), {0.0f, -127.0f}, true);
    ui_tools::setAnchor(description, 1);
    content->addChild(description);
    content->addChild(ui_lib::text::createLocalized("Label", "IDS_DAILY_SUPPLY_BONUS_REWARD", {750.0f, -1.0f},
                                                    bodyStyle(), {0.0f, discount ? -59.0f : -29.0f}, true));
    const gameAPI::Reward promo = ActivityReward::getPromoReward();
    const float y = discount ? 62.0f : 92.0f;
    for (size_t i = 0; i < promo.getNumItems(); ++i) {
        gameAPI::Reward single;
        single.addItem(promo.getItems()[i], false);
        UIElement* card = lib::createItem(single, {-308.0f + 156.0f * float(i), y}, true);
        if (i > 0)
            card->addChild(ui_lib::line::create("Separator", {2.0f, 182.0f}, {-78.0f, 0.0f}, kSeparatorColor, 1.0f));
        content->addChild(card);
    }
    if (!discount) {
        button::setTextDefault(ActivityReward::getPriceText(false).data(), buy);
        return;
    }

    UIElement* row = ui_lib::empty::create("Prices", {10.0f, 10.0f}, {0.0f, 179.0f});
    UIPLayout* layout = row->getProp<UIPLayout>();
    layout->setMode(UIPLayout::Row);
    layout->setFitToContent(true);
    UIElement* oldPrice = priceText(ActivityReward::getPriceText(false), boldStyle(Font::Size::S25, 0xFFFF0000u));
    UIElement* cross = ui_lib::image::create("Cross", "offer_cross", glm::vec2(0.0f));
    cross->setSize({oldPrice->getSize().x + 30.0f, cross->getSize().y});
    oldPrice->addChild(cross);
    row->addChild(oldPrice);
    row->addChild(ui_lib::empty::create({20.0f, 10.0f}, glm::vec2(0.0f)));
    row->addChild(priceText(ActivityReward::getPriceText(true), boldStyle(Font::Size::S30, 0xFF197100u)));
    row->addChild(ui_lib::empty::create({10.0f, 10.0f}, glm::vec2(0.0f)));
    row->addChild(ui_lib::image::create("time_icon", glm::vec2(0.0f), 0.8f));
    row->addChild(ui_lib::empty::create({5.0f, 10.0f}, glm::vec2(0.0f)));
    UIElement* countdown = ui_lib::text::create("Countdown", "", {200.0f, -1.0f},
                                                boldStyle(Font::Size::S20, 0xFF000000u), glm::vec2(0.0f), false);
    row->addChild(countdown);
    content->addChild(row);
    auto tick = [countdown] {
        const ActivityReward* live = ActivityReward::get();
        countdown->getProp<UIPText>()->setText(
            ui_tools::timeToShortString(live ? live->getDiscountTimeLeft() : 0, false).data());
    };
    tick();
    mTimer = VantorTimer::create(tick, true, "ActivityRewardDiscount", 1.0f);
    button::setTextDefault("IDS_DAILY_SUPPLY_BONUS_ACTIVATE", buy);
}

void ActivityRewardBonusPopup::_onBuy() {
    ActivityReward* feature = ActivityReward::get();
    if (!feature)
        return;
    const gameAPI::Purchasable::PurchaseError error = feature->checkBonusPurchase();
    if (error != gameAPI::Purchasable::NoErrors) {
        ui_lib::notifyRequestError(error);
        return;
    }
    // The purchase may end after the popup went.
    feature->buyBonus([alive = getLivenessToken(), this](bool success) {
        if (success && !alive.expired())
            _close();
    });
}

} // namespace activity_reward::ui
