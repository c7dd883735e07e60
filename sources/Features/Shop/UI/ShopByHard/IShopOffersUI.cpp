#include "sources/Features/Shop/UI/ShopByHard/IShopOffersUI.h"

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "sources/CommonApi/Resources/Resources.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/CommandersLogic/UI/Popups/commanders_widgets.h"
#include "sources/Features/RewardsLogic/UI/RewardPopup.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOfferRetention.h"
#include "sources/Features/Shop/UI/ShopByHard/ShopOfferConfirmPopup.h"
#include "sources/Features/UnitsLogic/UI/Slots/units_slots_ui.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library_ribbons.h"
#include "sources/Tools/UI/resource_tool.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <utility>

namespace shop::ui {
namespace {

constexpr ui_popup_queue::Priority kRewardQueuePriority{4};

void notify(const char* key) {
    InGameNotification::show(ui_tools::localize(key));
}

unsigned countOf(const gameAPI::Reward& reward, gameAPI::RewardItem::Type type) {
    return static_cast<unsigned>(reward.getItemsByType(type).size());
}

} // namespace

IShopOffersUI::~IShopOffersUI() = default;

void IShopOffersUI::_onOfferButton(int, const void*) {}

bool IShopOffersUI::_addShownOffers(std::vector<std::shared_ptr<api::ShopOffer>>& offers) {
    std::erase_if(offers, [this](const std::shared_ptr<api::ShopOffer>& offer) {
        return std::find(mShownOffers.begin(), mShownOffers.end(), offer) != mShownOffers.end();
    });
    mShownOffers.insert(mShownOffers.end(), offers.begin(), offers.end());
    return !offers.empty();
}

void IShopOffersUI::confirmBuyOffer(std::shared_ptr<api::ShopOffer> offer, bool canBuyNow, PopupListener* listener) {
    if (!TOLMAR_SOFT_ASSERT(offer))
        return;
    if (offer->mAvailableCount == 0) {
        notify("IDS_OFFER_IS_EMPTY");
        return;
    }
    ShopOfferConfirmPopup::PopupParam param;
    param.kind = 0;
    param.offer = offer;
    param.popupId = mPopupId;
    param.source = gameAPI::Feature::Type::Num;
    param.canBuyNow = canBuyNow;
    auto* retention = dynamic_cast<api::ShopOfferRetention*>(offer.get());
    if (retention && retention->getReward().isCollected()) {
        param.rewardIndex = retention->getSecondReward().isCollected() ? 2 : 1;
        param.onBuy = _collectStep(offer, listener);
        PopupPage::show(ShopOfferConfirmPopup::getPageName(), Page::Params(param), nullptr);
        return;
    }
    if (canBuyNow && offer->mProductId == api::ShopOffer::kFree) {
        _buyStep(offer, listener)();
        return;
    }
    param.onBuy = _buyStep(offer, listener);
    PopupPage::show(ShopOfferConfirmPopup::getPageName(), Page::Params(param), nullptr);
    game_analytics::logSelectItem(offer->mProductId.data());
}

std::function<void()> IShopOffersUI::_buyStep(const std::shared_ptr<api::ShopOffer>& offer,
                                              PopupListener* listener) {
    return [self = std::weak_ptr<IShopOffersUI*>(mSelf), offer, listener] {
        const gameAPI::Purchasable::PurchaseError ready = offer->isReadyToBuy();
        if (ready != gameAPI::Purchasable::NoErrors) {
            ui_lib::notifyRequestError(static_cast<int>(ready));
            return;
        }
        switch (offer->canBuy()) {
        case api::ShopOffer::ResultCode::Ok: {
            // The logic holds the callback weakly: the screen keeps it, so a
            // purchase answering after the screen went shows nothing.
            std::shared_ptr<PurchaseCallback> callback;
            if (auto screen = self.lock()) {
                callback = std::make_shared<PurchaseCallback>(
                    [self, listener](bool success, const gameAPI::Reward& reward) {
                        if (auto alive = self.lock())
                            (*alive)->_onPurchaseResult(success, reward, listener);
                    });
                (*screen)->mPurchaseCallback = callback;
            }
            offer->startBuy(callback);
            break;
        }
        case api::ShopOffer::ResultCode::NoUnitSlots:
            units_logic::ui::lib::showBuyUnitSlotsPopup(true, countOf(offer->getReward(),
                                                                      gameAPI::RewardItem::Type::Unit));
            break;
        case api::ShopOffer::ResultCode::NoCommanderSlots:
            commanders_logic::ui::lib::showBuyCommanderSlotsPopup(
                true, countOf(offer->getReward(), gameAPI::RewardItem::Type::Commander));
            break;
        case api::ShopOffer::ResultCode::NotEnoughGold: {
            gameAPI::Resources cost;
            cost.addResource({gameAPI::resource::Type::Gold, offer->mGoldPrice});
            resource_tool::showNotEnoughtWarning(cost);
            break;
        }
        case api::ShopOffer::ResultCode::VideoUnavailable:
            notify("IDS_COMMON_VIDEO_ADS_UNAVAILABLE");
            break;
        default:
            break;
        }
    };
}

void IShopOffersUI::_onPurchaseResult(bool success, const gameAPI::Reward& reward, PopupListener* listener) {
    if (!success)
        return;
    tolmar_fmod::playEvent("Premium_Shop_Purchase");
    _onOfferButton(Refresh, nullptr);
    event::send<game_event::Id::ShopPurchaseGranted>();
    if (reward.isEmpty())
        return;
    if (reward.getItemsByType(gameAPI::RewardItem::Type::HqLevel).empty())
        _showReward(reward, listener);
    else
        ui_popup_queue::add(rewards_logic::ui::RewardPopupParams::getPageName(), UniParam<1024u>(reward),
                            kRewardQueuePriority);
}

std::function<void()> IShopOffersUI::_collectStep(const std::shared_ptr<api::ShopOffer>& offer,
                                                  PopupListener* listener) {
    return [self = std::weak_ptr<IShopOffersUI*>(mSelf), offer, listener] {
        auto* retention = dynamic_cast<api::ShopOfferRetention*>(offer.get());
        if (!retention)
            return;
        gameAPI::Reward reward = retention->takeNextReward();
        auto screen = self.lock();
        if (screen)
            (*screen)->_onOfferButton(Refresh, nullptr);
        event::send<game_event::Id::ShopPurchaseGranted>();
        if (reward.isEmpty())
            return;
        _showReward(reward, screen ? listener : nullptr);
        reward.collect();
    };
}

void IShopOffersUI::_showReward(const gameAPI::Reward& reward, PopupListener* listener) {
    PopupPage::show(rewards_logic::ui::RewardPopupParams::getPageName(), Page::Params(reward), listener);
}

} // namespace shop::ui
