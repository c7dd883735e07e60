// The alliances feature (type 39): the player's own membership with the
// shared alliance, the last join time behind the rejoin cooldown, creating,
// joining and leaving alliances, the member lists of alliances and the
// leader's actions on members and settings. Main thread only; the game
// context owns the feature, a new one at every full owner enter.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Feature/Feature.h"
#include "sources/CommonApi/PlayerInfo/AlienProfile.h"
#include "sources/CommonApi/PlayerInfo/alliance_player.h"
#include "sources/CommonApi/Resources/Resources.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Context/Protocol/protocol.h"

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace proto_vantor {
class GetAllianceInfoResponse;
}

namespace alliances::api {

class Alliances : public gameAPI::Feature, public event::SmartListener {
public:
    static constexpr gameAPI::Feature::Type kFeatureType = gameAPI::Feature::Type::Alliances;
    // The remote config "alliance".
    static constexpr int kConfig = 6;

    enum class CreateErrorType : int { None, NotEnoughGold, NameNotUnique, Cooldown, HasAlliance };
    enum class JoinErrorType : int { None, Closed, MinPower, Cooldown, HasAlliance };
    enum class MemberAction : int { Profile, AppointLeader, Promote, Demote, Dismiss };

    using CreateCallback = std::function<void(bool, CreateErrorType)>;
    using JoinCallback = std::function<void(bool)>;

    // The context's feature; null while the slot holds another occupant.
    static Alliances* get();
    // Has the context make this feature for type 39 (or, with false, its
    // default again).
    static void registerFeature(bool registered = true);

    Alliances();
    ~Alliances() override;
    Type getType() const override { return kFeatureType; }

    // Config 6's "discord_unlock_condition": the 0-based stage and the
    // mission; false, the outputs untouched, without the record.
    static bool getDiscordUnlockCondition(uint32_t& stage, uint32_t& mission);
    // One entry: "creation_gold_count" gold (10000 without the key).
    static gameAPI::Resources getCreationPrice();
    // Config 6's "online_indicator": silence beyond which a member's circle
    // turns red, and yellow.
    static void getOnlineIndicatorSec(uint32_t& redSec, uint32_t& yellowSec);
    // "rejoin_cooldown" in seconds; 0 without it.
    static uint32_t getRejoinCooldown();
    // "alliance_leaving_button_delay" in seconds; 0 without it.
    static uint32_t getLeavingButtonDelay();
    static gameAPI::Reward getJoinRewards();
    static uint32_t getMaxMemberCount();

    bool hasAlliance() const { return mPlayer && mPlayer->getAlliance(); }
    // In an alliance whose instance type is not 0.
    bool isInAllianceWar() const;
    // The own member record; null without an alliance.
    const AlliancePlayer* getPlayer() const { return mPlayer.get(); }
    AlliancePlayer* getPlayer() { return mPlayer.get(); }
    // The own alliance; null without one.
    std::shared_ptr<Alliance> getOwnAlliance() const;
    uint64_t getJoinedAt() const { return mJoinedAt; }
    // The alliances whose member lists are held.
    uint32_t getKnownAlliancesCount() const { return static_cast<uint32_t>(mAlliancesMembers.size()); }

    CreateErrorType canCreateAlliance() const;
    // On the server's answer: (true, None) as leader of the new alliance,
    // (false, NameNotUnique) without one. A refused precondition reports
    // and calls nothing.
    void createAlliance(const String& title, CreateCallback callback);
    JoinErrorType canJoinAlliance(const std::shared_ptr<Alliance>& alliance) const;
    // Joins an open alliance at once as a member.
    void joinAlliance(const std::shared_ptr<Alliance>& alliance);
    JoinErrorType canJoinBestFittingAlliance() const;
    // The player is without alliance until the server places them.
    void joinBestFittingAlliance(JoinCallback callback);
    // False when there was no alliance to leave.
    bool leaveAlliance();

    // Fills one alliance's list; answers at once, with 0, when it was
    // fetched before and `force` is off. Else the request's id.
    uint32_t requestAllianceMembers(const char* internalAllianceId, std::function<void()> done, bool force);
    // The list; a shared empty one when none is held.
    const std::vector<gameAPI::AlienProfile>& getAllianceMembers(const char* internalAllianceId) const;
    unsigned getAllianceMembersCount(const char* internalAllianceId) const;
    // A shared empty profile past the end or for an alliance not held.
    const gameAPI::AlienProfile& getAllianceMember(const char* internalAllianceId, unsigned index) const;
    // In ascending order, Profile first.
    std::vector<MemberAction> getMemberActions(const char* internalAllianceId, const String& accountId);
    // The leader's actions; false, with nothing changed or recorded, when
    // the player may not or the member does not fit.
    bool appointLeader(const char* internalAllianceId, const String& accountId);
    bool promoteMember(const char* internalAllianceId, const String& accountId);
    bool demoteMember(const char* internalAllianceId, const String& accountId);
    // `reason` is a protocol KickReasonType number.
    bool dismissMember(const char* internalAllianceId, const String& accountId, int reason);
    bool setAdmission(Alliance::JoinType joinType, uint64_t requiredPower);
    bool setDescription(const String& description);
    bool setSocialLink(const String& socialLink);
    // Copies the own record into the player's entry of the own list.
    void updateOwnMemberInfo();

protected:
    bool _load(const proto_vantor::OwnerEnterResponse& response) override;

private:
    using Members = std::vector<gameAPI::AlienProfile>;

    bool isCooldownRunning() const;
    bool isOwnAlliance(const char* internalAllianceId) const;
    bool isOwnLeader() const;
    // Inserts an empty list when none is held.
    Members& membersOf(const char* internalAllianceId);
    static gameAPI::AlienProfile* findMember(Members& members, const String& accountId);
    void _setOwnAlliance(const std::shared_ptr<Alliance>& alliance);
    void _onMembers(const std::string& internalAllianceId, bool wasOwn,
                    const proto_vantor::GetAllianceInfoResponse& response);
    // Changes the cached rank of the member with `accountId` from `required`
    // to `target` in the own alliance, then re-sorts and tells.
    bool changeRank(const char* internalAllianceId, const String& accountId,
                    AlliancePlayer::MemberType required, AlliancePlayer::MemberType target);
    void _sortAllianceMembers(const char* internalAllianceId);
    void _sortOwnAllianceMembers();

    std::unique_ptr<AlliancePlayer> mPlayer;
    std::map<std::string, Members> mAlliancesMembers;
    // The lists a member answer or an own change filled; a list a lookup
    // inserted is not fetched.
    std::set<std::string> mFetched;
    uint64_t mJoinedAt = 0;
    gameAPI::protocol::Handle mCreateRequest;
    gameAPI::protocol::Handle mBestFittingRequest;
    // Forgotten with the feature, so an answer after a full enter reaches
    // nothing.
    std::list<gameAPI::protocol::Handle> mMemberRequests;
};

} // namespace alliances::api
