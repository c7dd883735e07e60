// One alliance as the server describes it, shared by the membership records,
// the cached member lists, the war rating and the popups that show it, so a
// change made through one is seen by all. Main thread only; always held by
// std::shared_ptr.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/tools/TolmarString.h"

#include <cstdint>

namespace proto_vantor::alliance {
class Alliance;
}

namespace alliances::api {

class Alliance : public event::SmartListener {
public:
    // The protocol's numbers, one lower; a protocol "not set" is -1.
    enum JoinType : int32_t {
        Open = 0,
        Closed = 1,
        ByRequest = 2,
        Stopped = 3,
        // The initial value and the one that replaces an invalid number.
        None = 4,
    };

    // The config whose "max_member_count" caps every alliance.
    static constexpr int kConfig = 6;

    // Every field; the capacity from the config (50 without the key).
    // Always true.
    bool load(const proto_vantor::alliance::Alliance& message);
    // Only what changes while an alliance lives: war points, power, join
    // type, required power, texts, member count, place and badges.
    void refresh(const proto_vantor::alliance::Alliance& message);

    void addWarPoints(uint32_t amount);
    // Stops at 0.
    void removeWarPoints(uint32_t amount);
    // Each stores a new value only; true when it changed.
    bool setJoinType(JoinType joinType);
    bool setRequiredPower(uint64_t power);
    bool setDescription(const String& description);
    bool setSocialLink(const String& socialLink);

    const String& getInternalId() const { return mInternalId; }
    const String& getExternalId() const { return mExternalId; }
    const String& getTitle() const { return mTitle; }
    uint64_t getWarPoints() const { return mWarPoints; }
    JoinType getJoinType() const { return mJoinType; }
    const String& getCountry() const { return mCountry; }
    uint64_t getRequiredPower() const { return mRequiredPower; }
    const String& getDescription() const { return mDescription; }
    const String& getSocialLink() const { return mSocialLink; }
    int32_t getMaxMemberCount() const { return mMaxMemberCount; }
    uint32_t getMemberCount() const { return mMemberCount; }
    uint64_t getPower() const { return mPower; }
    int32_t getInstanceType() const { return mInstanceType; }
    uint32_t getRatingPlace() const { return mRatingPlace; }
    uint32_t getFirstPlaceBadgeCount() const { return mFirstPlaceBadgeCount; }

private:
    void takeChanging(const proto_vantor::alliance::Alliance& message);

    String mInternalId;
    String mExternalId;
    String mTitle;
    uint64_t mWarPoints = 0;
    JoinType mJoinType = None;
    String mCountry;
    uint64_t mRequiredPower = 0;
    String mDescription;
    String mSocialLink;
    int32_t mMaxMemberCount = 0;
    uint32_t mMemberCount = 0;
    uint64_t mPower = 0;
    int32_t mInstanceType = 0;
    uint32_t mRatingPlace = 0;
    uint32_t mFirstPlaceBadgeCount = 0;
};

} // namespace alliances::api
