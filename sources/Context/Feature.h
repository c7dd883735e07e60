// The base of the game's features: what kind each is and whether the server
// can refresh it alone. Main thread only; features are owned by the context.
#pragma once

#include "sources/Context/Protocol/Proto/features.pb.h"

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

    explicit Feature(Type type) : mType(type) {}
    virtual ~Feature() = default;

    Type getType() const { return mType; }
    // The value by which the server refreshes this feature alone;
    // FEATURE_NOT_SET when it cannot.
    virtual proto_vantor::FeatureEnum getPartialUpdateType() const { return proto_vantor::FEATURE_NOT_SET; }

private:
    Type mType;
};

} // namespace gameAPI
