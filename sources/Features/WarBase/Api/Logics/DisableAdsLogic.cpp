#include "sources/Features/WarBase/Api/Logics/DisableAdsLogic.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/common/purchase.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "sources/CommonApi/model_check.h"
#include "sources/Features/WarBase/Api/WarBase.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace war_base::api {
namespace {

constexpr const char* kAdsSeen = "disable_ads.seen";

bool isOwnProduct(const String& item) {
    return item.data() && std::strcmp(item.data(), DisableAdsLogic::kProductId) == 0;
}

uint32_t configAmount(const char* key) {
    const plist::Elem offer(
        config::getNum() > DisableAdsLogic::kConfig ? config::get(DisableAdsLogic::kConfig) : nullptr);
    return static_cast<uint32_t>(std::max(0, offer.getElem(key).getInt(0)));
}

} // namespace

DisableAdsLogic* getDisableAdsLogic() {
    const WarBase* base = WarBase::get();
    return base ? base->getDisableAdsLogic() : nullptr;
}

bool DisableAdsLogic::load(const proto_vantor::AdDisabledOffer* offer) {
    if (!offer)
        return false;
    mEndTime = offer->end_timestamp();
    mSeen = mOwner->getSavedData(kAdsSeen).getInt64(0) != 0;
    return true;
}

uint32_t DisableAdsLogic::getSecondsLeft() const {
    return api_tools::getSecondsUntil(mEndTime);
}

void DisableAdsLogic::markSeen() {
    if (mSeen)
        return;
    mOwner->setSavedData(int64_t{1}, kAdsSeen);
    mSeen = true;
}

String DisableAdsLogic::getPriceText() const {
    return purchase::getPriceText(kProductId);
}

uint32_t DisableAdsLogic::getVipPointsAmount() const {
    return configAmount("vip_points");
}

uint32_t DisableAdsLogic::getGoldAmount() const {
    return configAmount("gold");
}

void DisableAdsLogic::buy(std::function<void(bool)> callback) {
    if (!VANTOR_CHECK(!isPurchasing()))
        return;
    mCallback = std::move(callback);
    purchase(String(kProductId));
}

gameAPI::Purchasable::PurchaseError DisableAdsLogic::checkPurchase(const String& item) {
    const PurchaseError error = getPurchaseError();
    if (error != NoErrors)
        return error;
    if (!isOfferActive() || !isOwnProduct(item))
        return Error;
    return NoErrors;
}

bool DisableAdsLogic::onPurchaseFinished(bool success, const String& item) {
    // A finished purchase of the product that this logic did not start (one
    // the store restored) is adopted as its own.
    if (!isOwnProduct(item))
        return false;
    if (success) {
        PlayerProfile& profile = PlayerProfile::get();
        profile.addResourceWithLimit({gameAPI::resource::Type::VipPoints, getVipPointsAmount()});
        profile.addResourceWithLimit({gameAPI::resource::Type::Gold, getGoldAmount()});
        mEndTime = 0;
    }
    std::function<void(bool)> callback = std::exchange(mCallback, nullptr);
    if (callback)
        callback(success);
    return true;
}

bool DisableAdsLogic::getPurchaseInfo(const String& item, gameAPI::PurchaseInfo& info) {
    if (!isOwnProduct(item))
        return false;
    info.kind = kPurchaseKind;
    return true;
}

} // namespace war_base::api
