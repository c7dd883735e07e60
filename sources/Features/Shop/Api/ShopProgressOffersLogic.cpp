#include "sources/Features/Shop/Api/ShopProgressOffersLogic.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/common/purchase.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/CommonApi/Rewards/RewardItem.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/progress_offer.pb.h"
#include "sources/Features/Shop/Api/Logics/shop_checks.h"
#include "sources/Features/Shop/Api/Shop.h"
#include "sources/Features/Shop/Api/shop_protocol.h"
#include "sources/Features/Shop/Api/shop_store.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/api_tools.h"
#include "sources/Tools/time_tools.h"

#include <algorithm>
#include <string>

namespace shop::api {
namespace {

constexpr const char* kSeenGroup = "player_seen_reward";
// Past the campaign's 48 countries: a stage no player reaches.
constexpr int kNoCountry = 48;

std::unique_ptr<ShopProgressOffersLogic>& madeForTest() {
    static std::unique_ptr<ShopProgressOffersLogic> instance;
    return instance;
}

bool isValidType(ShopProgressOffersLogic::ShopType type) {
    return VANTOR_CHECK_ENUM(ShopType, type, ShopProgressOffersLogic::ShopType::Num);
}

plist::Elem kindConfig(const char* group, ShopProgressOffersLogic::ShopType type) {
    const plist::Elem root(config::getNum() > ShopProgressOffersLogic::kConfig
                               ? config::get(ShopProgressOffersLogic::kConfig)
                               : nullptr);
    return root.getElem(group).getElem(ShopProgressOffersLogic::shopTypeToString(type));
}

const proto_vantor::ProgressOffer& offerOf(const proto_vantor::ProgressOffers& offers,
                                           ShopProgressOffersLogic::ShopType type) {
    switch (type) {
    case ShopProgressOffersLogic::ShopType::Campaign:
        return offers.campaign();
    case ShopProgressOffersLogic::ShopType::Hq:
        return offers.hq();
    default:
        return offers.unit();
    }
}

uint32_t highestUnitLevel() {
    uint32_t level = 0;
    for (const auto& unit : PlayerProfile::getUnitsInventory().getUnits())
        level = std::max(level, unit->getLevel());
    return level;
}

} // namespace

ShopProgressOffersLogic* ShopProgressOffersLogic::get() {
    if (ShopProgressOffersLogic* made = madeForTest().get())
        return made;
    Shop* shop = Shop::get();
    return shop ? &shop->getProgressOffers() : nullptr;
}

ShopProgressOffersLogic* ShopProgressOffersLogic::testing::create() {
    madeForTest() = std::make_unique<ShopProgressOffersLogic>();
    return madeForTest().get();
}

void ShopProgressOffersLogic::testing::remove() {
    madeForTest().reset();
}

const char* ShopProgressOffersLogic::shopTypeToString(ShopType type) {
    static const char* const kNames[] = {"campaign", "hq", "unit"};
    return isValidType(type) ? kNames[static_cast<int>(type)] : "";
}

String ShopProgressOffersLogic::getPurchaseId(ShopType type, DiscountType variant) {
    if (!isValidType(type))
        return String();
    if (variant == DiscountType::Sale)
        return kindConfig("sale", type).getElem("new_price_purchase_id").getString("");
    if (variant == DiscountType::NewPlayers)
        return kindConfig("sale_for_new_players", type).getElem("new_price_purchase_id").getString("");
    return kindConfig("sale", type).getElem("old_price_purchase_id").getString("");
}

ShopProgressOffersLogic::ShopType ShopProgressOffersLogic::findByPurchaseId(const String& productId,
                                                                            DiscountType& variant) {
    if (productId.empty())
        return ShopType::Num;
    for (const ShopType type : {ShopType::Campaign, ShopType::Hq, ShopType::Unit})
        for (const DiscountType candidate :
             {DiscountType::Sale, DiscountType::NewPlayers, DiscountType::None})
            if (getPurchaseId(type, candidate) == productId) {
                variant = candidate;
                return type;
            }
    return ShopType::Num;
}

int ShopProgressOffersLogic::getVipPoints() {
    const plist::Elem root(config::getNum() > kConfig ? config::get(kConfig) : nullptr);
    return root.getElem("vip").getInt(0);
}

bool ShopProgressOffersLogic::isConditionReached(const Item& item) {
    switch (item.type) {
    case ShopType::Campaign: {
        const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
        if (!campaign)
            return false;
        const auto country = static_cast<uint32_t>(item.conditionValue);
        return country < campaign->getCurrentCountry() ||
               (country == campaign->getCurrentCountry() &&
                int64_t(item.conditionMission) <= int64_t(campaign->getCurrentMissionIndex()) + 1);
    }
    case ShopType::Hq: {
        const war_base::api::WarBaseFacts* base = war_base::api::WarBaseFacts::get();
        return base && base->getHQLevel() >= static_cast<uint32_t>(item.conditionValue);
    }
    case ShopType::Unit:
        return highestUnitLevel() >= static_cast<uint32_t>(item.conditionValue);
    default:
        return false;
    }
}

bool ShopProgressOffersLogic::load(const proto_vantor::ProgressOffers& offers) {
    for (const ShopType type : {ShopType::Campaign, ShopType::Hq, ShopType::Unit}) {
        const proto_vantor::ProgressOffer& offer = offerOf(offers, type);
        ShopInfo& shop = mShops[static_cast<size_t>(type)];
        shop.items.clear();
        shop.isPurchased = offer.is_purchased();
        shop.discountAvailableUntil = offer.discount_available_until();
        if (offer.discount_type() != 0) {
            const int discount = static_cast<int>(offer.discount_type()) - 1;
            shop.discountType = DiscountType::None;
            if (TOLMAR_SOFT_ASSERT_MSG(discount <= 1 || !"Invalid "
                                                         "DiscountType"
                                                         " enum value!!!",
                                       "value '%d'", discount))
                shop.discountType = static_cast<DiscountType>(discount);
        }
        for (const proto_vantor::ProgressOfferReward& entry : offer.rewards()) {
            gameAPI::RewardItem rewardItem;
            if (!rewardItem.load(entry.reward())) {
                TOLMAR_SOFT_ASSERT(!"Fail to load reward for offer!");
                continue;
            }
            if (shop.items.size() == kMaxItems) {
                LOG_WARNING("Progress offer '%s' holds %u items at most; the rest are skipped",
                            shopTypeToString(type), static_cast<unsigned>(kMaxItems));
                break;
            }
            Item item;
            item.index = static_cast<int>(shop.items.size());
            item.type = type;
            item.reward.addItem(rewardItem, true);
            if (entry.has_campaign_reward_condition()) {
                const int stage = static_cast<int>(entry.campaign_reward_condition().campaign_stage()) - 1;
                item.conditionValue = stage;
                if (!TOLMAR_SOFT_ASSERT_MSG(stage >= 0 && stage < kNoCountry, "value '%d'", stage))
                    item.conditionValue = kNoCountry;
                item.conditionMission =
                    static_cast<int>(entry.campaign_reward_condition().campaign_mission());
            } else if (entry.has_hq_reward_condition()) {
                item.conditionValue = static_cast<int>(entry.hq_reward_condition().hq_level());
            } else if (entry.has_unit_reward_conditon()) {
                item.conditionValue = static_cast<int>(entry.unit_reward_conditon().unit_level());
            }
            item.isCollected = entry.is_collected();
            item.isAchieved = entry.is_achieved();
            shop.items.push_back(std::move(item));
        }
    }
    return true;
}

ShopProgressOffersLogic::ShopInfo* ShopProgressOffersLogic::_find(ShopType type) {
    return isValidType(type) ? &mShops[static_cast<size_t>(type)] : nullptr;
}

const ShopProgressOffersLogic::ShopInfo& ShopProgressOffersLogic::getShopInfo(ShopType type) const {
    static const ShopInfo kEmpty;
    return isValidType(type) ? mShops[static_cast<size_t>(type)] : kEmpty;
}

const gameAPI::Reward& ShopProgressOffersLogic::getReward(ShopType type, int index) const {
    if (!isValidType(type))
        return gameAPI::Reward::emptyReward();
    const ShopInfo& si = mShops[static_cast<size_t>(type)];
    return SHOP_CHECK_INDEX(index, si.items.size(), "(int)si.items.size()-1")
               ? si.items[static_cast<size_t>(index)].reward
               : gameAPI::Reward::emptyReward();
}

ShopProgressOffersLogic::DiscountType ShopProgressOffersLogic::getDiscountType(ShopType type) const {
    if (!isValidType(type))
        return DiscountType::None;
    return getDiscountSecondsLeft(type) > 0 ? mShops[static_cast<size_t>(type)].discountType
                                            : DiscountType::None;
}

uint32_t ShopProgressOffersLogic::getDiscountSecondsLeft(ShopType type) const {
    return isValidType(type)
               ? api_tools::getSecondsUntil(mShops[static_cast<size_t>(type)].discountAvailableUntil)
               : 0;
}

String ShopProgressOffersLogic::getPriceText(ShopType type) const {
    if (!isValidType(type))
        return String();
    return purchase::getPriceText(store::itemOfProduct(getPurchaseId(type, getDiscountType(type))).data());
}

String ShopProgressOffersLogic::getOldPriceText(ShopType type) const {
    if (!isValidType(type))
        return String();
    return purchase::getPriceText(store::itemOfProduct(getPurchaseId(type, DiscountType::None)).data());
}

uint64_t ShopProgressOffersLogic::getGoldAmount(ShopType type, bool withUnreached) const {
    uint64_t gold = 0;
    for (const Item& item : getShopInfo(type).items)
        if (!item.isCollected && (withUnreached || isConditionReached(item)))
            gold += item.reward.getResources().getAmount(gameAPI::resource::Type::Gold);
    return gold;
}

gameAPI::Purchasable::PurchaseError ShopProgressOffersLogic::checkPurchase(ShopType type,
                                                                           DiscountType variant) {
    return checkPurchase(store::itemOfProduct(getPurchaseId(type, variant)));
}

bool ShopProgressOffersLogic::buy(ShopType type, DiscountType variant,
                                  const std::shared_ptr<Callback>& callback) {
    if (!isValidType(type) || !SHOP_CHECK(!isPurchasing()))
        return false;
    mCallback = callback;
    mStarted = true;
    mPendingType = type;
    mPendingVariant = variant;
    if (purchase(store::itemOfProduct(getPurchaseId(type, variant))))
        return true;
    // The store never started: nothing is under way and no answer will come.
    _clearPending();
    return false;
}

void ShopProgressOffersLogic::_clearPending() {
    mStarted = false;
    mPendingType = ShopType::Num;
    mPendingVariant = DiscountType::None;
    mCallback.reset();
}

gameAPI::Purchasable::PurchaseError ShopProgressOffersLogic::checkPurchase(const String& item) {
    const PurchaseError error = getPurchaseError();
    if (error != NoErrors)
        return error;
    DiscountType variant = DiscountType::None;
    const ShopType type = findByPurchaseId(store::productOfItem(item), variant);
    return type == ShopType::Num || mShops[static_cast<size_t>(type)].isPurchased ? Error : NoErrors;
}

bool ShopProgressOffersLogic::onPurchaseFinished(bool success, const String& item) {
    const String product = store::productOfItem(item);
    if (!mStarted) {
        DiscountType variant = DiscountType::None;
        const ShopType type = findByPurchaseId(product, variant);
        if (type == ShopType::Num)
            return false;
        mPendingType = type;
        mPendingVariant = variant;
    }
    if (!isValidType(mPendingType) || !(product == getPurchaseId(mPendingType, mPendingVariant)))
        return false;
    ShopInfo& shop = mShops[static_cast<size_t>(mPendingType)];
    // A restore re-delivers the pack; its points came with the first payment.
    if (success && !shop.isPurchased) {
        PlayerProfile::getInstance()->addResourceWithLimit(
            {gameAPI::resource::Type::VipPoints, static_cast<uint64_t>(std::max(getVipPoints(), 0))});
        shop.isPurchased = true;
    }
    const std::shared_ptr<Callback> callback = mCallback.lock();
    _clearPending();
    if (callback && *callback)
        (*callback)(success);
    return true;
}

bool ShopProgressOffersLogic::getPurchaseInfo(const String& item, gameAPI::PurchaseInfo& info) {
    DiscountType variant = DiscountType::None;
    const ShopType type = mStarted ? mPendingType : findByPurchaseId(store::productOfItem(item), variant);
    if (type == ShopType::Num)
        return false;
    info = {kPurchaseKind, static_cast<int>(type)};
    return true;
}

bool ShopProgressOffersLogic::collectReward(ShopType type, int index) {
    ShopInfo* shop = _find(type);
    if (!shop || !SHOP_CHECK_INDEX(index, shop->items.size(), "(int)si.items.size()-1"))
        return false;
    Item& item = shop->items[static_cast<size_t>(index)];
    if (!SHOP_CHECK(shop->isPurchased && !item.isCollected && isConditionReached(item)))
        return false;
    item.reward.collect();
    item.isCollected = true;
    protocol::action_collectProgressOffer(static_cast<uint32_t>(type), static_cast<uint32_t>(index));
    return true;
}

void ShopProgressOffersLogic::checkProgress(ShopType type) {
    mProgressed.push_back(static_cast<int>(type));
    ShopInfo* shop = _find(type);
    if (!shop || getDiscountType(type) != DiscountType::None)
        return;
    bool changed = false;
    bool firstChanged = false;
    for (Item& item : shop->items) {
        if (item.isAchieved || !isConditionReached(item))
            continue;
        item.isAchieved = true;
        changed = true;
        firstChanged = firstChanged || item.index == 0;
    }
    if (!changed)
        return;
    const char* group = firstChanged ? "sale_for_new_players" : "sale";
    const uint32_t seconds =
        tools::parseTimeIntervalSec(kindConfig(group, type).getElem("timer").getString(""));
    shop->discountAvailableUntil = api_tools::getServerTimeAfter(seconds);
    shop->discountType = firstChanged ? DiscountType::NewPlayers : DiscountType::Sale;
}

std::vector<ShopProgressOffersLogic::ShopType> ShopProgressOffersLogic::_kinds(ShopType type) {
    if (type == ShopType::Num)
        return {ShopType::Campaign, ShopType::Hq, ShopType::Unit};
    return isValidType(type) ? std::vector<ShopType>{type} : std::vector<ShopType>{};
}

bool ShopProgressOffersLogic::isAllCollected(ShopType type) const {
    for (const ShopType kind : _kinds(type))
        for (const Item& item : mShops[static_cast<size_t>(kind)].items)
            if (!item.isCollected)
                return false;
    return true;
}

bool ShopProgressOffersLogic::hasRewardToCollect(ShopType type) const {
    for (const ShopType kind : _kinds(type)) {
        const ShopInfo& shop = mShops[static_cast<size_t>(kind)];
        if (shop.isPurchased)
            for (const Item& item : shop.items)
                if (!item.isCollected && isConditionReached(item))
                    return true;
    }
    return false;
}

bool ShopProgressOffersLogic::hasNewReachedReward(ShopType type) const {
    const Shop* owner = Shop::get();
    for (const ShopType kind : _kinds(type)) {
        const int64_t seen =
            owner ? owner->getSavedData(shopTypeToString(kind), kSeenGroup).getInt64(-1) : int64_t{-1};
        for (const Item& item : mShops[static_cast<size_t>(kind)].items)
            if (seen < item.index && !item.isCollected && isConditionReached(item))
                return true;
    }
    return false;
}

void ShopProgressOffersLogic::markRewardsSeen(ShopType type) {
    const ShopInfo* shop = _find(type);
    Shop* owner = Shop::get();
    if (!shop || !owner)
        return;
    int64_t seen = -1;
    for (const Item& item : shop->items) {
        if (!isConditionReached(item))
            break;
        seen = item.index;
    }
    owner->setSavedData(seen, shopTypeToString(type), kSeenGroup);
}

} // namespace shop::api
