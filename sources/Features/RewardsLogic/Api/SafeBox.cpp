#include "sources/Features/RewardsLogic/Api/SafeBox.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/common/purchase.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "sources/CommonApi/model_check.h"
#include "sources/CommonApi/percent.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Protocol/Proto/rewards.pb.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/RewardsLogic/Api/RewardsLogic.h"
#include "sources/Features/RewardsLogic/Api/rewards_logic_protocol.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/VantorTimer.h"
#include "sources/Tools/api_tools.h"
#include "sources/Tools/time_tools.h"

#include <algorithm>

namespace rewards_logic::api {
namespace {

using Ability = vip::api::VipFacts::LevelAbility;

// The remote config "vip".
constexpr unsigned kVipConfig = 68;

constexpr const char* kTypeNames[] = {"daily_quests", "weekly_quests", "campaign_quests", "idle_quests"};
constexpr Ability kTypeAbilities[] = {Ability::DailyQuestVipReward, Ability::WeeklyQuestVipReward,
                                      Ability::CampaignQuestVipReward, Ability::IdleQuestVipReward};

void sendChanged(SafeBox::Type type) {
    event::send<game_event::Id::SafeBoxChanged>(static_cast<int>(type));
}

} // namespace

const String SafeBox::kProductId = "kru_safe";

proto_vantor::rewards::VipSafeTypes SafeBox::typeToProto(Type type) {
    return static_cast<proto_vantor::rewards::VipSafeTypes>(
        VANTOR_ENUM_TO_PROTO(SafeBox::Type, type, Type::Num));
}

vip::api::VipFacts::LevelAbility SafeBox::typeToVipAbility(Type type) {
    if (!VANTOR_CHECK_ENUM(Type, type, Type::Num))
        return Ability::Num;
    return kTypeAbilities[static_cast<size_t>(type)];
}

String SafeBox::getPriceText() {
    return purchase::getPriceText(kProductId.data());
}

SafeBox::SafeBox() : mSelf(std::make_shared<SafeBox*>(this)) {}

SafeBox::~SafeBox() {
    mSelf.reset();
    if (mStartBuyRequest != 0)
        gameAPI::protocol::_forgetRequest(mStartBuyRequest);
}

bool SafeBox::load(const proto_vantor::rewards::VipSafe& message) {
    mOpened = false;
    const int type = static_cast<int>(message.vip_safe_type()) - 1;
    if (!VANTOR_CHECK_ENUM(Type, type, static_cast<int>(Type::Num))) {
        mType = Type::Num;
        return false;
    }
    mType = static_cast<Type>(type);
    mIsBought = message.is_open();
    mReward = gameAPI::Reward();
    mReward.load(message.reward(), gameAPI::RewardedActivityType::Num, true);
    // An empty safe that may open has nothing to take.
    mOpened = (mReward.isEmpty() && canOpen()) || mReward.isCollected();
    _loadSale();
    return true;
}

void SafeBox::_loadSale() {
    mIsSaleAvailable = false;
    mSaleTimer.reset();
    const plist::Elem config(config::getNum() > 0 ? config::get(kVipConfig) : nullptr);
    const plist::Elem sale = config.getElem("vip_safes")
                                 .getElem("sale")
                                 .getElem(kTypeNames[static_cast<size_t>(mType)])
                                 .getElemAt(0);
    if (!sale.getElem("available").getBool(false))
        return;
    mIsSaleAvailable = true;
    const auto created = static_cast<int64_t>(PlayerProfile::get().getAccount().getCreationTime());
    mSaleEndTime = created + tools::parseTimeIntervalSec(sale.getElem("duration").getString(""));
    const Type type = mType;
    mSaleTimer = VantorTimer::createTimestamp(
        mSaleEndTime, [type] { sendChanged(type); }, "");
    mSalePercent =
        static_cast<int>(gameAPI::heldPercent(sale.getElem("percent").getInt(0), "A safe's sale percent"));
    mSaleProductId = sale.getElem("discount_purchase_id").getString("");
}

bool SafeBox::canOpen() const {
    return !mOpened && (vip::api::VipFacts::hasAbility(typeToVipAbility(mType), 1) || mIsBought);
}

bool SafeBox::addReward(const gameAPI::Reward& reward) {
    if (!VANTOR_CHECK(!mOpened))
        return false;
    return mReward.addReward(reward, true);
}

bool SafeBox::open(bool sendAction) {
    if (!VANTOR_CHECK(canOpen()))
        return false;
    mReward.collect();
    if (sendAction)
        protocol::action_collectVipSafe(mType);
    mOpened = true;
    return true;
}

bool SafeBox::buy(std::function<void(bool)> callback) {
    // A second purchase would take the running one's callback and saved
    // marker, and the paid safe would go unclaimed.
    if (mIsPurchasing || mStartBuyRequest != 0) {
        if (callback)
            callback(false);
        return false;
    }
    mBuyCallback = std::move(callback);
    mIsPurchasing = true;
    const String productId = getProductId();
    if (!purchaseWithContinue(productId)) {
        // A refusal before the store knew of it may not have reached us.
        if (mIsPurchasing)
            _finishPurchase(false);
        return false;
    }
    std::weak_ptr<SafeBox*> self = mSelf;
    mStartBuyRequest = protocol::request_startBuyVipSafe(
        mType, [self, productId](const proto_vantor::StartBuyVipSafeResponse*) {
            const auto alive = self.lock();
            if (!alive)
                return;
            SafeBox& box = **alive;
            box.mStartBuyRequest = 0;
            if (RewardsLogic* logic = RewardsLogic::get())
                logic->setPurchasingSafe(static_cast<int>(box.mType), productId);
            box.continuePurchase();
        });
    return true;
}

const String& SafeBox::getProductId() const {
    return isSaleActive() ? mSaleProductId : kProductId;
}

bool SafeBox::isSaleActive() const {
    return mIsSaleAvailable && !api_tools::isTimeReached(mSaleEndTime);
}

uint32_t SafeBox::getSaleSecondsLeft() const {
    const int64_t left = mSaleEndTime - api_tools::getServerTime();
    return left > 0 ? static_cast<uint32_t>(std::min<int64_t>(left, UINT32_MAX)) : 0;
}

String SafeBox::getSalePriceText() const {
    return purchase::getPriceText(mSaleProductId.data());
}

gameAPI::Purchasable::PurchaseError SafeBox::checkPurchase(const String& itemId) {
    const PurchaseError error = Purchasable::getPurchaseError();
    if (error != NoErrors)
        return error;
    if (mIsBought || mStartBuyRequest != 0)
        return Error;
    return itemId == getProductId() ? NoErrors : Error;
}

bool SafeBox::_isOwnProduct(const String& itemId) const {
    if (itemId.empty())
        return false;
    // A discounted purchase answered after the discount ended is still this
    // safe's.
    if (itemId == kProductId || itemId == mSaleProductId)
        return true;
    const RewardsLogic* logic = RewardsLogic::get();
    return logic && itemId == logic->getPurchasingSafe().productId;
}

bool SafeBox::_isMarkedAsPurchasing() const {
    const RewardsLogic* logic = RewardsLogic::get();
    return logic && logic->getPurchasingSafe().type == static_cast<int>(mType);
}

bool SafeBox::getPurchaseInfo(const String& itemId, gameAPI::PurchaseInfo& info) {
    if (!_isOwnProduct(itemId))
        return false;
    if (!mIsPurchasing && !_isMarkedAsPurchasing())
        return false;
    info = {kPurchaseKind, static_cast<int>(mType)};
    return true;
}

bool SafeBox::onPurchaseFinished(bool success, const String& itemId) {
    bool restored = false;
    if (!mIsPurchasing) {
        // Only a purchase this safe started in an earlier run.
        if (!_isMarkedAsPurchasing() || !_isOwnProduct(itemId))
            return false;
        mIsPurchasing = true;
        restored = true;
    }
    if (!_isOwnProduct(itemId))
        return false;
    if (success) {
        mIsBought = true;
        if (restored && canOpen())
            open(false);
    }
    _finishPurchase(success);
    return true;
}

void SafeBox::_finishPurchase(bool success) {
    std::function<void(bool)> callback = std::move(mBuyCallback);
    mBuyCallback = nullptr;
    mIsPurchasing = false;
    // The marker may be another safe's, whose payment is still out.
    if (RewardsLogic* logic = RewardsLogic::get(); logic && _isMarkedAsPurchasing())
        logic->clearPurchasingSafe();
    if (callback)
        callback(success);
    sendChanged(mType);
}

void SafeBoxTesting::setSale(SafeBox& box, int percent, const String& productId, int64_t endTime) {
    box.mIsSaleAvailable = true;
    box.mSalePercent = percent;
    box.mSaleProductId = productId;
    box.mSaleEndTime = endTime;
}

} // namespace rewards_logic::api
