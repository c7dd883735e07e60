#include "sources/Features/Shop/UI/ShopOffers/ShopOfferRetentionUI.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOfferRetention.h"
#include "sources/Features/Shop/UI/ShopByHard/IShopOffersUI.h"
#include "sources/Features/Shop/UI/ShopOffers/ShopOfferUI.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPTimer.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/api_tools.h"

#include <cstdint>

namespace shop::ui {
namespace {

constexpr int64_t kDay = 86400;

// Seconds from now to the start of server day `day`; 0 once it began.
unsigned int secondsToDay(int64_t day) {
    return api_tools::getSecondsUntil(day * kDay);
}

int collectedSteps(const api::ShopOfferRetention& offer) {
    if (!offer.getReward().isCollected())
        return 0;
    return offer.getSecondReward().isCollected() ? 2 : 1;
}

void addWaitCountDown(UIElement* button, IShopOffersUI* ui, int64_t nextDay) {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size::S25;
    style.shadow = true;
    style.shadowOffset = {0.0f, 1.0f};
    const unsigned int seconds = secondsToDay(nextDay);
    UIElement* text = ui_lib::text::create("Text", ui_tools::timeToShortString(seconds, false).data(),
                                           {800.0f, -1.0f}, style, {0.0f, -1.0f}, true);
    if (!text)
        return;
    text->setZOrder(3);
    button->addChild(text);
    // `Refresh` only on the fall to 0: a card built at midnight would
    // otherwise have its owner rebuild it while it is being built.
    text->getProp<UIPTimer>()->start([nextDay] { return secondsToDay(nextDay); },
                                     [ui, last = seconds](UIElement* elem, unsigned int value) mutable {
                                         const bool ended = value == 0 && last > 0;
                                         last = value;
                                         if (value > 0)
                                             elem->getProp<UIPText>()->setText(
                                                 ui_tools::timeToShortString(value, false).data());
                                         else if (ended)
                                             ui->_onOfferButton(IShopOffersUI::Refresh, nullptr);
                                     });
}

} // namespace

UIElement* ShopOfferRetentionUI::createOfferItem(api::ShopOfferRetention* offer, IShopOffersUI* ui) {
    const int collected = collectedSteps(*offer);
    const int64_t nextDay = collected > 0 ? offer->getNextRewardDay() : 0;
    const bool waiting = collected > 0 && nextDay > int64_t(api_tools::getServerDay());
    UIElement* card = ShopOfferUI::_createOfferItem(offer, ui, ShopOfferUI::Retention, collected > 0,
                                                    ShopOfferUI::kHeight, false);

    const glm::vec2 pos{0.0f, 160.0f};
    UIElement* button = offer->mProductId == api::ShopOffer::kAdvertising
                            ? ui_lib::button::createColor1(nullptr, pos)
                        : waiting ? ui_lib::button::createColor4(nullptr, pos)
                                  : ui_lib::button::create(nullptr, pos);
    const String offerId = offer->getId();
    const auto buy = [ui, offerId] { ui->_onOfferButton(IShopOffersUI::Buy, &offerId); };
    if (offer->mProductId == api::ShopOffer::kGold) {
        ui_lib::button::setIconAndValue(ui_lib::resources::getIconName(ui_lib::resources::Type::Gold).c_str(),
                                        offer->mGoldPrice, button);
    } else if (collected == 0) {
        button->getProp<UIPButton>()->setClickCallback(buy);
        ui_lib::button::setText(offer->getPriceText().data(), Font::Size::S25, button, 1);
    } else if (waiting) {
        button->getProp<UIPButton>()->setClickCallback([nextDay] {
            const std::string text = ui_tools::localizeWithParams(
                "IDS_SHOPS_RETENTION_OFFER_WAIT_NEXT_DAY",
                {{"&time", ui_tools::timeToShortString(secondsToDay(nextDay), false).data(), {}, false}});
            InGameNotification::show(text.c_str());
        });
        addWaitCountDown(button, ui, nextDay);
    } else {
        button->getProp<UIPButton>()->setClickCallback(buy);
        ui_lib::button::setText(ui_tools::localize("IDS_COMMON_BUTTON_COLLECT"), Font::Size::S25, button, 1);
    }
    card->addChild(button);
    return card;
}

} // namespace shop::ui
