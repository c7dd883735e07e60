#include "tests/support/context/fake_features.h"

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/game_event_ids.h"

namespace game_test {
namespace {

template <size_t kKinds> uint64_t valueOfKind(const std::array<uint64_t, kKinds>& values, int type) {
    if (type < 0 || type >= static_cast<int>(kKinds)) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                                "resource::Type"
                                " enum value!!!",
                               "value '%d'", type);
        return 0;
    }
    return values[static_cast<size_t>(type)];
}

template <size_t kKinds> void setValueOfKind(std::array<uint64_t, kKinds>& values, int type, uint64_t value) {
    if (type >= 0 && type < static_cast<int>(kKinds))
        values[static_cast<size_t>(type)] = value;
}

} // namespace

FakeWarBase* FakeWarBase::get() {
    return dynamic_cast<FakeWarBase*>(war_base::api::WarBaseFacts::get());
}

uint32_t FakeWarBase::getHQLevel() const {
    if (mHQLevel == 0)
        TOLMAR_SOFT_ASSERT(!"Where is my HQ!?");
    return mHQLevel;
}

uint32_t FakeWarBase::getMaxBuildingLevel(uint32_t buildingType) const {
    const auto found = mMaxBuildingLevels.find(buildingType);
    return found == mMaxBuildingLevels.end() ? 0 : found->second;
}

uint64_t FakeWarBase::getStorageCapacity(int type) const {
    return valueOfKind(mStorageCapacity, type);
}

void FakeWarBase::setStorageCapacity(int type, uint64_t capacity) {
    setValueOfKind(mStorageCapacity, type, capacity);
}

uint64_t FakeWarBase::getProductionPerHour(int type) const {
    return valueOfKind(mProductionPerHour, type);
}

void FakeWarBase::setProductionPerHour(int type, uint64_t perHour) {
    setValueOfKind(mProductionPerHour, type, perHour);
}

std::vector<war_base::api::WarBaseFacts::UpgradableType>
FakeWarBase::getUpgradableBuildingTypes(unsigned int hqLevel) const {
    const auto found = mUpgradable.find(hqLevel);
    return found == mUpgradable.end() ? std::vector<UpgradableType>() : found->second;
}

war_base::api::Building* FakeWarBase::makeBuilding(BuildingFacts facts) {
    // The address of the kept facts is the handle; it is never read as a building.
    return reinterpret_cast<war_base::api::Building*>(&mBuildings.emplace_back(facts));
}

war_base::api::WarBaseFacts::BuildingFacts
FakeWarBase::describeBuilding(const war_base::api::Building* building) const {
    for (const BuildingFacts& facts : mBuildings)
        if (reinterpret_cast<const war_base::api::Building*>(&facts) == building)
            return facts;
    return {};
}

void FakeWarBase::addBuilder() {
    ++mBuildersCount;
    event::send<game_event::Id::BuildersChanged>();
}

FakeCampaign* FakeCampaign::get() {
    return dynamic_cast<FakeCampaign*>(campaign::api::CampaignFacts::get());
}

void FakeCampaign::setProgress(uint32_t country, uint32_t mission) {
    mDifficulty = 1;
    mStageIndex = country;
    mCountry = country;
    mCurrentMissionIndex = static_cast<int32_t>(mission);
    mLastBattleMissionIndex = static_cast<int32_t>(mission);
}

void FakeCampaign::moveToMission(uint32_t mission) {
    mLastBattleMissionIndex = mCurrentMissionIndex;
    mCurrentMissionIndex = static_cast<int32_t>(mission);
    event::send<game_event::Id::CampaignMissionPassed>();
}

uint32_t FakeCampaign::getMissionPower(int32_t missionIndex) const {
    if (!campaign::api::checkMissionIndex(missionIndex, getMissionsCount(), "(int)missionIndex"))
        return 0;
    return mMissionPowers[static_cast<size_t>(missionIndex)];
}

bool FakeCampaign::_load(const proto_vantor::OwnerEnterResponse& response) {
    const bool loaded = RecordingAttackingFeature::_load(response);
    if (response.campaign().campaign_info().current_stage() != 0)
        _loadProgress(response.campaign());
    return loaded;
}

FakeCampaignFaction* FakeCampaignFaction::get() {
    return dynamic_cast<FakeCampaignFaction*>(campaign_faction::api::CampaignFactionFacts::get());
}

bool FakeVip::_load(const proto_vantor::OwnerEnterResponse& response) {
    const bool loaded = RecordingFeature::_load(response);
    mLevel = response.profile().vip_level().level();
    return loaded;
}

} // namespace game_test
