// The shared fakes of the neighbours lower layers read through their Facts
// interfaces: values a test sets, every call recorded as the recorders do.
// registerDoublesInUnownedSlots puts them into the slots no group took. Main
// thread of the test only; the context owns the objects.
#pragma once

#include "sources/Context/Features/neighbour_features.h"
#include "tests/support/context/recording_feature.h"

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <utility>
#include <vector>

namespace game_test {

class FakeWarBase : public RecordingFeature<gameAPI::Feature::Type::WarBase, 1, proto_vantor::WAR_BASE,
                                            war_base::api::WarBaseFacts> {
public:
    // Null unless the slot holds the fake.
    static FakeWarBase* get();

    uint32_t getHQLevel() const override;
    // 0 removes the headquarters.
    void setHQLevel(uint32_t level) { mHQLevel = level; }
    uint32_t getMaxBuildingLevel(uint32_t buildingType) const override;
    void setMaxBuildingLevel(uint32_t buildingType, uint32_t level) {
        mMaxBuildingLevels[buildingType] = level;
    }
    uint64_t getStorageCapacity(int type) const override;
    void setStorageCapacity(int type, uint64_t capacity);
    uint64_t getProductionPerHour(int type) const override;
    uint64_t getNominalProductionPerHour(int type) const override { return getProductionPerHour(type); }
    void setProductionPerHour(int type, uint64_t perHour);
    uint32_t getPower() const override { return mPower; }
    void setPower(uint32_t power) { mPower = power; }
    // The list set for a headquarters level; empty for any other.
    std::vector<UpgradableType> getUpgradableBuildingTypes(unsigned int hqLevel) const override;
    void setUpgradableBuildingTypes(unsigned int hqLevel, std::vector<UpgradableType> types) {
        mUpgradable[hqLevel] = std::move(types);
    }
    // A building to announce in 171: an opaque handle the fake keeps,
    // described by describeBuilding until the fake goes.
    war_base::api::Building* makeBuilding(BuildingFacts facts);
    BuildingFacts describeBuilding(const war_base::api::Building* building) const override;
    void addBuilder() override;
    uint32_t getBuildersCount() const { return mBuildersCount; }
    // Counts the partial updates applied.
    void applyPartialUpdate(const proto_vantor::PartialUpdateResponse&) override { ++mPartialUpdates; }
    uint32_t getAppliedPartialUpdates() const { return mPartialUpdates; }

private:
    static constexpr int kNumResourceKinds = 227;

    uint32_t mHQLevel = 0;
    std::map<uint32_t, uint32_t> mMaxBuildingLevels;
    std::array<uint64_t, kNumResourceKinds> mStorageCapacity = filledWith(kUnlimited);
    std::array<uint64_t, kNumResourceKinds> mProductionPerHour{};
    uint32_t mPower = 0;
    std::map<unsigned int, std::vector<UpgradableType>> mUpgradable;
    uint32_t mBuildersCount = 0;
    uint32_t mPartialUpdates = 0;
    std::list<BuildingFacts> mBuildings;

    static constexpr std::array<uint64_t, kNumResourceKinds> filledWith(uint64_t value) {
        std::array<uint64_t, kNumResourceKinds> values{};
        values.fill(value);
        return values;
    }
};

// The position from the owner state, or one a test sets.
class FakeCampaign : public RecordingAttackingFeature<gameAPI::Feature::Type::Campaign, 0,
                                                      proto_vantor::CAMPAIGN, campaign::api::CampaignFacts> {
public:
    // At the first mission of the first country on level 1.
    FakeCampaign() {
        mDifficulty = 1;
        mCountry = 0;
    }
    // Null unless the slot holds the fake.
    static FakeCampaign* get();

    // A position on the first level (stage index = country), the last
    // battle's mission following it; setCurrentStageIndex after it places
    // the stage elsewhere.
    void setProgress(uint32_t country, uint32_t mission);
    // A won battle moves the player to `mission` of the current country and
    // tells it (event 195).
    void moveToMission(uint32_t mission);
    void setCurrentStageIndex(uint32_t stage) { mStageIndex = stage; }
    void setDifficulty(uint32_t difficulty) { mDifficulty = difficulty; }
    // The first and last country of the current level.
    void setLevelCountries(uint32_t startCountry, uint32_t endCountry) {
        mStartCountry = startCountry;
        mEndCountry = endCountry;
    }
    void setLastBattleMissionIndex(int32_t mission) { mLastBattleMissionIndex = mission; }
    // One enemy power per mission of the stage.
    void setMissionPowers(std::vector<uint32_t> powers) { mMissionPowers = std::move(powers); }

    uint32_t getMissionsCount() const override { return static_cast<uint32_t>(mMissionPowers.size()); }
    uint32_t getMissionPower(int32_t missionIndex) const override;

protected:
    bool _load(const proto_vantor::OwnerEnterResponse& response) override;

private:
    std::vector<uint32_t> mMissionPowers;
};

// A mission and mission counts a test sets.
class FakeCampaignFaction : public RecordingAttackingFeature<gameAPI::Feature::Type::CampaignFaction, 2,
                                                             proto_vantor::FACTION_CAMPAIGN,
                                                             campaign_faction::api::CampaignFactionFacts> {
public:
    // Null unless the slot holds the fake.
    static FakeCampaignFaction* get();

    void setCurrentMission(uint32_t mission) { mCurrentMission = mission; }
    uint32_t getAvailableMissionsCount(uint32_t faction) const override {
        return faction < mAvailableMissions.size() ? mAvailableMissions[faction] : 0;
    }
    void setAvailableMissionsCount(uint32_t faction, uint32_t count) {
        if (faction < mAvailableMissions.size())
            mAvailableMissions[faction] = count;
    }

private:
    std::array<uint32_t, 4> mAvailableMissions{};
};

// The server's level from the owner state, or one a test sets.
class FakeVip : public RecordingFeature<gameAPI::Feature::Type::Vip, 0, proto_vantor::FEATURE_NOT_SET,
                                        vip::api::VipFacts> {
protected:
    bool _load(const proto_vantor::OwnerEnterResponse& response) override;
};

// Inactive until a test says otherwise.
template <gameAPI::Feature::Type kType>
class FakeBattlePass
    : public RecordingFeature<kType, 2, proto_vantor::FEATURE_NOT_SET, battle_pass::api::BattlePassFacts> {
public:
    bool isActive() const override { return mActive; }
    void setActive(bool active) { mActive = active; }

private:
    bool mActive = false;
};

} // namespace game_test
