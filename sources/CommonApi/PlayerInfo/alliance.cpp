#include "sources/CommonApi/PlayerInfo/alliance.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Protocol/Proto/alliance.pb.h"

#include <climits>
#include <cstdlib>

namespace alliances::api {
namespace {

// The protocol's number one lower; a number past the last valid one is
// reported and replaced by None, while "not set" stays -1.
Alliance::JoinType joinTypeFromProto(int value) {
    if (value >= 5) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid JoinType enum value!!!", "value '%d'", value - 1);
        return Alliance::None;
    }
    return static_cast<Alliance::JoinType>(value - 1);
}

// Leading blanks, a sign and digits, saturated to the int range; 0 when the
// text does not begin with a number.
int32_t instanceTypeFrom(const std::string& text) {
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int32_t>(value);
}

int32_t configuredMaxMemberCount() {
    const plist::Elem root(config::getNum() > Alliance::kConfig ? config::get(Alliance::kConfig) : nullptr);
    return root.getElem("max_member_count").getInt(50);
}

} // namespace

bool Alliance::load(const proto_vantor::alliance::Alliance& message) {
    mInternalId = String(message.internal_alliance_id().c_str());
    mExternalId = String(message.external_alliance_id().c_str());
    mTitle = String(message.title().c_str());
    mCountry = String(message.country().c_str());
    mMaxMemberCount = configuredMaxMemberCount();
    mInstanceType = instanceTypeFrom(message.instance_type());
    takeChanging(message);
    return true;
}

void Alliance::refresh(const proto_vantor::alliance::Alliance& message) {
    takeChanging(message);
}

void Alliance::takeChanging(const proto_vantor::alliance::Alliance& message) {
    mWarPoints = message.war_points();
    mPower = message.power();
    mJoinType = joinTypeFromProto(message.join_type());
    mRequiredPower = message.required_power_for_join();
    mDescription = String(message.description().c_str());
    mSocialLink = String(message.social_link().c_str());
    mMemberCount = message.member_count();
    mRatingPlace = message.rating_place();
    mFirstPlaceBadgeCount = message.first_place_badge_count();
}

void Alliance::addWarPoints(uint32_t amount) {
    mWarPoints += amount;
}

void Alliance::removeWarPoints(uint32_t amount) {
    mWarPoints = mWarPoints > amount ? mWarPoints - amount : 0;
}

bool Alliance::setJoinType(JoinType joinType) {
    if (mJoinType == joinType)
        return false;
    mJoinType = joinType;
    return true;
}

bool Alliance::setRequiredPower(uint64_t power) {
    if (mRequiredPower == power)
        return false;
    mRequiredPower = power;
    return true;
}

bool Alliance::setDescription(const String& description) {
    if (mDescription == description)
        return false;
    mDescription = description;
    return true;
}

bool Alliance::setSocialLink(const String& socialLink) {
    if (mSocialLink == socialLink)
        return false;
    mSocialLink = socialLink;
    return true;
}

} // namespace alliances::api
