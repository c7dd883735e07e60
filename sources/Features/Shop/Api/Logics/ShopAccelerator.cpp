#include "sources/Features/Shop/Api/Logics/ShopAccelerator.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/common/purchase.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/platform.h"
#include "sources/Context/Protocol/Proto/player_profile.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Shop/Api/Logics/shop_checks.h"
#include "sources/Features/Shop/Api/Shop.h"
#include "sources/Features/Shop/Api/shop_store.h"
#include "sources/Tools/VantorTimer.h"
#include "sources/Tools/api_tools.h"

#include <optional>
#include <utility>

namespace shop::api {
namespace {

struct Bonus {
    const char* name;
    const char* configKey;
};
constexpr std::array<Bonus, static_cast<size_t>(ShopAccelerator::BonusType::Num)> kBonuses = {{
    {"generators_speed", "generator_speed_up"},
    {"campaign_reward", "campaign_stage_reward"},
    {"second_campaign_reward", "second_campaign_reward"},
    {"event_reward", "event_reward"},
    {"idle_quest_add_count", "idle_quests"},
    {"unit_summon_price", "summon_discount"},
    {"shop_by_soft_price", "shops_discount"},
}};

struct Subscription {
    const char* productId;
    int64_t period;
};
constexpr std::array<Subscription, 2> kSubscriptions = {{
    {"kru_booster_weekly099", 604800},
    {"kru_booster_monthly299", 2592000},
}};

// A canceled subscription ending this soon is switched off by a timer.
constexpr int64_t kDeactivationWindow = 10800;

std::array<std::optional<int>, static_cast<size_t>(ShopAccelerator::BonusType::Num)>& testBonuses() {
    static std::array<std::optional<int>, static_cast<size_t>(ShopAccelerator::BonusType::Num)> bonuses;
    return bonuses;
}

bool isValidBonus(ShopAccelerator::BonusType type) {
    const int value = static_cast<int>(type);
    if (value >= 0 && value < static_cast<int>(ShopAccelerator::BonusType::Num))
        return true;
    TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                            "BonusType"
                            " enum value!!!",
                           "value '%d'", value);
    return false;
}

const Subscription* subscriptionOf(ShopAccelerator::SubscriptionType type) {
    const int value = static_cast<int>(type);
    if (value >= 0 && value < static_cast<int>(kSubscriptions.size()))
        return &kSubscriptions[static_cast<size_t>(value)];
    TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                            "SubscriptionType"
                            " enum value!!!",
                           "value '%d'", value);
    return nullptr;
}

} // namespace

ShopAccelerator* ShopAccelerator::get() {
    Shop* shop = Shop::get();
    return shop ? &shop->getAccelerator() : nullptr;
}

int ShopAccelerator::getBonus(BonusType type) {
    if (!isValidBonus(type))
        return 0;
    if (const std::optional<int>& set = testBonuses()[static_cast<size_t>(type)])
        return *set;
    const ShopAccelerator* accelerator = get();
    return accelerator ? static_cast<int>(accelerator->mBonuses[static_cast<size_t>(type)]) : 0;
}

void ShopAccelerator::testing::setBonus(BonusType type, int percent) {
    if (isValidBonus(type))
        testBonuses()[static_cast<size_t>(type)] = percent;
}

void ShopAccelerator::testing::reset() {
    testBonuses().fill(std::nullopt);
}

const char* ShopAccelerator::bonusTypeToString(BonusType type) {
    return isValidBonus(type) ? kBonuses[static_cast<size_t>(type)].name : "";
}

ShopAccelerator::SubscriptionType ShopAccelerator::findTypeByProductId(const String& productId) {
    for (size_t index = 0; index < kSubscriptions.size(); ++index)
        if (productId == kSubscriptions[index].productId)
            return static_cast<SubscriptionType>(index);
    return SubscriptionType::None;
}

ShopAccelerator::SubscriptionType ShopAccelerator::stringToSubscriptionType(const String& productId) {
    const SubscriptionType type = findTypeByProductId(productId);
    if (type == SubscriptionType::None)
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                                "SubscriptionType"
                                " name!",
                               "%s", productId.empty() ? "null" : productId.data());
    return type;
}

String ShopAccelerator::getProductId(SubscriptionType type) {
    const Subscription* subscription = subscriptionOf(type);
    return subscription ? String(subscription->productId) : String();
}

String ShopAccelerator::getPriceText(SubscriptionType type) {
    const Subscription* subscription = subscriptionOf(type);
    if (!subscription)
        return String();
    return purchase::getPriceText(store::itemOfProduct(String(subscription->productId)).data());
}

uint32_t ShopAccelerator::readBonusFromConfig(BonusType type) {
    if (!isValidBonus(type))
        return 0;
    const plist::Elem root(config::getNum() > kConfig ? config::get(kConfig) : nullptr);
    const plist::Elem elem = root.getElem(kBonuses[static_cast<size_t>(type)].configKey);
    if (!elem.isValid()) {
        // clang-format off
        TOLMAR_SOFT_ASSERT(!"Fail to " "elem.isValid()"" !!!");
        // clang-format on
        return 0;
    }
    const int value = elem.getInt(0);
    return value > 0 ? static_cast<uint32_t>(value) : 0;
}

void ShopAccelerator::openSubscriptionSettings() {
    platform::openSubscriptionSettings();
}

void ShopAccelerator::_clear() {
    mActiveType = SubscriptionType::None;
    mIsCanceled = false;
    mExpiryTime = 0;
    mBonuses.fill(0);
}

void ShopAccelerator::activate(SubscriptionType type, int64_t expiry, bool canceled) {
    _clear();
    const Subscription* subscription = subscriptionOf(type);
    if (!subscription)
        return;
    if (api_tools::isTimeReached(expiry)) {
        if (canceled)
            return;
        expiry += subscription->period;
    }
    mActiveType = type;
    mExpiryTime = expiry;
    mIsCanceled = canceled;
    for (size_t index = 0; index < mBonuses.size(); ++index)
        mBonuses[index] = readBonusFromConfig(static_cast<BonusType>(index));
}

bool ShopAccelerator::load(const proto_vantor::PlayerProfile* profile) {
    if (!profile)
        return false;
    if (profile->has_accelerator() && !profile->accelerator().product_id().empty()) {
        const proto_vantor::Accelerator& accelerator = profile->accelerator();
        const SubscriptionType type = stringToSubscriptionType(String(accelerator.product_id().c_str()));
        if (accelerator.expiry_timestamp() != 0 && type != SubscriptionType::None)
            activate(type, accelerator.expiry_timestamp(), accelerator.is_canceled());
    }
    if (mActiveType == SubscriptionType::None)
        return true;
    const int64_t left = mExpiryTime - api_tools::getServerTime();
    if (mIsCanceled && left < kDeactivationWindow) {
        mDeactivationTimer = VantorTimer::create(
            [this] {
                LOG_INFO("Time is up, accelerator deactivated!\n");
                _clear();
                event::send<game_event::Id::ShopAcceleratorChanged>();
            },
            false, "", static_cast<float>(left));
    }
    event::send<game_event::Id::ShopAcceleratorChanged>();
    return true;
}

ShopAccelerator::SubscriptionType ShopAccelerator::_typeOfItem(const String& item) const {
    return mPendingType != SubscriptionType::None ? mPendingType
                                                  : findTypeByProductId(store::productOfItem(item));
}

bool ShopAccelerator::buy(SubscriptionType type, std::function<void(bool)> callback) {
    const Subscription* subscription = subscriptionOf(type);
    if (!subscription || !SHOP_CHECK(!isPurchasing()))
        return false;
    mPendingType = type;
    mPendingCallback = std::move(callback);
    if (purchase(store::itemOfProduct(String(subscription->productId))))
        return true;
    // The store never started: nothing is under way and no answer will come.
    mPendingType = SubscriptionType::None;
    mPendingCallback = nullptr;
    return false;
}

gameAPI::Purchasable::PurchaseError ShopAccelerator::checkPurchase(const String&) {
    const PurchaseError error = getPurchaseError();
    if (error != NoErrors)
        return error;
    return mActiveType != SubscriptionType::None ? Error : NoErrors;
}

bool ShopAccelerator::onPurchaseFinished(bool success, const String& item) {
    const SubscriptionType type = _typeOfItem(item);
    if (type == SubscriptionType::None)
        return false;
    mPendingType = type;
    if (!(store::productOfItem(item) == getProductId(type)))
        return false;
    if (success) {
        activate(type, api_tools::getServerTime() + kSubscriptions[static_cast<size_t>(type)].period, false);
        event::send<game_event::Id::ShopAcceleratorChanged>();
    }
    std::function<void(bool)> callback = std::exchange(mPendingCallback, nullptr);
    mPendingType = SubscriptionType::None;
    if (callback)
        callback(success);
    return true;
}

bool ShopAccelerator::getPurchaseInfo(const String& item, gameAPI::PurchaseInfo& info) {
    const SubscriptionType type = _typeOfItem(item);
    if (type == SubscriptionType::None || !(store::productOfItem(item) == getProductId(type)))
        return false;
    info = {1, static_cast<int>(type)};
    return true;
}

} // namespace shop::api
