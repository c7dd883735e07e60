// The base of the game's features: kind and name, load priority, whether the
// server can refresh the feature alone, the loaded / out-of-date / lock state
// the context reads, and the load and partial-update calls it makes. Main
// thread only; features are owned by the game context.
#pragma once

#include "sources/Context/Protocol/Proto/features.pb.h"

#include <cstdint>

namespace proto_vantor {
class OwnerEnterResponse;
class PartialUpdateResponse;
} // namespace proto_vantor

namespace battle::api {
struct AttackContext;
}

namespace gameAPI {

class Feature {
public:
    enum class Type : int {
        FormationsLogic = 0,
        Campaign = 1,
        CampaignSecond = 2,
        EquipLogic = 3,
        MedalLogic = 4,
        IdleQuests = 5,
        MailLogic = 6,
        PeriodicEvent = 7,
        Quests = 8,
        BattlePass = 9,
        OilBattlePass = 10,
        VipBattlePass = 11,
        SummonEvent = 12,
        RewardsLogic = 13,
        Shop = 14,
        Supply = 15,
        UnitsLogic = 16,
        Vip = 17,
        WarBase = 18,
        NotificationsLogic = 19,
        VideoAds = 20,
        Tops = 21,
        TutorialLogic = 22,
        ActivityReward = 23,
        Spies = 24,
        PushNotifications = 25,
        RateUs = 26,
        SingleArena = 27,
        RatingArena = 28,
        BeginnersTournamentsLogic = 29,
        ActivityEvent = 30,
        ActivityEventSummon = 31,
        CampaignFaction = 32,
        ChampionsTournamentsLogic = 33,
        ResourcesLogic = 34,
        ScientistsLogic = 35,
        CommandersLogic = 36,
        InviteFriendsLogic = 37,
        GoldBattlePass = 38,
        Alliances = 39,
        // No feature.
        Num = 40,
    };

    // What unlocks a locked feature: kind 0 a headquarters level (value),
    // 1 a campaign mission (value the stage, mission), 2 nothing.
    struct UnlockCondition {
        int32_t kind = 2;
        uint32_t value = 0;
        uint32_t mission = 0;
    };

    explicit Feature(Type type) : mType(type) {}
    virtual ~Feature() = default;
    Feature(const Feature&) = delete;
    Feature& operator=(const Feature&) = delete;

    Type getType() const { return mType; }
    // Lower loads first in an owner enter; 0, 1 or 2.
    virtual int getLoadPriority() const { return 2; }
    // The value by which the server refreshes this feature alone;
    // FEATURE_NOT_SET when it cannot.
    virtual proto_vantor::FeatureEnum getPartialUpdateType() const { return proto_vantor::FEATURE_NOT_SET; }

    // Takes the feature's part of an owner enter; on success the feature is
    // loaded and current.
    bool load(const proto_vantor::OwnerEnterResponse& response);
    // Takes the feature's part of a partial update, when there is one; a
    // fresh feature that finds nothing asks to be fetched again.
    bool partialUpdate(const proto_vantor::PartialUpdateResponse& response);
    // After every feature of an owner enter has loaded.
    void onLoaded() { _onContextLoadFinished(); }

    // The next context request fetches this feature again.
    void _markAsOutOfDate();

    bool isLoaded() const { return mIsLoaded; }
    bool isOutOfDate() const { return mIsOutOfDate; }
    bool isLocked() const { return mIsLocked; }
    const UnlockCondition& getUnlockCondition() const { return mUnlockCondition; }
    void lock(const UnlockCondition& condition);

    // The kind's name, also its save node; empty (with a report) for Num and
    // above.
    static const char* typeToString(Type type);

protected:
    virtual bool _load(const proto_vantor::OwnerEnterResponse&) { return true; }
    virtual bool _partialUpdate(const proto_vantor::PartialUpdateResponse&) { return false; }
    virtual void _onContextLoadFinished() {}

private:
    Type mType;
    bool mIsLoaded = false;
    bool mIsOutOfDate = false;
    bool mIsLocked = false;
    UnlockCondition mUnlockCondition;
};

// A feature whose battles start from it.
class AttackingFeature : public Feature {
public:
    using Feature::Feature;
    // Fills the battle setup of the feature's next battle.
    virtual void fillBattleContext(battle::api::AttackContext& context) = 0;
};

} // namespace gameAPI
