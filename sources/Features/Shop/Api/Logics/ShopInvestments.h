// The investment contracts of the premium shop, a simple and a super one:
// store products that give an instant reward and, while they run, a daily
// one the server grants; buying a running contract extends it. Main thread
// only; the Shop feature owns it, get() answers null without the Shop.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Purchasable/Purchasable.h"
#include "sources/CommonApi/Rewards/Reward.h"

#include <array>
#include <cstdint>
#include <functional>

namespace proto_vantor {
class Investments;
}

namespace shop::api {

class ShopInvestments : public gameAPI::Purchasable {
public:
    enum class ContractType : int { Simple = 0, Super = 1, Num = 2 };
    // The purchase kind of a contract; its index is the type.
    static constexpr int kPurchaseKind = 3;

    struct ContractInfo {
        String itemId;
        int64_t finishTime = 0;
        gameAPI::Reward instantReward;
        // Shown only: the server grants it.
        gameAPI::Reward dailyReward;
        uint32_t duration = 0;
    };
    using Callback = std::function<void(bool, const gameAPI::Reward&)>;

    // The Shop feature's member; null without the Shop.
    static ShopInvestments* get();

    // Replaces both contracts; an entry of no known type is reported and
    // skipped, one without product id reported and kept.
    bool load(const proto_vantor::Investments& investments);

    // Each reports an invalid type and answers false, 0 or empty.
    bool isActive(ContractType type) const { return getSecondsLeft(type) != 0; }
    uint32_t getSecondsLeft(ContractType type) const;
    const gameAPI::Reward& getInstantReward(ContractType type) const;
    const gameAPI::Reward& getDailyReward(ContractType type) const;
    uint32_t getDuration(ContractType type) const;
    const String& getItemId(ContractType type) const;

    // Starts the store purchase of the contract; the callback gets (true,
    // the instant reward) or (false, an empty one). False, with nothing
    // started and the callback dropped, while a purchase runs or when the
    // store refused to start.
    bool buy(ContractType type, Callback callback);

    PurchaseError checkPurchase(const String& item) override;
    bool onPurchaseFinished(bool success, const String& item) override;
    bool getPurchaseInfo(const String& item, gameAPI::PurchaseInfo& info) override;

private:
    const ContractInfo* _find(ContractType type) const;
    // The contract selling the product, the simple one first; Num when none.
    ContractType _findByProduct(const String& productId) const;

    std::array<ContractInfo, static_cast<size_t>(ContractType::Num)> mContracts;
    ContractType mPurchasingType = ContractType::Num;
    Callback mCallback;
};

} // namespace shop::api
