#include "sources/Features/ActivityEvent/Api/Logics/ActivityEventShop.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/common/purchase.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "sources/CommonApi/model_check.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Protocol/Proto/activity_event.pb.h"
#include "sources/Features/ActivityEvent/Api/ActivityEvent.h"
#include "sources/Features/ActivityEvent/Api/activity_event_protocol.h"
#include "sources/Profile/PlayerProfile.h"

#include <utility>

namespace activity_event::api {
namespace {

// No pass at this price or above is ever the cheapest.
constexpr double kNoPrice = 10000.0;
constexpr const char* kSpendReason = "ActivityEventCheckpoints";

plist::Elem eventConfig(gameAPI::Feature::Type type) {
    const unsigned index = ActivityEvent::getConfigIndex(type);
    return plist::Elem(config::getNum() > static_cast<int>(index) ? config::get(index) : nullptr);
}

String itemNameOf(const std::string& productId) {
    return purchase::getItemNameByProductId(productId.c_str());
}

bool sameId(const String& a, const String& b) {
    return !a.empty() && a == b;
}

} // namespace

ActivityEventShop::~ActivityEventShop() {
    mFinishCallback = nullptr;
    mItems.clear();
}

void ActivityEventShop::load(const proto_vantor::activity_event::ActivityEvent& message) {
    if (!VANTOR_CHECK(mActivityEvent != nullptr))
        return;
    for (std::array<String, 2>& ids : mGeneralPassItemIds)
        ids = {String(), String()};
    for (int i = 0; i < message.purchase_keys_size(); ++i) {
        // Three passes: a fourth entry has no place.
        if (!VANTOR_CHECK_ENUM(GeneralPassLevel, i + 1, GeneralPassLevel::None))
            continue;
        const proto_vantor::activity_event::PurchaseKeys& keys = message.purchase_keys(i);
        mGeneralPassItemIds[static_cast<size_t>(i) + 1] = {itemNameOf(keys.purchase_key()),
                                                           itemNameOf(keys.purchase_key_levels())};
    }
    mHasGeneralPass = {true, false, false, false};
    for (uint32_t value : message.purchased_general_passes())
        if (VANTOR_CHECK_ENUM(GeneralPassLevel, value, GeneralPassLevel::None))
            mHasGeneralPass[value] = true;

    mItems.clear();
    const plist::Elem config = eventConfig(mActivityEvent->getType());
    const plist::Elem elem = config.getElem("shop");
    if (elem.isValid()) {
        if (!VANTOR_CHECK(elem.getNumElems() > 0))
            return;
        for (unsigned i = 0; i < elem.getNumElems(); ++i) {
            const plist::Elem entry = elem.getElemAt(i);
            Item item;
            item.price = {gameAPI::resource::Type::Gold,
                          static_cast<uint64_t>(std::max<int64_t>(entry.getElem("gold").getInt64(0), 0))};
            item.checkpoints = static_cast<uint32_t>(std::max(entry.getElem("levels").getInt(0), 0));
            item.productKey = String(entry.getElem("product_key").getString(""));
            if (!VANTOR_CHECK(item.price.amount > 0 && item.checkpoints > 0))
                continue;
            mItems.push_back(std::move(item));
        }
    }
    mBuyLevelsByIap = config.getElem("buy_levels_by_iap").getBool(false);
}

bool ActivityEventShop::_isOwnerActive() const {
    return mActivityEvent && mActivityEvent->isActive();
}

gameAPI::Purchasable::PurchaseError ActivityEventShop::getItemPurchaseError(uint32_t index) {
    // clang-format off
    if (!mActivityEvent || !VANTOR_CHECK_NOT_BELOW((int)index, 0) ||
        !VANTOR_CHECK_NOT_ABOVE((int)index, (int)mItems.size()-1) || !mActivityEvent->isActive())
        return Error;
    // clang-format on
    const Item& item = mItems[index];
    if (mBuyLevelsByIap)
        return checkPurchase(item.productKey);
    return PlayerProfile::getResources().hasEnoughOf(item.price) ? NoErrors : Error;
}

void ActivityEventShop::buyItem(uint32_t index, FinishCallback finishCallback) {
    if (!VANTOR_CHECK(finishCallback != nullptr))
        return;
    const PurchaseError error = getItemPurchaseError(index);
    if (error != NoErrors) {
        TOLMAR_SOFT_ASSERT_MSG(!"Fail to buy activity event levels items!", "Index: '%u', error: '%s'", index,
                               purchaseErrorToString(error));
        finishCallback(false);
        return;
    }
    if (mBuyLevelsByIap) {
        if (!VANTOR_CHECK(!isPurchasing()))
            return;
        mFinishCallback = std::move(finishCallback);
        purchase(mItems[index].productKey);
        return;
    }
    _applyItemPurchase(index, false);
    finishCallback(true);
}

void ActivityEventShop::_applyItemPurchase(uint32_t index, bool byStore) {
    // clang-format off
    if (!VANTOR_CHECK(mActivityEvent != nullptr) || !VANTOR_CHECK_NOT_BELOW((int)index, 0) ||
        !VANTOR_CHECK_NOT_ABOVE((int)index, (int)mItems.size()-1))
        return;
    // clang-format on
    const Item& item = mItems[index];
    if (byStore) {
        mActivityEvent->addLevels(item.checkpoints);
        _grantVipPoints(item.productKey);
        return;
    }
    PlayerProfile::get().spendResource(item.price, kSpendReason);
    protocol::action_buyLevels(mActivityEvent->getType(), item.checkpoints);
    mActivityEvent->addLevels(item.checkpoints);
}

bool ActivityEventShop::hasGeneralPass(GeneralPassLevel level) const {
    if (!VANTOR_CHECK_ENUM(GeneralPassLevel, level, GeneralPassLevel::None))
        return false;
    return mHasGeneralPass[static_cast<size_t>(level)];
}

bool ActivityEventShop::hasAnyGeneralPass() const {
    return mHasGeneralPass[1] || mHasGeneralPass[2] || mHasGeneralPass[3];
}

uint32_t ActivityEventShop::getGeneralPassesCount() const {
    if (!VANTOR_CHECK(mActivityEvent != nullptr))
        return 0;
    const uint32_t tracks = mActivityEvent->getPassLevelsCount();
    return tracks == 0 ? 0 : tracks - 1;
}

ActivityEventShop::GeneralPassLevel ActivityEventShop::getCheapestGeneralPass() const {
    if (!VANTOR_CHECK(mActivityEvent != nullptr))
        return GeneralPassLevel::Free;
    GeneralPassLevel cheapest = GeneralPassLevel::None;
    double best = kNoPrice;
    const uint32_t count = getGeneralPassesCount();
    for (uint32_t level = 1; level <= count && level < kNumLevels; ++level) {
        if (mHasGeneralPass[level])
            continue;
        const double price = purchase::getDollarPrice(mGeneralPassItemIds[level][0].data());
        if (price < best) {
            best = price;
            cheapest = static_cast<GeneralPassLevel>(level);
        }
    }
    return cheapest;
}

String ActivityEventShop::getGeneralPassItemId(GeneralPassLevel level, bool withLevels) const {
    if (!VANTOR_CHECK_ENUM(GeneralPassLevel, level, GeneralPassLevel::None))
        return String();
    if (!_isOwnerActive()) {
        TOLMAR_SOFT_ASSERT_MSG(!"Fail to get General Pass purchase item!", "mActivityEvent isn't active");
        return String();
    }
    const String& id = mGeneralPassItemIds[static_cast<size_t>(level)][withLevels ? 1 : 0];
    if (id.empty()) {
        TOLMAR_SOFT_ASSERT_MSG(!"Fail to get General Pass purchase item!", "GeneralPassLevel: '%u'",
                               static_cast<unsigned>(level));
        return String();
    }
    return id;
}

gameAPI::Purchasable::PurchaseError ActivityEventShop::checkGeneralPassPurchase(GeneralPassLevel level) {
    return checkPurchase(getGeneralPassItemId(level, false));
}

void ActivityEventShop::buyGeneralPass(GeneralPassLevel level, bool withLevels,
                                       FinishCallback finishCallback) {
    if (!VANTOR_CHECK(!isPurchasing()))
        return;
    mFinishCallback = std::move(finishCallback);
    purchase(getGeneralPassItemId(level, withLevels));
}

String ActivityEventShop::getGeneralPassPriceText(GeneralPassLevel level, bool withLevels) const {
    return purchase::getPriceText(getGeneralPassItemId(level, withLevels).data());
}

String ActivityEventShop::getOldPriceText(const String& itemId) {
    const char* oldItem = purchase::getCustomInfo(itemId.data()).getElem("old_price_item").getString("");
    return purchase::getPriceText(oldItem);
}

int ActivityEventShop::getGoldGeneralPassLevels(gameAPI::Feature::Type type) {
    return eventConfig(type).getElem("gold_general_pass_levels").getInt(0);
}

uint32_t ActivityEventShop::getVipPoints(gameAPI::Feature::Type type, const String& itemId) {
    const int points =
        eventConfig(type).getElem("vip_points_by_product_key").getElem(itemId.data()).getInt(0);
    return static_cast<uint32_t>(std::max(points, 0));
}

ActivityEventShop::GeneralPassLevel ActivityEventShop::_findGeneralPass(const String& itemId,
                                                                        bool& withLevels) const {
    for (size_t level = 1; level < kNumLevels; ++level) {
        for (size_t variant = 0; variant < 2; ++variant) {
            if (sameId(mGeneralPassItemIds[level][variant], itemId)) {
                withLevels = variant == 1;
                return static_cast<GeneralPassLevel>(level);
            }
        }
    }
    return GeneralPassLevel::None;
}

int ActivityEventShop::_findItem(const String& itemId) const {
    if (!VANTOR_CHECK(!itemId.empty()))
        return -1;
    for (size_t i = 0; i < mItems.size(); ++i)
        if (mItems[i].productKey == itemId)
            return static_cast<int>(i);
    return -1;
}

gameAPI::Purchasable::PurchaseError ActivityEventShop::checkPurchase(const String& item) {
    if (!_isOwnerActive())
        return Error;
    const PurchaseError error = getPurchaseError();
    if (error != NoErrors)
        return error;
    bool withLevels = false;
    const GeneralPassLevel level = _findGeneralPass(item, withLevels);
    if (level != GeneralPassLevel::None)
        return mHasGeneralPass[static_cast<size_t>(level)] ? Error : NoErrors;
    return _findItem(item) >= 0 ? NoErrors : Error;
}

bool ActivityEventShop::getPurchaseInfo(const String& item, gameAPI::PurchaseInfo& info) {
    if (!_isOwnerActive())
        return false;
    bool withLevels = false;
    if (_findGeneralPass(item, withLevels) != GeneralPassLevel::None) {
        info.kind = kPassPurchaseKind;
        info.index = withLevels ? 1 : 0;
        return true;
    }
    if (_findItem(item) >= 0) {
        info.kind = kItemPurchaseKind;
        return true;
    }
    return false;
}

bool ActivityEventShop::onPurchaseFinished(bool success, const String& item) {
    if (!_isOwnerActive())
        return false;
    bool withLevels = false;
    const GeneralPassLevel level = _findGeneralPass(item, withLevels);
    const int index = level == GeneralPassLevel::None ? _findItem(item) : -1;
    if (level == GeneralPassLevel::None && index < 0)
        return false;
    if (success) {
        if (level != GeneralPassLevel::None)
            _applyGeneralPassPurchase(level, withLevels);
        else
            _applyItemPurchase(static_cast<uint32_t>(index), true);
    }
    FinishCallback callback = std::exchange(mFinishCallback, nullptr);
    if (callback)
        callback(success);
    return true;
}

void ActivityEventShop::_applyGeneralPassPurchase(GeneralPassLevel level, bool withLevels) {
    if (!hasAnyGeneralPass())
        mActivityEvent->collectPremiumPointsBox();
    mHasGeneralPass[static_cast<size_t>(level)] = true;
    if (withLevels) {
        const int levels = getGoldGeneralPassLevels(mActivityEvent->getType());
        VANTOR_CHECK(levels > 0);
        mActivityEvent->addLevels(static_cast<uint32_t>(std::max(levels, 0)));
    }
    _grantVipPoints(getGeneralPassItemId(level, withLevels));
}

void ActivityEventShop::_grantVipPoints(const String& itemId) {
    uint32_t numVipPoints = getVipPoints(mActivityEvent->getType(), itemId);
    if (!VANTOR_CHECK_NOT_ABOVE(numVipPoints, 10000))
        numVipPoints = 0;
    if (numVipPoints != 0)
        PlayerProfile::get().addResourceWithLimit({gameAPI::resource::Type::VipPoints, numVipPoints});
}

} // namespace activity_event::api
