// The leaderboards feature (type 21): nineteen rankings fetched one at a
// time and cached by the request layer for an hour, their load states with
// event 194 on each change, and the milestone rewards collected once per
// milestone when someone reached it and the player's campaign is far
// enough. Main thread only; the game context owns the feature, a new one at
// every full owner enter. The static readers of remote config 54 serve the
// war base too.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "sources/CommonApi/Feature/Feature.h"
#include "sources/CommonApi/PlayerInfo/AlienProfile.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Context/Protocol/Proto/tops.pb.h"
#include "sources/Context/Protocol/protocol.h"

#include <array>
#include <cstdint>
#include <vector>

namespace proto_vantor {
class TopInfoResponse;
} // namespace proto_vantor

namespace tops::api {

class Tops : public gameAPI::Feature, public event::SmartListener {
public:
    static constexpr gameAPI::Feature::Type kFeatureType = gameAPI::Feature::Type::Tops;

    // The 19 leaderboards; the protocol numbers them from 1. Num (19) stands
    // for all of them where an operation accepts it.
    enum class TopType : int {
        CampaignProgress = 0,
        SecondCampaignProgress,
        TotalUnitsPower,
        AmericaUnitsPower,
        UnitedKingdomUnitsPower,
        UssrUnitsPower,
        GermanyUnitsPower,
        WarBasePower,
        InfantryPower,
        TanksPower,
        ArtilleryPower,
        EquipmentPower,
        BestUnitPower,
        AllFriendsPower,
        TotalCommandersPower,
        AmericaCommandersPower,
        UnitedKingdomCommandersPower,
        UssrCommandersPower,
        GermanyCommandersPower,
        Num = 19,
    };
    enum class TopState : uint32_t { NotLoaded = 0, Loading = 1, Loaded = 2, Failed = 3, NotInited = 4 };

    struct PlayerInfo {
        gameAPI::AlienProfile profile;
        // From 1.
        uint32_t place = 0;
        uint32_t value = 0;
        // Built by a screen from the own profile, never read from the server.
        bool isOwn = false;
    };
    struct MilestoneMember {
        gameAPI::AlienProfile profile;
        // Server time the player reached the milestone.
        uint64_t timestamp = 0;
    };
    struct MilestoneInfo {
        uint32_t value = 0;
        bool isCollected = false;
        // Empty while nobody reached it.
        std::vector<MilestoneMember> members;
    };
    struct TopInfo {
        std::vector<PlayerInfo> members;
        std::vector<MilestoneInfo> milestones;
        // 0 when the server sent none.
        uint32_t ownPlace = 0;
        uint32_t ownValue = 0;
        uint32_t ownYesterdayPlace = 0;
        uint64_t firstPlaceSince = 0;
    };
    struct TopData {
        TopInfo top;
        bool hasReward = false;
        TopState state = TopState::NotInited;
        // The outstanding request of the kind.
        gameAPI::protocol::Handle request;
    };

    // Remote config "top_milestone_rewards".
    static constexpr unsigned kMilestonesConfig = 54;

    // The context's feature; null while the slot holds another occupant.
    static Tops* get();
    // Has the context make this feature for type 21 (or, with false, its
    // default again).
    static void registerFeature(bool registered = true);

    Type getType() const override { return kFeatureType; }

    // A shared empty record after a report for an invalid kind.
    const TopData& getTopData(TopType type) const;
    // A loaded kind whose cached answer expired or was dropped reads as
    // NotLoaded from now on, without event 194.
    TopState getTopState(TopType type);
    // Requests the kind when it is NotLoaded or Failed; a cached answer has
    // called back by the time this returns.
    void updateTop(TopType type);
    // For Num whether any kind has a collectable milestone reward.
    bool hasReward(TopType type) const;

    bool canCollectMilestoneReward(TopType type, unsigned int index) const;
    // Credits the reward, marks the milestone and records the owner action;
    // false after a report when it may not be collected.
    bool collectMilestoneReward(TopType type, unsigned int index);
    // What every milestone pays; empty when the config names no valid
    // resource and amount.
    const gameAPI::Reward& getMilestoneReward() const;
    // 0 unless the reward has items, the kind is loaded and has a reward.
    unsigned int getFirstUncollectedMilestoneIndex(TopType type) const;
    // 0 unless the reward has items and the kind is loaded; else the first
    // milestone nobody reached or still locked, 0 when there is none.
    unsigned int getFirstUnreachedMilestoneIndex(TopType type) const;

    // The campaign stage index and mission that unlock a milestone value's
    // reward; false when the config has no entry for it. A stage of 0 or
    // less gives the stage index 48 (none) after a report.
    static bool getMilestoneRequirement(TopType type, unsigned int value, unsigned int& stage,
                                        unsigned int& mission);
    static bool isMilestoneUnlocked(TopType type, unsigned int value);
    // Not named in "disabled_tops".
    static bool isTopEnabled(TopType type);
    // "" after a report for an invalid kind.
    static const char* typeToString(TopType type);
    // The game value + 1; an invalid value is reported and gives 0.
    static proto_vantor::TopType typeToProto(TopType type);
    // Over every leaderboard's entries under "tops.<kind>": the entries whose
    // "scouting_hq_level" (0 when unset) is at most `level`, and the
    // leaderboards holding at least one of them.
    static void getUnlockedTopsCount(int scoutingHqLevel, unsigned int& tops, unsigned int& milestones);
    static void getScoutingInfo(unsigned int level, unsigned int& tops, unsigned int& milestones) {
        getUnlockedTopsCount(static_cast<int>(level), tops, milestones);
    }

    // Fills `info` from an answer; false, `info` untouched, after a report
    // for a missing answer or leaderboard or an invalid kind.
    static bool _fillTopInfo(TopInfo& info, const proto_vantor::TopInfoResponse* response);

protected:
    bool _load(const proto_vantor::OwnerEnterResponse& response) override;

private:
    void _setTopState(TopType type, TopState state);
    void _updateHasReward(TopType type);
    void _onTopInfo(TopType type, const proto_vantor::TopInfoResponse* response);

    std::array<TopData, static_cast<size_t>(TopType::Num)> mTops;
    mutable gameAPI::Reward mMilestoneReward;
};

} // namespace tops::api
