// The invite-friends feature (type 37): up to three invited friends from the
// owner enter with their rewards, whether the programme is open (a remote
// switch and campaign progress, recomputed after a won mission), the
// player's invite link made once by the platform and kept, and, on the
// invited player's side, the inviter reported once from the attribution
// data. Main thread only; the game context owns the feature, a new one at
// every full owner enter.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/tools/Timer.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Feature/Feature.h"
#include "sources/CommonApi/PlayerInfo/AlienProfile.h"
#include "sources/CommonApi/Rewards/Reward.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace player_info::api {

class InviteFriendsLogic : public gameAPI::Feature, public event::SmartListener {
public:
    static constexpr gameAPI::Feature::Type kFeatureType = gameAPI::Feature::Type::InviteFriendsLogic;
    // The remote config "invited_players".
    static constexpr unsigned kConfig = 29;
    static constexpr size_t kMaxInvitedFriends = 3;

    using LinkCallback = std::function<void(String)>;

    // The context's feature; null while the slot holds another occupant.
    static InviteFriendsLogic* get();
    // Has the context make this feature for type 37 (or, with false, its
    // default again).
    static void registerFeature(bool registered = true);

    InviteFriendsLogic();
    ~InviteFriendsLogic() override;
    Type getType() const override { return kFeatureType; }
    // The account's creation time: it never changes, so the base's
    // timestamp-saved flag tells whether the invite tab was ever seen.
    int64_t getUpdateTimestamp() const override;
    void _onContextLoadFinished() override { _checkConversionData(); }

    bool isAvailable() const { return mAvailable; }
    // Recomputes the availability when a won mission may have changed it.
    void refreshAvailability();

    size_t getInvitedFriendsCount() const { return mInvitedFriendsInfos.size(); }
    // A shared empty profile, or false, after a report for an index not kept.
    const gameAPI::AlienProfile& getInvitedFriendProfile(unsigned int index) const;
    bool isRewardCollected(unsigned int index) const;
    bool canCollectReward(unsigned int index) const;
    bool hasRewardToCollect() const;
    // The config's reward of slot `index`, empty past its list; the same
    // whether a friend is in the slot or not.
    static gameAPI::Reward getReward(unsigned int index);
    // Credits the slot's reward and records the owner action; a report and
    // nothing else when it cannot be collected.
    void collectReward(unsigned int index);

    // Answers the kept link at once; otherwise asks the platform, and only
    // the latest caller still alive hears the result (empty after a
    // failure). The feature holds the callback weakly.
    void generateInviteLink(const std::shared_ptr<LinkCallback>& callbackSPtr);
    // The platform's completion, on the main thread.
    static void _onInviteLinkGeneratingFinish(int success, const String& text);
    // Reports the inviter named by the attribution data once; without data
    // it looks again once, 10 s later.
    void _checkConversionData();

protected:
    bool _load(const proto_vantor::OwnerEnterResponse& response) override;

private:
    struct InvitedFriendInfo {
        gameAPI::AlienProfile profile;
        bool rewardCollected = false;
    };

    void _updateAvailability();
    bool _checkIndex(unsigned int index) const;

    bool mAvailable = false;
    bool mDirty = true;
    std::vector<InvitedFriendInfo> mInvitedFriendsInfos;
    String mInviteLink;
    std::weak_ptr<LinkCallback> mPendingCallback;
    bool mGenerating = false;
    Timer::Owner mConversionCheckTimer;
    // One retry per load: the retry's own check starts none.
    bool mConversionRetryStarted = false;
};

} // namespace player_info::api
