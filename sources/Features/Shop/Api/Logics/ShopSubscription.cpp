#include "sources/Features/Shop/Api/Logics/ShopSubscription.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/common/config_key_report.h"
#include "TolmarEngine/native/common/purchase.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/CommonApi/Rewards/RewardItem.h"
#include "sources/CommonApi/percent.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Shop/Api/Logics/shop_checks.h"
#include "sources/Features/Shop/Api/Shop.h"
#include "sources/Features/Shop/Api/ShopOffersLogic.h"
#include "sources/Features/Shop/Api/shop_store.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

namespace shop::api {
namespace {

constexpr const char* kPopupSeenKey = "shop_subscription_popup_seen";

std::unique_ptr<ShopSubscription>& madeForTest() {
    static std::unique_ptr<ShopSubscription> instance;
    return instance;
}

plist::Elem configRoot() {
    return plist::Elem(config::getNum() > ShopSubscription::kConfig ? config::get(ShopSubscription::kConfig)
                                                                    : nullptr);
}

bool isValidType(ShopSubscription::SubscriptionType type) {
    const int value = static_cast<int>(type);
    if (value >= 0 && value < ShopSubscription::kNumTypes)
        return true;
    TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                            "SubscriptionType"
                            " enum value!!!",
                           "value '%d'", value);
    return false;
}

size_t at(ShopSubscription::SubscriptionType type) {
    return static_cast<size_t>(type);
}

// The first server record of each type; records of no known type are
// reported and match nothing.
std::array<const proto_vantor::contract_subscriptions::PlayerContractSubscription*,
           ShopSubscription::kNumTypes>
serverRecords(const proto_vantor::OwnerEnterResponse& response) {
    std::array<const proto_vantor::contract_subscriptions::PlayerContractSubscription*,
               ShopSubscription::kNumTypes>
        records{};
    for (const auto& record : response.contract_subscriptions().contract_subscriptions()) {
        const auto type = static_cast<ShopSubscription::SubscriptionType>(
            static_cast<int>(record.contract_subscription_type()) - 1);
        if (isValidType(type) && !records[at(type)])
            records[at(type)] = &record;
    }
    return records;
}

} // namespace

ShopSubscription* ShopSubscription::get() {
    if (ShopSubscription* made = madeForTest().get())
        return made;
    Shop* shop = Shop::get();
    return shop ? &shop->getSubscriptions() : nullptr;
}

bool ShopSubscription::load(const proto_vantor::OwnerEnterResponse& response) {
    const plist::Elem root = configRoot();
    mPopupPriority = root.getElem("popup_priority").getInt(0);
    const Shop* shop = Shop::get();
    mPopupSeen = shop && shop->getSavedData(kPopupSeenKey).getInt64(0) != 0;
    if (!purchase::isSubscriptionsSupported())
        return true;
    const auto records = serverRecords(response);
    const plist::Elem entries = root.getElem("contract_subscriptions");
    for (int index = 0; index < kNumTypes; ++index) {
        char name[32];
        std::snprintf(name, sizeof(name), "contract_subscription_%d", index + 1);
        // A contract the shop does not sell has no entry.
        const plist::Elem entry = [&] {
            const config::OptionalKeys optional;
            return entries.getElem(name);
        }();
        if (!entry.isValid())
            continue;
        const auto type = static_cast<SubscriptionType>(index);
        SubscriptionInfo& info = mSubscriptionInfos[at(type)];
        info.productKey = entry.getElem("product_key").getString("");

        const auto* record = records[at(type)];
        const bool running =
            record && record->finished_at() != 0 && api_tools::isInFuture(record->finished_at());
        const bool suspended = running && record->is_paused();
        if (suspended)
            LOG_INFO("Subscription '%s' is suspended", info.productKey.data());

        info.isAvailable = true;
        info.isSuspended = suspended;
        info.autoPopupPriority = entry.getElem("auto_popup_priority").getInt(0);
        const plist::Elem activation = entry.getElem("activation_rewards");
        info.activationReward =
            activation.isValid() ? gameAPI::Reward::fromPlist(activation) : gameAPI::Reward();
        const plist::Elem daily = entry.getElem("daily_rewards");
        info.dailyReward = daily.isValid() ? gameAPI::Reward::fromPlist(daily) : gameAPI::Reward();
        info.buildersCount = entry.getElem("builders_count").getInt(0);
        if (info.buildersCount < 0 || info.buildersCount > kMaxBuildersCount) {
            LOG_WARNING("Subscription '%s' names %d builders; it gives none", info.productKey.data(),
                        info.buildersCount);
            info.buildersCount = 0;
        }
        for (int builder = 0; builder < info.buildersCount; ++builder)
            info.activationReward.addItem(gameAPI::RewardItem(gameAPI::RewardItem::Type::WarBaseBuilder),
                                          false);
        info.discountPercents = static_cast<int>(gameAPI::heldPercent(
            entry.getElem("discount_percents").getInt(0), "A subscription's discount_percents"));
        if (*entry.getElem("image_url").getString(""))
            _requestImage(type, entry);
        if (running && !suspended)
            info.isActive = true;
    }
    return true;
}

void ShopSubscription::_requestImage(SubscriptionType type, const plist::Elem& entry) {
    SubscriptionInfo& info = mSubscriptionInfos[at(type)];
    // The loader holds the handler weakly: a logic that is gone is never called.
    info.imageHandler = std::make_shared<offer_images::Handler>(
        [this, type](Material* material, const image_loader::ImageInfos::ImageInfo* image) {
            offer_images::HeldMaterial& held = mSubscriptionInfos[at(type)].image;
            if (material)
                held.hold(material);
            else
                held.adopt(image_loader::createMaterial(image));
        });
    if (!offer_images::requestImage(image_loader::ImageInfos(entry.get()), info.imageHandler))
        info.imageHandler.reset();
}

bool ShopSubscription::isFeatureAvailable() {
    if (!purchase::isSubscriptionsSupported() || !Shop::isTabVisible("contract_subscriptions"))
        return false;
    // Without a condition contracts are open to every player.
    const plist::Elem condition = [] {
        const config::OptionalKeys optional;
        return configRoot().getElem("feature_unlock_condition");
    }();
    if (!condition.isValid())
        return true;
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    const int stage = condition.getElem("campaign_stage").getInt(0);
    const int mission = std::max(0, condition.getElem("campaign_mission").getInt(0));
    // Stage 0 becomes an invalid stage, which the campaign reports and never reaches.
    return campaign &&
           campaign->isMissionReached(static_cast<uint32_t>(stage - 1), static_cast<uint32_t>(mission));
}

bool ShopSubscription::isReady() const {
    if (!isFeatureAvailable())
        return false;
    return std::all_of(mSubscriptionInfos.begin(), mSubscriptionInfos.end(),
                       [](const SubscriptionInfo& info) { return !info.isAvailable || info.image.get(); });
}

bool ShopSubscription::isOnOffer() const {
    return std::any_of(mSubscriptionInfos.begin(), mSubscriptionInfos.end(),
                       [](const SubscriptionInfo& info) { return info.isAvailable; });
}

const ShopSubscription::SubscriptionInfo* ShopSubscription::_find(SubscriptionType type) const {
    return isValidType(type) ? &mSubscriptionInfos[at(type)] : nullptr;
}

bool ShopSubscription::isAvailable(SubscriptionType type) const {
    const SubscriptionInfo* info = _find(type);
    return info && info->isAvailable;
}

String ShopSubscription::getProductKey(SubscriptionType type) const {
    const SubscriptionInfo* info = _find(type);
    return info ? info->productKey : String();
}

String ShopSubscription::getPriceText(SubscriptionType type) const {
    const SubscriptionInfo* info = _find(type);
    return info ? purchase::getPriceText(store::itemOfProduct(info->productKey).data()) : String();
}

float ShopSubscription::getDollarPrice(SubscriptionType type) const {
    const SubscriptionInfo* info = _find(type);
    return info ? static_cast<float>(purchase::getDollarPrice(store::itemOfProduct(info->productKey).data()))
                : 0.0f;
}

int ShopSubscription::getBuildersCount(SubscriptionType type) const {
    const SubscriptionInfo* info = _find(type);
    return info ? info->buildersCount : 0;
}

int ShopSubscription::getDiscountPercents(SubscriptionType type) const {
    const SubscriptionInfo* info = _find(type);
    return info ? info->discountPercents : 0;
}

gameAPI::Reward ShopSubscription::getReward(SubscriptionType type, bool activation) const {
    const SubscriptionInfo* info = _find(type);
    if (!info)
        return gameAPI::Reward::emptyReward();
    return activation ? info->activationReward : info->dailyReward;
}

ShopSubscription::SubscriptionType ShopSubscription::findTypeByProductKey(const String& productId) const {
    if (productId.empty())
        return SubscriptionType::None;
    for (size_t index = 0; index < mSubscriptionInfos.size(); ++index)
        if (mSubscriptionInfos[index].productKey == productId)
            return static_cast<SubscriptionType>(index);
    return SubscriptionType::None;
}

gameAPI::Purchasable::PurchaseError ShopSubscription::checkPurchase(SubscriptionType type) {
    if (!isValidType(type) || !SHOP_CHECK(!mSubscriptionInfos[(int)type].isActive))
        return Error;
    const SubscriptionInfo& info = mSubscriptionInfos[at(type)];
    return info.isSuspended ? Error : checkPurchase(store::itemOfProduct(info.productKey));
}

bool ShopSubscription::buy(SubscriptionType type, Callback callback) {
    if (!isValidType(type) || !SHOP_CHECK(!isPurchasing()))
        return false;
    mPendingType = type;
    mCallback = std::move(callback);
    if (purchase(store::itemOfProduct(mSubscriptionInfos[at(type)].productKey)))
        return true;
    // The store never started: nothing is under way and no answer will come.
    mPendingType = SubscriptionType::None;
    mCallback = nullptr;
    return false;
}

void ShopSubscription::setPopupSeen(bool seen) {
    if (seen == mPopupSeen)
        return;
    mPopupSeen = seen;
    if (Shop* shop = Shop::get())
        shop->setSavedData(static_cast<int64_t>(seen), kPopupSeenKey);
    // The offers logic holds its seen check back until this flag is set.
    if (seen)
        if (ShopOffersLogic* offers = ShopOffersLogic::get())
            offers->checkAllSeen();
}

gameAPI::Purchasable::PurchaseError ShopSubscription::checkPurchase(const String& item) {
    const PurchaseError error = getPurchaseError();
    if (error != NoErrors)
        return error;
    const SubscriptionType type = findTypeByProductKey(store::productOfItem(item));
    return type == SubscriptionType::None || mSubscriptionInfos[at(type)].isActive ? Error : NoErrors;
}

bool ShopSubscription::onPurchaseFinished(bool success, const String& item) {
    const String product = store::productOfItem(item);
    if (mPendingType == SubscriptionType::None)
        mPendingType = findTypeByProductKey(product);
    if (mPendingType == SubscriptionType::None)
        return false;
    SubscriptionInfo& info = mSubscriptionInfos[at(mPendingType)];
    if (!(product == info.productKey))
        return false;
    // A running subscription was granted when it started.
    if (success && !info.isActive) {
        gameAPI::Reward reward = info.activationReward;
        reward.collect();
        info.isActive = true;
        event::send<game_event::Id::SubscriptionActivated>();
    }
    const Callback callback = std::exchange(mCallback, nullptr);
    mPendingType = SubscriptionType::None;
    if (callback)
        callback(success);
    return true;
}

bool ShopSubscription::getPurchaseInfo(const String& item, gameAPI::PurchaseInfo& info) {
    const String product = store::productOfItem(item);
    const SubscriptionType type =
        mPendingType != SubscriptionType::None ? mPendingType : findTypeByProductKey(product);
    if (type == SubscriptionType::None || !(product == mSubscriptionInfos[at(type)].productKey))
        return false;
    info = {kPurchaseKind, static_cast<int>(type)};
    return true;
}

ShopSubscription* ShopSubscription::testing::create() {
    madeForTest() = std::make_unique<ShopSubscription>();
    return madeForTest().get();
}

void ShopSubscription::testing::remove() {
    madeForTest().reset();
}

} // namespace shop::api
