#include "sources/Features/TournamentsLogic/Api/tournament_common.h"

#include "sources/CommonApi/Rewards/RewardItem.h"
#include "sources/Profile/PlayerProfile.h"

#include <utility>

namespace tournaments_logic::api {
namespace {

plist::Elem bonusElem(const plist::Elem& list, int index) {
    const plist::Elem rewardElem = index >= 0 ? list.getElemAt(static_cast<unsigned>(index)) : plist::Elem();
    TOLMAR_SOFT_ASSERT(rewardElem.isValid());
    return rewardElem;
}

} // namespace

gameAPI::Reward prizeOfPlace(const plist::Elem& prizes, int place, int kind) {
    gameAPI::Reward prize;
    for (unsigned i = 0; i < prizes.getNumElems(); ++i) {
        const plist::Elem range = prizes.getElemAt(i);
        if (range.getElem("place_since").getInt(0) > place || place > range.getElem("place_to").getInt(0))
            continue;
        const plist::Elem item = kind == 0 ? range.getElem("common_rewards").getElemAt(0)
                                           : range.getElem("premium_rewards").getElemAt(kind == 1 ? 0 : 1);
        if (item.isValid())
            prize.addItem(gameAPI::RewardItem::fromPlist(item), true);
        break;
    }
    return prize;
}

uint32_t bonusPrizesCount(const plist::Elem& list) {
    return list.getNumElems();
}

uint32_t bonusPointsForPrize(const plist::Elem& list, int index) {
    const int points = bonusElem(list, index).getElem("required_points").getInt(0);
    return points > 0 ? static_cast<uint32_t>(points) : 0;
}

gameAPI::Reward bonusPrize(const plist::Elem& list, int index) {
    const plist::Elem rewardElem = bonusElem(list, index);
    return rewardElem.isValid() ? gameAPI::Reward::fromPlist(rewardElem.getElem("prize")) : gameAPI::Reward();
}

bool isOwnAccount(const gameAPI::AlienProfile& profile) {
    PlayerProfile* own = PlayerProfile::getInstance();
    return own && !profile.getAccountId().empty() &&
           profile.getAccountId() == own->getAccount().getAccountId();
}

namespace saved_ui {

std::string getPrevLeader(const gameAPI::Feature& feature) {
    return feature.getSavedData("prev_leader").getString("");
}
std::string getCurLeader(const gameAPI::Feature& feature) {
    return feature.getSavedData("cur_leader").getString("");
}
int64_t getPrevPlace(const gameAPI::Feature& feature) {
    return feature.getSavedData("prev_place").getInt64(999);
}
int64_t getCurPlace(const gameAPI::Feature& feature) {
    return feature.getSavedData("cur_place").getInt64(0);
}
int64_t getPrevState(const gameAPI::Feature& feature) {
    return feature.getSavedData("prev_state").getInt64(0);
}
int64_t getCurState(const gameAPI::Feature& feature) {
    return feature.getSavedData("cur_state").getInt64(0);
}

void saveAsPrev(gameAPI::Feature& feature) {
    feature.setSavedString(getCurLeader(feature).c_str(), "prev_leader");
    feature.setSavedData(getCurPlace(feature), "prev_place");
    feature.setSavedData(getCurState(feature), "prev_state");
}

void saveCurrent(gameAPI::Feature& feature, const String* leader, int64_t place, int64_t state) {
    if (leader)
        feature.setSavedString(leader->data() ? leader->data() : "", "cur_leader");
    feature.setSavedData(place, "cur_place");
    feature.setSavedData(state, "cur_state");
}

} // namespace saved_ui

void PassPurchase::buy(gameAPI::Purchasable& seller, const String& item, std::function<void(bool)> callback) {
    // The report names the seller's own check.
    const auto isPurchasing = [&seller] { return seller.isPurchasing(); };
    if (!VANTOR_CHECK(!isPurchasing()))
        return;
    // No item to sell: a purchase started for it would never finish.
    if (item.empty())
        return;
    mCallback = std::move(callback);
    mPending = true;
    // A refused start is reported to the seller under the item it was
    // buying, which is none yet: the buyer hears the refusal here.
    if (!seller.purchase(item) && mPending)
        finish(false);
}

void PassPurchase::finish(bool success) {
    std::function<void(bool)> callback = std::exchange(mCallback, nullptr);
    mPending = false;
    if (callback)
        callback(success);
}

bool isPassItem(const String& item, const String& passItem) {
    return !passItem.empty() && item == passItem;
}

gameAPI::Purchasable::PurchaseError checkPassItem(gameAPI::Purchasable& seller, const String& item,
                                                  const String& passItem, bool purchased) {
    const gameAPI::Purchasable::PurchaseError error = seller.getPurchaseError();
    if (error != gameAPI::Purchasable::NoErrors)
        return error;
    return purchased || !isPassItem(item, passItem) ? gameAPI::Purchasable::Error
                                                    : gameAPI::Purchasable::NoErrors;
}

} // namespace tournaments_logic::api
