#include "sources/Features/WarBase/Api/Logics/BuildersLogic.h"

#include "sources/Context/Protocol/Proto/extra_builder_offer.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/WarBase/Api/Logics/DisableAdsLogic.h"
#include "sources/Features/WarBase/Api/WarBase.h"
#include "sources/Features/WarBase/Api/war_base_protocol.h"

namespace war_base::api {
namespace {

constexpr const char* kSeen = "seen";
constexpr const char* kSeenGroup = "additional_builders_offer";
// The purchase kind that makes the offer collectable; the purchase flow's
// event carries the kind alone.
constexpr int kQualifyingPurchaseKind = 4;

} // namespace

BuildersLogic* BuildersLogic::get() {
    const WarBase* base = WarBase::get();
    return base ? base->getBuildersLogic() : nullptr;
}

BuildersLogic::BuildersLogic(WarBase* owner) : mOwner(owner) {
    event::regListener(game_event::Id::PurchaseSucceeded, this);
}

bool BuildersLogic::load(const proto_vantor::ExtraBuilderOffer* offer) {
    if (!offer)
        return false;
    if (offer->is_collected())
        mState = Collected;
    else if (offer->is_visible())
        mState = offer->is_can_collect() ? Collectable : Offered;
    else
        mState = NoOffer;
    mSeen = mOwner->getSavedData(kSeen, kSeenGroup).getInt64(0) != 0;
    return true;
}

void BuildersLogic::markSeen() {
    if (mSeen)
        return;
    mOwner->setSavedData(int64_t{1}, kSeen, kSeenGroup);
    mSeen = true;
}

void BuildersLogic::collect() {
    if (mState != Collectable)
        return;
    mState = Collected;
    mOwner->addBuilder();
    protocol::action_collectExtraBuilderOffer();
}

void BuildersLogic::onEvent(unsigned short id, void* param) {
    if (id != event::number(game_event::Id::PurchaseSucceeded))
        return;
    const gameAPI::PurchaseInfo* info = event::payload<game_event::Id::PurchaseSucceeded>(param);
    if (!info || info->kind != kQualifyingPurchaseKind || mState != Offered)
        return;
    mState = Collectable;
    if (const DisableAdsLogic* ads = mOwner->getDisableAdsLogic(); ads && ads->isOfferActive())
        collect();
}

} // namespace war_base::api
