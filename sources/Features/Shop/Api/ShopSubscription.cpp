#include "sources/Features/Shop/Api/ShopSubscription.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Shop/Api/Shop.h"

#include <array>
#include <memory>

namespace shop::api {
namespace {

std::unique_ptr<ShopSubscription>& subscriptions() {
    static std::unique_ptr<ShopSubscription> instance;
    return instance;
}

bool isValidType(int type) {
    if (type >= 0 && type < ShopSubscription::kNumTypes)
        return true;
    TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                            "SubscriptionType"
                            " enum value!!!",
                           "value '%d'", type);
    return false;
}

} // namespace

ShopSubscription* ShopSubscription::get() {
    if (ShopSubscription* made = subscriptions().get())
        return made;
    Shop* shop = Shop::get();
    return shop ? &shop->getSubscriptions() : nullptr;
}

uint32_t ShopSubscription::getActiveBuilders(int type) const {
    return isValidType(type) ? mActiveBuilders[static_cast<size_t>(type)] : 0;
}

void ShopSubscription::setActiveBuilders(int type, uint32_t builders) {
    if (isValidType(type))
        mActiveBuilders[static_cast<size_t>(type)] = builders;
}

bool ShopSubscription::canShowOffer() const {
    if (!mOfferUnlocked)
        return false;
    for (const Info& info : mSubscriptionInfos)
        if (info.isAvailable && info.priceText.empty())
            return false;
    return true;
}

bool ShopSubscription::isAvailable(int type) const {
    return isValidType(type) && mSubscriptionInfos[static_cast<size_t>(type)].isAvailable;
}

bool ShopSubscription::isActive(int type) const {
    return isValidType(type) && mSubscriptionInfos[static_cast<size_t>(type)].isActive;
}

float ShopSubscription::getPrice(int type) const {
    return isValidType(type) ? mSubscriptionInfos[static_cast<size_t>(type)].price : 0.0f;
}

std::string ShopSubscription::getPriceText(int type) const {
    return isValidType(type) ? mSubscriptionInfos[static_cast<size_t>(type)].priceText : std::string();
}

void ShopSubscription::setOffer(int type, float price, const std::string& priceText) {
    if (!isValidType(type))
        return;
    Info& info = mSubscriptionInfos[static_cast<size_t>(type)];
    info.isAvailable = true;
    info.price = price;
    info.priceText = priceText;
}

void ShopSubscription::setActive(int type, bool active) {
    if (!isValidType(type))
        return;
    Info& info = mSubscriptionInfos[static_cast<size_t>(type)];
    const bool activated = active && !info.isActive;
    info.isActive = active;
    if (activated)
        event::send<game_event::Id::SubscriptionActivated>();
}

ShopSubscription* ShopSubscription::testing::create() {
    subscriptions() = std::make_unique<ShopSubscription>();
    return subscriptions().get();
}

void ShopSubscription::testing::remove() {
    subscriptions().reset();
}

} // namespace shop::api
