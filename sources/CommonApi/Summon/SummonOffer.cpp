#include "sources/CommonApi/Summon/SummonOffer.h"

#include "TolmarEngine/native/common/config_key_report.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/CommonApi/Summon/summon_config.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Tools/VantorTimer.h"
#include "sources/Tools/api_tools.h"
#include "sources/Tools/time_tools.h"

#include <algorithm>
#include <optional>
#include <limits>

namespace gameAPI {
namespace special_offer {

constexpr const char* kSections[] = {"special_summon_for_newbies", "special_summon_for_oldplayers"};

uint32_t readUnsigned(const plist::Elem& section, const char* key) {
    return static_cast<uint32_t>(std::max(section.getElem(key).getInt(0), 0));
}

uint32_t saturate(uint64_t value) {
    return static_cast<uint32_t>(std::min<uint64_t>(value, std::numeric_limits<uint32_t>::max()));
}

} // namespace special_offer

void SummonSpecialOffer::init(Feature::Type type) {
    const int value = static_cast<int>(type);
    if (value < 0 || value >= static_cast<int>(Feature::Type::Num)) {
        TOLMAR_SOFT_ASSERT(!"Empty feature type");
        return;
    }
    const plist::Elem offers = summon_config::getConfig(summon_config::kSpecialOffersConfig);
    for (size_t variant = 0; variant < kVariants; ++variant) {
        const plist::Elem byType = offers.getElem(special_offer::kSections[variant]);
        if (!byType.isValid()) {
            TOLMAR_SOFT_ASSERT(!"Invalid config by type");
            return;
        }
        const plist::Elem section = byType.getElem(summon_config::getKindName(type));
        if (!section.isValid()) {
            TOLMAR_SOFT_ASSERT(!"Invalid config by feature name");
            return;
        }
        mEnabled[variant] = section.getElem("is_enabled").getBool(false);
        mDuration[variant] = tools::parseTimeIntervalSec(section.getElem("duration").getString(""));
        // The terms an offer leaves out follow its kind's own pack and price;
        // an offer without a campaign condition starts for every player.
        std::optional<config::OptionalKeys> optional(std::in_place);
        mEntityCount[variant] = special_offer::readUnsigned(section, "entity_count");
        mDiscount[variant] = special_offer::readUnsigned(section, "discount");
        mPrice[variant] = special_offer::readUnsigned(section, "price");
        mOldPrice[variant] = special_offer::readUnsigned(section, "old_price");
        const plist::Elem condition = section.getElem("campaign_condition");
        optional.reset();
        mHasCampaignCondition[variant] = condition.getElem("campaign_stage").isValid();
        mCampaignStage[variant] = special_offer::readUnsigned(condition, "campaign_stage");
        mCampaignMission[variant] = special_offer::readUnsigned(condition, "campaign_mission");
    }
    mFeatureType = type;
    mInited = true;
}

void SummonSpecialOffer::load(const proto_vantor::special_offers::SummonOffer& offer) {
    if (!mInited) {
        TOLMAR_SOFT_ASSERT(!"First needs to init from the config");
        return;
    }
    const int type = static_cast<int>(offer.offer_type()) - 1;
    mActive = (type < 0 || !VANTOR_CHECK_ENUM(Type, type, Type::None)) ? Type::None : static_cast<Type>(type);
    mStartedAt = offer.started_at();
    if (offer.newbie_offer_counter() != 0)
        mEnabled[static_cast<size_t>(Type::ForNewbies)] = false;
    if (isActive())
        _updateFinishTimer();
}

void SummonSpecialOffer::init(Feature::Type type, const proto_vantor::special_offers::SummonOffer& offer) {
    init(type);
    load(offer);
}

bool SummonSpecialOffer::tryStart(Type type) {
    if (!VANTOR_CHECK_ENUM(Type, type, Type::None))
        return false;
    const size_t variant = static_cast<size_t>(type);
    if (isActive() || !mEnabled[variant])
        return false;
    if (mHasCampaignCondition[variant]) {
        const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
        // Stages count from 1 in the config and from 0 in the campaign.
        if (!campaign || mCampaignStage[variant] == 0 ||
            !campaign->isMissionReached(gameAPI::Country(mCampaignStage[variant] - 1),
                                        mCampaignMission[variant]))
            return false;
    }
    mActive = type;
    mStartedAt = api_tools::getServerTime();
    _updateFinishTimer();
    if (type == Type::ForNewbies)
        mEnabled[variant] = false;
    return true;
}

uint32_t SummonSpecialOffer::getEntityCount() const {
    return isActive() ? mEntityCount[active()] : 0;
}

uint32_t SummonSpecialOffer::getDiscount() const {
    return isActive() ? mDiscount[active()] : 0;
}

Resources SummonSpecialOffer::getPrice() const {
    return isActive() ? Resources{{resource::Type::Gold, mPrice[active()]}} : Resources{};
}

Resources SummonSpecialOffer::getOldPrice() const {
    return isActive() ? Resources{{resource::Type::Gold, mOldPrice[active()]}} : Resources{};
}

uint32_t SummonSpecialOffer::getTimeLeft() const {
    return isActive() ? api_tools::getSecondsUntil(mFinishesAt) : 0;
}

bool SummonSpecialOffer::close() {
    if (!isActive())
        return false;
    mActive = Type::None;
    return true;
}

void SummonSpecialOffer::setPricesFromPack(uint32_t goldPackPrice) {
    for (size_t variant = 0; variant < kVariants; ++variant) {
        const uint64_t oldPrice = static_cast<uint64_t>(goldPackPrice) * (mEntityCount[variant] / 10);
        // A discount above 100 % would wrap into a huge price: none is cheaper than free.
        const uint64_t discount = std::min<uint32_t>(mDiscount[variant], 100);
        mOldPrice[variant] = special_offer::saturate(oldPrice);
        mPrice[variant] = special_offer::saturate((100 - discount) * oldPrice / 100);
    }
}

bool SummonSpecialOffer::isEnabled(Type type) const {
    const size_t variant = static_cast<size_t>(type);
    return variant < kVariants && mEnabled[variant];
}

void SummonSpecialOffer::_updateFinishTimer() {
    if (!isActive())
        return;
    mFinishesAt = mStartedAt + mDuration[active()];
    mFinishTimer.reset();
    mFinishTimer = VantorTimer::createTimestamp(
        mFinishesAt, [this] { onFinished(); }, "");
}

void SummonSpecialOffer::onFinished() {
    mActive = Type::None;
    event::send<game_event::Id::SummonSpecialOfferEnded>(static_cast<int>(mFeatureType));
}

} // namespace gameAPI
