// The neighbour features the feature base consults, with the least of their
// behaviour: the war base's headquarters and building levels and storage
// capacities, the campaign's progress and
// the VIP level with its abilities from the "vip" config. Main thread only;
// the context owns the objects, get() answers null without them.
#pragma once

#include "sources/Context/Features/feature_standins.h"

#include <array>
#include <cstdint>
#include <map>

namespace war_base::api {

class WarBase
    : public gameAPI::standin::StandInFeature<gameAPI::Feature::Type::WarBase, 1, proto_vantor::WAR_BASE> {
public:
    static WarBase* get();

    // The headquarters level; 0 after a report when there is none.
    uint32_t getHQLevel() const;
    // 0 removes the headquarters.
    void setHQLevel(uint32_t level) { mHQLevel = level; }
    // The highest level among the buildings of a type (9 is the research
    // center); 0 when there is none.
    uint32_t getMaxBuildingLevel(uint32_t buildingType) const;
    void setMaxBuildingLevel(uint32_t buildingType, uint32_t level) { mMaxBuildingLevels[buildingType] = level; }

    // The storage capacity of a resource kind (by its number, 0..226); 0 for
    // a kind the base does not limit, and after a report for one out of range.
    uint64_t getStorageCapacity(int type) const;
    void setStorageCapacity(int type, uint64_t capacity);

private:
    static constexpr int kNumResourceKinds = 227;

    uint32_t mHQLevel = 0;
    std::map<uint32_t, uint32_t> mMaxBuildingLevels;
    std::array<uint64_t, kNumResourceKinds> mStorageCapacity{};
};

} // namespace war_base::api

namespace campaign::api {

// The campaign's countries (stages of a difficulty level); 48 is none.
constexpr uint32_t kNumCountries = 48;

class Campaign : public gameAPI::standin::StandInAttackingFeature<gameAPI::Feature::Type::Campaign, 0,
                                                                  proto_vantor::CAMPAIGN> {
public:
    static Campaign* get();

    // The stage lies before the current one, or is the current one and the
    // current mission is at or beyond `mission`. A country of 48 or more is
    // reported and answers false.
    bool isMissionReached(uint32_t country, uint32_t mission) const;
    void setProgress(uint32_t country, uint32_t mission) {
        mCurrentCountry = country;
        mCurrentMission = mission;
    }

private:
    uint32_t mCurrentCountry = 0;
    uint32_t mCurrentMission = 0;
};

} // namespace campaign::api

namespace vip::api {

class Vip
    : public gameAPI::standin::StandInFeature<gameAPI::Feature::Type::Vip, 0, proto_vantor::FEATURE_NOT_SET> {
public:
    // Each names its per-level array under "abilities" of the "vip" config.
    enum class LevelAbility : int {
        CampaignStageReward,
        SecondCampaignReward,
        EventReward,
        EventPointReward,
        EventRestartBattle,
        GeneratorSteelSpeedUp,
        GeneratorMoneySpeedUp,
        GeneratorOilSpeedUp,
        GeneratorUnitExpSpeedUp,
        GeneratorCommanderExpSpeedUp,
        BuildingUpgradeSpeedUp,
        BuildingUpgradePrice,
        DailyQuestVipReward,
        WeeklyQuestVipReward,
        CampaignQuestVipReward,
        BootcampVipReward,
        DailyLoginVipReward,
        IdleQuestVipReward,
        BattlePassReward,
        OilBattlePassReward,
        SubscriptionGold,
        FreeSummon,
        FastReward,
        GeneratorCapacity,
        BattleSpeedUp,
        IdleQuestsAutofill,
        BattleAutocast,
        Num,
    };

    static Vip* get();

    // The first level (from 0) whose value of `ability` is at least
    // `minValue`; the number of levels + 1 when none is. An invalid ability
    // is reported and gives 1.
    static uint32_t getAbilityStartLevel(LevelAbility ability, int32_t minValue);
    // The value at `level`: 0 at level 0, the last entry past the end.
    static int32_t getAbilityValueAtLevel(LevelAbility ability, uint32_t level);
    // The value at the player's level.
    int32_t getAbilityValue(LevelAbility ability) const { return getAbilityValueAtLevel(ability, mLevel); }
    // The name of an ability; empty after a report for an invalid one.
    static const char* abilityToString(LevelAbility ability);

    uint32_t getLevel() const { return mLevel; }
    void setLevel(uint32_t level) { mLevel = level; }

private:
    uint32_t mLevel = 0;
};

} // namespace vip::api
