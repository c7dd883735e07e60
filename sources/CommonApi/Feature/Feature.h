// The base of the game's features: kind and name, the load and
// partial-update protocol with the context, out-of-date marking, whether the
// player saw the latest server update, the lock and its unlock condition,
// named timers that die with the feature, and values kept in the player's
// save. Main thread only; features are owned by the game context.
#pragma once

#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/tools/Timer.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/Context/Protocol/Proto/features.pb.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace proto_vantor {
class OwnerEnterResponse;
class PartialUpdateResponse;
class UnlockInfo;
} // namespace proto_vantor

namespace battle::api {
struct AttackContext;
struct FinishInfo;
} // namespace battle::api

namespace gameAPI {

class Reward;
enum class BattleResult : int;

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
    // 1 a campaign mission (value the stage as a country, mission), 2 nothing.
    struct UnlockCondition {
        int32_t kind = 2;
        uint32_t value = 0;
        uint32_t mission = 0;

        bool operator==(const UnlockCondition&) const = default;
    };

    using TimerCallback = std::function<void()>;

    Feature() = default;
    virtual ~Feature();
    Feature(const Feature&) = delete;
    Feature& operator=(const Feature&) = delete;

    // The kind; the context's table index of the feature.
    virtual Type getType() const = 0;
    // Clears the lock; a feature that is not locked reports it and stays.
    virtual void unlock();
    // Lower loads first in an owner enter; 0, 1 or 2.
    virtual int getLoadPriority() const { return 2; }
    // The value by which the server refreshes this feature alone;
    // FEATURE_NOT_SET when only a full owner enter can.
    virtual proto_vantor::FeatureEnum getPartialUpdateFeature() const {
        return proto_vantor::FEATURE_NOT_SET;
    }
    // After every feature of an owner enter has loaded.
    virtual void _onContextLoadFinished() {}
    // Server time of the feature's current data; 0 without update tracking.
    virtual int64_t getUpdateTimestamp() const { return 0; }

    // The protocol layer's name of getPartialUpdateFeature.
    proto_vantor::FeatureEnum getPartialUpdateType() const { return getPartialUpdateFeature(); }

    // Takes the feature's part of an owner enter; on success the feature is
    // loaded and current.
    bool load(const proto_vantor::OwnerEnterResponse& response);
    // Takes the feature's part of a partial update; a fresh feature that
    // finds nothing asks to be fetched again.
    bool partialUpdate(const proto_vantor::PartialUpdateResponse& response);

    // The next context request fetches this feature again.
    void _markAsOutOfDate();

    bool isLoaded() const { return mIsLoaded; }
    bool isOutOfDate() const { return mIsOutOfDate; }
    bool isUpdateSeen() const { return mIsUpdateSeen; }
    bool isLocked() const { return mIsLocked; }
    const UnlockCondition& getUnlockCondition() const { return mUnlockCondition; }

    // The condition holds now (headquarters level or campaign progress),
    // whatever the lock says; reported false when its neighbour is missing.
    bool isUnlockConditionMet() const;
    bool isUnlocked() const { return isUnlockConditionMet() && !mIsLocked; }
    void lock(const UnlockCondition& condition);
    // Takes the lock and the condition from the server's unlock info.
    void _loadUnlockCondition(const proto_vantor::UnlockInfo& info);

    // Records the current update timestamp as seen in the player's save.
    void saveUpdateTimestamp();

    // Values under the feature's node of the player's save, at
    // "_data[.group][.name]"; getSavedData is invalid when absent.
    plist::Elem getSavedData(const char* name, const char* group = "") const;
    void setSavedData(bool value, const char* name, const char* group = "");
    void setSavedData(int64_t value, const char* name, const char* group = "");
    // A text value; read back with getSavedData(...).getString().
    void setSavedString(const char* value, const char* name, const char* group = "");
    // An integer list, in order; an absent or non-list value reads empty.
    void setSavedArray(const std::vector<int64_t>& values, const char* name, const char* group = "");
    std::vector<int64_t> getSavedArray(const char* name, const char* group = "") const;
    void clearSavedData(const char* name, const char* group = "");
    // Writes the player's save now when it has changes.
    static void flushSavedData();

    // The kind's name, also its save node; empty (with a report) for Num and
    // above.
    static const char* typeToString(Type type);

protected:
    virtual bool _load(const proto_vantor::OwnerEnterResponse& response) = 0;
    virtual bool _partialUpdate(const proto_vantor::PartialUpdateResponse&) { return false; }

    // Named timers in the feature-timer queue, "<feature>_<tag>"; a new timer
    // under a tag stops the one running. False for an empty tag and when the
    // engine refuses the timer.
    bool _createTimer(const String& tag, TimerCallback callback, bool repeat, float interval);
    // Fires once when the server time reaches `timestamp`.
    bool _createTimestampTimer(const String& tag, int64_t timestamp, TimerCallback callback);
    // Stop and forget the timer of the tag; false only for an empty tag.
    bool _removeTimer(const String& tag) { return _deleteTimer(tag); }
    bool _deleteTimer(const String& tag);

private:
    void checkUpdateTimestamp();
    // "<feature name>_<tag>".
    String timerName(const String& tag) const;

    bool mIsLoaded = false;
    bool mIsOutOfDate = false;
    bool mIsUpdateSeen = false;
    bool mIsLocked = false;
    UnlockCondition mUnlockCondition;
    Timer::OwnerList mTimers;
};

// The values a kind of feature keeps under its node of the player's save, at
// "_data[.group][.name]", reachable without the feature itself (a model the
// feature owns, or a test, reads and writes them the same way). Every write
// marks the save changed; without a save nothing is read or kept.
class FeatureSavedData {
public:
    explicit FeatureSavedData(Feature::Type type) : mType(type) {}

    // Invalid when absent.
    plist::Elem get(const char* name, const char* group = "") const;
    void set(bool value, const char* name, const char* group = "");
    void set(int64_t value, const char* name, const char* group = "");
    void setString(const char* value, const char* name, const char* group = "");
    // Lists, in order; an absent or non-list value reads empty.
    void setArray(const std::vector<int64_t>& values, const char* name, const char* group = "");
    std::vector<int64_t> getArray(const char* name, const char* group = "") const;
    void setStrings(const std::vector<std::string>& values, const char* name, const char* group = "");
    std::vector<std::string> getStrings(const char* name, const char* group = "") const;
    // The value, or a whole group when `name` is empty.
    void clear(const char* name, const char* group = "");

private:
    // The feature also keeps values outside "_data".
    friend class Feature;

    // Puts `element` (taken) at `key` under the feature's node of the save.
    void put(const std::string& key, plist::Element* element) const;

    Feature::Type mType;
};

// A feature whose battles start from it.
class AttackingFeature : public Feature {
public:
    // What a finished battle hands to the debriefing popups
    // (sources/CommonApi/Rewards/DebriefingContext.h).
    struct DebriefingContext;

    // Fills the battle setup of the feature's next battle.
    virtual void fillBattleContext(battle::api::AttackContext& context) = 0;
    // The battle's result, at most once per battle.
    virtual void onBattleFinished(const battle::api::FinishInfo&) {}
    // Fills what a finished battle gives, shown by the debriefing; called
    // before onBattleFinished, so the feature still sees the battle's mission.
    virtual void getBattleReward(BattleResult /*result*/, DebriefingContext& /*debriefing*/) {}
    // The result a finished battle counts as, which it then reports and
    // shows; the battle's own by default.
    virtual BattleResult countedResult(BattleResult result) const { return result; }
    // The player's chosen (position, uid) pairs as the battle starts.
    virtual void saveFormation(const std::vector<std::pair<uint32_t, uint32_t>>& /*units*/,
                               const std::vector<std::pair<uint32_t, uint32_t>>& /*commanders*/) {}
    virtual bool canRestartBattle(uint32_t* neededVipLevel = nullptr);
    // VIP gates of the battle controls; when refused, `neededVipLevel` (if
    // given) receives the level that opens the gate.
    virtual bool canSpeedUpBattle(uint32_t* neededVipLevel = nullptr);
    virtual bool canAutocast(uint32_t* neededVipLevel = nullptr);
    // Whether a lost battle of this feature offers a restart.
    virtual bool offersRestartOnDefeat() const { return false; }
    // The quest-event types that battles of this feature advance.
    virtual std::vector<int32_t> getSpecialIds() const = 0;
};

} // namespace gameAPI
