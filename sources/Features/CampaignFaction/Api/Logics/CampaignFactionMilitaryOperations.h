// The faction campaign's military operations: the configured operations of
// every faction ("military_operations" of config "modes_faction_campaign"),
// each a run of missions whose slides open as they are won; which were
// collected, how many open slides the player has seen (kept in the player's
// save), and each faction's current operation. Main thread only; the faction
// campaign feature owns the one instance.
#pragma once

#include "TolmarEngine/native/tools/simple_array.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/CommonApi/Units/Unit.h"

#include <array>
#include <cstdint>
#include <vector>

namespace proto_vantor::faction_campaign {
enum MilitaryOperationType : int;
class FactionCampaign;
} // namespace proto_vantor::faction_campaign

namespace campaign_faction::api {

class CampaignFaction;

class CampaignFactionMilitaryOperations {
public:
    // Num (20) means none.
    enum class Type : uint32_t {
        Elninskaya,
        Stalingrad,
        Kurskaya,
        Bagration,
        VisloOderskaya,
        Weiss,
        Weser,
        Belgian,
        Massacre,
        Mercury,
        Torch,
        Husky,
        OmahaBeach,
        Dragoon,
        Veritable,
        Compass,
        Crusader,
        Lightfoot,
        Epsom,
        Plunder,
        Num,
    };
    static constexpr unsigned kMaxOperations = 20;
    static constexpr unsigned kMaxMissions = 15;

    struct Operation {
        Type type = Type::Num;
        gameAPI::Unit::Faction faction = gameAPI::Unit::Faction::Num;
        // Ascending.
        SimpleArray<uint32_t, kMaxMissions> missions;
    };

    // The instance of the context's feature; null without it.
    static CampaignFactionMilitaryOperations* get();

    explicit CampaignFactionMilitaryOperations(CampaignFaction& owner);
    virtual ~CampaignFactionMilitaryOperations() = default;
    CampaignFactionMilitaryOperations(const CampaignFactionMilitaryOperations&) = delete;
    CampaignFactionMilitaryOperations& operator=(const CampaignFactionMilitaryOperations&) = delete;

    // The collected operations from the message, the operations from the
    // config (beyond 20 operations or 15 missions, and without missions,
    // reported and skipped), the seen counts from the save.
    void load(const proto_vantor::faction_campaign::FactionCampaign& message);

    // One slide per operation of the faction that lists the mission.
    gameAPI::Reward getMissionReward(gameAPI::Unit::Faction faction, uint32_t mission) const;
    std::vector<Type> getOperations(gameAPI::Unit::Faction faction) const;
    // Num for none, and after a report for a faction outside 0..3.
    Type getCurrentOperation(gameAPI::Unit::Faction faction) const;
    bool isCollected(Type type) const;
    // Its slides were viewed after it was collected.
    bool isViewed(Type type) const;
    // Every mission is behind its faction's level.
    bool isCompleted(Type type) const;
    bool canCollect(Type type) const { return isCompleted(type) && !isCollected(type); }
    // False without an operation of the type; else its passed and all
    // missions.
    bool getProgress(Type type, uint32_t& opened, uint32_t& total) const;
    // False without the type or past its missions; else whether the slide is
    // open, with its faction and mission.
    bool getSlideMission(Type type, uint32_t slideIndex, gameAPI::Unit::Faction& faction,
                         uint32_t& mission) const;
    // More slides open than were seen; Num asks about every type.
    bool hasNewSlides(Type type) const;
    bool hasNotification() const { return false; }
    // True when it recorded the first view of a collected operation.
    bool markViewed(Type type);
    // The listed types' open slides count as seen; all 20 counts are saved.
    void saveSeenSlides(const std::vector<Type>& types);
    // Pays the configured reward and tells the server; false after a report
    // unless canCollect.
    bool collect(Type type, gameAPI::Unit::Faction faction);

    const SimpleArray<Operation, kMaxOperations>& getAllOperations() const { return mOperations; }

    static gameAPI::Reward getOperationReward();
    // Num after a report for an empty, null or unknown name.
    static Type typeFromString(const char* name);
    // The name configurations and texts use ("omaha_beach"); "" after a
    // report for a value outside the operations.
    static const char* typeToString(Type type);
    // One higher; 0 after a report for a value outside the operations.
    static proto_vantor::faction_campaign::MilitaryOperationType toProtoType(Type type);

private:
    const Operation* _find(Type type) const;
    uint32_t _levelOf(gameAPI::Unit::Faction faction) const;
    // The operation's missions below its faction's level.
    uint32_t _opened(const Operation& operation) const;
    Type _calcCurrentOperation(gameAPI::Unit::Faction faction) const;
    void _updateCurrentOperations();
    void _loadOperations();

    CampaignFaction& mOwner;
    SimpleArray<Operation, kMaxOperations> mOperations;
    std::vector<Type> mCollected;
    std::array<int32_t, kMaxOperations> mSeenSlides{};
    std::array<Type, 4> mCurrentOperations{Type::Num, Type::Num, Type::Num, Type::Num};
};

} // namespace campaign_faction::api
