#include "sources/Features/Shop/UI/ShopOffers/ShopOfferChainUI.h"

#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOfferChain.h"
#include "sources/Features/Shop/Api/Shop.h"
#include "sources/Features/Shop/Api/ShopOffersLogic.h"
#include "sources/Features/Shop/UI/ShopByHard/IShopOffersUI.h"
#include "sources/Features/Shop/UI/ShopOffers/ShopOfferUI.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPTimer.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/api_tools.h"

namespace shop::ui {
namespace {

using api::ShopOffer;
using api::ShopOfferChain;

bool isPaidByVideo(const ShopOffer& offer) {
    return offer.mProductId == ShopOffer::kAdvertising;
}

// The server time at which the chain's next video may be watched.
int64_t waitEnd(const ShopOfferChainUI::ChainInfo& info) {
    return info.adWatchesLeft > 0 ? int64_t(info.adDelayStart) + info.adWatchDelay
                                  : int64_t(info.adLastWatchTime) + info.adWatchCooldown;
}

// Whether the step, as the shop now holds it, still waits for its video.
bool stillWaits(const String& offerId) {
    api::Shop* shop = api::Shop::get();
    const std::shared_ptr<ShopOffer> offer = shop ? shop->getOffersLogic().findOffer(offerId) : nullptr;
    auto* step = dynamic_cast<ShopOfferChain*>(offer.get());
    if (!step || !step->getChainInfo())
        return false;
    int delay = 0;
    return step->getChainInfo()->updateAdWatchCount(&delay) == 0 && delay != 0;
}

void notify(const char* key) {
    InGameNotification::show(localization::getString(key, ""));
}

void addCountDown(UIElement* button, const String& offerId, IShopOffersUI* ui, int64_t end) {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size::S25;
    style.shadow = true;
    style.shadowOffset = {0.0f, 1.0f};
    UIElement* text = ui_lib::text::create("Text", "", {800.0f, -1.0f}, style, {0.0f, -1.0f}, true);
    if (!text)
        return;
    text->setZOrder(3);
    button->addChild(text);
    const auto left = [end] { return api_tools::getSecondsUntil(end); };
    text->getProp<UIPTimer>()->start(
        left, [ui, offerId, last = left()](UIElement* elem, unsigned int value) mutable {
            const bool ended = value == 0 && last > 0;
            last = value;
            if (ended && !stillWaits(offerId))
                ui->_onOfferButton(IShopOffersUI::Refresh, nullptr);
            elem->getProp<UIPText>()->setText(ui_tools::timeToShortString(value, false).data());
        });
}

} // namespace

ShopOfferChainUI::ChainInfo
ShopOfferChainUI::getChainInfo(const std::vector<std::shared_ptr<ShopOffer>>& offers) {
    ChainInfo info;
    for (const std::shared_ptr<ShopOffer>& offer : offers) {
        auto* step = dynamic_cast<ShopOfferChain*>(offer.get());
        if (!step)
            continue;
        info.hasChain = true;
        if (step->getAvailableCount() == 0 || !step->getChainInfo())
            continue;
        ShopOfferChain::ChainInfo& chain = *step->getChainInfo();
        int delay = 0;
        info.adWatchesLeft = chain.updateAdWatchCount(&delay);
        info.adWatchCooldown = chain.mAdWatchCooldown;
        info.adLastWatchTime = chain.mAdLastWatchTimestamp;
        info.adWatchDelay = chain.mAdWatchDelay;
        info.adDelayStart = delay != 0 ? chain.mActualAdLastWatchTimestamp : 0;
        break;
    }
    return info;
}

UIElement* ShopOfferChainUI::createOfferItem(ShopOfferChain* offer, IShopOffersUI* ui, ChainInfo& info) {
    UIElement* card =
        ShopOfferUI::_createOfferItem(offer, ui, ShopOfferUI::Chain, true, ShopOfferUI::kHeight, false);
    UIElement* root = card->getChildByPath("Root");
    const bool first = info.isFirst;
    info.isFirst = false;
    const bool collected = offer->getAvailableCount() == 0;
    const String offerId = offer->getId();

    if (!(info.hasChain && collected)) {
        const bool byVideo = isPaidByVideo(*offer);
        const bool waiting = byVideo && (info.adWatchesLeft == 0 || info.adDelayStart != 0);
        const glm::vec2 pos{0.0f, 160.0f};
        UIElement* button =
            byVideo ? ui_lib::button::createColor1(nullptr, pos) : ui_lib::button::create(nullptr, pos);
        const auto report = [ui, offerId](int action) {
            return [ui, offerId, action] { ui->_onOfferButton(action, &offerId); };
        };
        if (!info.isUnlocked) {
            button->getProp<UIPButton>()->setClickCallback(
                [] { notify("IDS_SHOPS_CHAIN_OFFER_NOTIF_COLLECT"); });
            button->setSaturation(0.0f, true);
            root->getProp<UIPButton>()->setClickCallback(report(IShopOffersUI::BuyLocked));
        } else {
            if (waiting) {
                button->getProp<UIPButton>()->setClickCallback(
                    [] { notify("IDS_COMMON_VIDEO_ADS_UNAVAILABLE"); });
                button->setSaturation(0.0f, true);
            } else {
                button->getProp<UIPButton>()->setClickCallback(report(IShopOffersUI::Buy));
            }
            root->getProp<UIPButton>()->setClickCallback(report(IShopOffersUI::Buy));
        }
        const int64_t end = waitEnd(info);
        if (offer->mProductId == ShopOffer::kGold)
            ui_lib::button::setIconAndValue(
                ui_lib::resources::getIconName(ui_lib::resources::Type::Gold).c_str(), offer->mGoldPrice,
                button);
        else if (byVideo && info.hasChain && info.isUnlocked && waiting && end > api_tools::getServerTime())
            // A wait already over has nothing to count; the label shows
            // until the owner's rebuild brings fresh chain values.
            addCountDown(button, offerId, ui, end);
        else
            ui_lib::button::setText(offer->getPriceText().data(), Font::Size::S25, button, 1);
        root->addChild(button);
    }

    if (!info.hasChain)
        return card;

    if (collected) {
        root->setDisabled(true, true);
        card->setSaturation(0.0f, true);
        card->setAlpha(0.5f, true);
        ui_lib::text::Info style;
        style.font = Font::Name::PobedaBold;
        style.size = Font::Size::S80;
        style.color = 0xFFEEDCB9u;
        if (UIElement* stamp = ui_lib::text::createLocalized("Collected", "IDS_SHOPS_CHAIN_OFFER_COLLECTED",
                                                             {280.0f, 90.0f}, style, {5.0f, 0.0f}, true)) {
            stamp->getProp<UIPText>()->setRotation(-7.0f);
            stamp->setZOrder(30);
            card->addChild(stamp);
        }
    }
    if (!first) {
        UIElement* arrow = ui_lib::image::create("Arrow", "chain_arrow", {17.0f, 0.0f});
        arrow->setZOrder(5);
        arrow->setAlign(3);
        if (info.prevCollected) {
            arrow->setSaturation(0.0f, true);
            arrow->setAlpha(0.5f, false);
        }
        card->addChild(arrow);
    }
    info.prevCollected = collected;
    info.isUnlocked = collected;
    return card;
}

} // namespace shop::ui
