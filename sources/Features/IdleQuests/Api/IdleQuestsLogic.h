// The idle quests (feature type 5): the server's cycle of quests for which the
// player sends units away, their start, timer and collection with points
// into levels, the auto-fill of a quest's units, and the idle quests' VIP
// safe that keeps the VIP rewards until opened. Event 207 after a change.
// Main thread only; the game context owns the feature, it owns its quests.
#pragma once

#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/CommonApi/Feature/Feature.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/Features/IdleQuests/Api/IdleQuest.h"

#include <google/protobuf/repeated_ptr_field.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace proto_vantor {
class IdleQuests;
namespace rewards {
class VipSafe;
} // namespace rewards
} // namespace proto_vantor

namespace rewards_logic::api {
class SafeBox;
} // namespace rewards_logic::api

namespace idle_quests::api {

class IdleQuestsLogic : public gameAPI::Feature {
public:
    static constexpr Type kFeatureType = Type::IdleQuests;
    // The quests or the level changed; the parameter is the quest's uid as
    // the pointer's value, or null for several quests.
    static constexpr unsigned short kChangedEvent = 207;

    struct QuestStart {
        uint32_t uid = 0;
        std::vector<uint32_t> units;
    };

    // The context's feature; null without it.
    static IdleQuestsLogic* get();
    // Has the context make this feature for type 5 (or, with false, its
    // default again).
    static void registerFeature(bool registered = true);

    IdleQuestsLogic();
    ~IdleQuestsLogic() override;

    Type getType() const override { return kFeatureType; }
    void unlock() override;
    proto_vantor::FeatureEnum getPartialUpdateFeature() const override { return proto_vantor::IDLE_QUESTS; }
    int64_t getUpdateTimestamp() const override { return mUpdateTimestamp; }

    // Active and not collected; once the cycle ended, started ones only.
    std::vector<IdleQuest*> getQuests() const;
    IdleQuest* getQuest(uint32_t uid) const;
    uint32_t getUpdateTimeLeft() const;
    uint32_t getLevel() const { return mLevel; }
    uint32_t getPoints() const { return mPoints; }
    rewards_logic::api::SafeBox* getSafeBox() const { return mSafeBox.get(); }
    // Entries of "points_for_level" minus 1; 0 after a report with fewer
    // than two.
    uint32_t getMaxLevel() const;
    // 0 after a report for a missing entry.
    uint32_t getPointsForLevel(uint32_t level) const;

    bool canStartQuest(uint32_t uid, const std::vector<uint32_t>& units) const;
    bool canCollectReward(uint32_t uid) const;
    std::vector<uint32_t> getCompletedQuests() const;
    bool hasCompletedQuests() const;
    bool hasRewardsToCollect() const { return hasCompletedQuests(); }
    bool isAutoFillAvailable() const;
    // The inventory's units not away on a running quest, in its order.
    std::vector<gameAPI::UnitsInventory::UnitPtr> getFreeUnits() const;
    // The units for the quest, none of `excludedUnits`; empty when no set
    // fits.
    std::vector<uint32_t> autoFill(uint32_t uid, const std::vector<uint32_t>& excludedUnits) const;
    // The config's country and zero-based mission index.
    void getCampaignRequirementForAutofill(gameAPI::Country& stage, uint32_t& missionIndex) const;
    void getDemoRequirementForAutofill(gameAPI::Country& stage, uint32_t& missionIndex) const;

    // False after a report when it may not start; `silent` leaves the timer
    // and event 207 to the caller.
    bool startQuest(uint32_t uid, const std::vector<uint32_t>& units, bool silent);
    bool startQuest(const QuestStart& start) { return startQuest(start.uid, start.units, false); }
    // All or nothing: the first refused entry starts none.
    bool startQuests(const std::vector<QuestStart>& starts);
    bool collectReward(uint32_t uid);
    // Collects each collectable quest of `uids`, skipping the others; false
    // only for an empty list.
    bool collectRewards(const std::vector<uint32_t>& uids);
    // Pays the safe's content; false after a report when it cannot open.
    bool openSafeBox(bool recordAction);
    // Once the list's renewal time has passed, asks the server for the new
    // list, once for each renewal time; the answer loads and sends event 207.
    // False when nothing was asked.
    bool requestRenewal();

protected:
    bool _load(const proto_vantor::OwnerEnterResponse& response) override;
    bool _partialUpdate(const proto_vantor::PartialUpdateResponse& response) override;

private:
    bool _loadQuests(const proto_vantor::IdleQuests& message,
                     const google::protobuf::RepeatedPtrField<proto_vantor::rewards::VipSafe>& vipSafes);
    void _createTimer();
    void _addPoints(uint32_t points);
    void _activateNextQuest();
    // The VIP rewards go into the safe while it is closed.
    bool _isSafeClosed() const;
    void _collect(IdleQuest& quest, bool vipIntoSafe);
    void _getRequirement(const char* key, gameAPI::Country& stage, uint32_t& index) const;

    uint32_t mLevel = 0;
    uint32_t mPoints = 0;
    int64_t mUpdateTimestamp = 0;
    // The renewal time whose new list was asked for, so it is asked once.
    std::optional<int64_t> mRenewalAsked;
    std::vector<std::unique_ptr<IdleQuest>> mQuests;
    std::unique_ptr<rewards_logic::api::SafeBox> mSafeBox;
};

} // namespace idle_quests::api
