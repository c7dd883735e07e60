#include "sources/Features/Shop/Api/Logics/ShopInvestments.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/Context/Protocol/Proto/investments.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Shop/Api/Logics/shop_checks.h"
#include "sources/Features/Shop/Api/shop_store.h"
#include "sources/Tools/api_tools.h"

#include <utility>

namespace shop::api {
namespace {

bool isValidType(ShopInvestments::ContractType type) {
    if (type >= ShopInvestments::ContractType::Simple && type < ShopInvestments::ContractType::Num)
        return true;
    TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                            "ContractType"
                            " enum value!!!",
                           "value '%d'", static_cast<int>(type));
    return false;
}

} // namespace

bool ShopInvestments::load(const proto_vantor::Investments& investments) {
    mContracts = {};
    for (const proto_vantor::Contract& contract : investments.contracts()) {
        const auto type = static_cast<ContractType>(static_cast<int>(contract.contract_type()) - 1);
        if (!isValidType(type))
            continue;
        ContractInfo& c = mContracts[static_cast<size_t>(type)];
        c.itemId = contract.purchase_key().c_str();
        TOLMAR_SOFT_ASSERT(!c.itemId.empty());
        c.finishTime = contract.finish_timestamp();
        c.duration = contract.duration();
        c.instantReward.load(contract.instant_rewards(), gameAPI::RewardedActivityType::Num, true);
        c.dailyReward.load(contract.daily_rewards(), gameAPI::RewardedActivityType::Num, true);
    }
    return true;
}

const ShopInvestments::ContractInfo* ShopInvestments::_find(ContractType type) const {
    return isValidType(type) ? &mContracts[static_cast<size_t>(type)] : nullptr;
}

uint32_t ShopInvestments::getSecondsLeft(ContractType type) const {
    const ContractInfo* contract = _find(type);
    return contract ? api_tools::getSecondsUntil(contract->finishTime) : 0;
}

const gameAPI::Reward& ShopInvestments::getInstantReward(ContractType type) const {
    const ContractInfo* contract = _find(type);
    return contract ? contract->instantReward : gameAPI::Reward::emptyReward();
}

const gameAPI::Reward& ShopInvestments::getDailyReward(ContractType type) const {
    const ContractInfo* contract = _find(type);
    return contract ? contract->dailyReward : gameAPI::Reward::emptyReward();
}

uint32_t ShopInvestments::getDuration(ContractType type) const {
    const ContractInfo* contract = _find(type);
    return contract ? contract->duration : 0;
}

const String& ShopInvestments::getItemId(ContractType type) const {
    static const String kNone;
    const ContractInfo* contract = _find(type);
    return contract ? contract->itemId : kNone;
}

ShopInvestments::ContractType ShopInvestments::_findByProduct(const String& productId) const {
    if (productId.empty())
        return ContractType::Num;
    for (size_t type = 0; type < mContracts.size(); ++type)
        if (mContracts[type].itemId == productId)
            return static_cast<ContractType>(type);
    return ContractType::Num;
}

bool ShopInvestments::buy(ContractType type, Callback callback) {
    const ContractInfo* contract = _find(type);
    if (!contract || !SHOP_CHECK(!isPurchasing()))
        return false;
    mPurchasingType = type;
    mCallback = std::move(callback);
    if (purchase(store::itemOfProduct(contract->itemId)))
        return true;
    // The store never started: nothing is under way and no answer will come.
    mPurchasingType = ContractType::Num;
    mCallback = nullptr;
    return false;
}

gameAPI::Purchasable::PurchaseError ShopInvestments::checkPurchase(const String& item) {
    const PurchaseError error = getPurchaseError();
    if (error != NoErrors)
        return error;
    return _findByProduct(store::productOfItem(item)) != ContractType::Num ? NoErrors : Error;
}

bool ShopInvestments::onPurchaseFinished(bool success, const String& item) {
    const String product = store::productOfItem(item);
    if (mPurchasingType == ContractType::Num)
        mPurchasingType = _findByProduct(product);
    if (mPurchasingType == ContractType::Num ||
        !(mContracts[static_cast<size_t>(mPurchasingType)].itemId == product))
        return false;
    ContractInfo& contract = mContracts[static_cast<size_t>(mPurchasingType)];
    gameAPI::Reward reward;
    // A restore re-delivers an earlier payment; the contract was extended then.
    const bool granted = success && !_isRestoredAnswer();
    if (granted) {
        reward = contract.instantReward;
        reward.collect();
        if (api_tools::getSecondsUntil(contract.finishTime) == 0)
            contract.finishTime = api_tools::getServerTimeAfter(contract.duration);
        else
            contract.finishTime += contract.duration;
        event::send<game_event::Id::ContractBought>();
    }
    const Callback callback = std::exchange(mCallback, nullptr);
    mPurchasingType = ContractType::Num;
    if (callback)
        callback(granted, reward);
    return true;
}

bool ShopInvestments::getPurchaseInfo(const String& item, gameAPI::PurchaseInfo& info) {
    const ContractType type = _findByProduct(store::productOfItem(item));
    if (type == ContractType::Num)
        return false;
    info = {kPurchaseKind, static_cast<int>(type)};
    return true;
}

} // namespace shop::api
