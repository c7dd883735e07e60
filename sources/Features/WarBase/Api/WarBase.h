// The war base feature (context slot 18): the player's buildings, builders,
// resource totals and power, the first construction of the base, and the
// base's small logics; loaded from the owner enter and the headquarters
// reward, every change announced by engine events and recorded as an owner
// action. Main thread only; the context owns the feature, the feature its
// buildings and logics (pointers returned stay the feature's).
#pragma once

#include "sources/CommonApi/Equip/Equip.h"
#include "sources/CommonApi/Resources/Resources.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Features/WarBase/Api/Buildings/Building.h"
#include "sources/Features/WarBase/Api/war_base_protocol.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace proto_vantor {
class Building;
class OwnerEnterResponse;
class PartialUpdateResponse;
} // namespace proto_vantor

namespace war_base::api {

class PlacesClusterLogic;
class FastRewardsLogic;
class BuildersLogic;
class DisableAdsLogic;

class WarBase : public WarBaseFacts {
public:
    enum class BuyBuilderReturnCode : int { Ok = 0, NoBuildersLeft = 1, NotEnoughResources = 2 };

    // What one server answer may make of the base, far above real bases (a
    // few dozen buildings, an arsenal's dozen orders): entries past a cap
    // are dropped with an error log.
    struct Limits {
        unsigned maxBuildings = 1000;
        unsigned maxArsenalOrders = 1000;
    };
    static const Limits& limits();
    static void setLimits(const Limits& limits);

    using CollectedResource = protocol::CollectedResource;
    using EquipmentCallback = std::function<void(const std::vector<gameAPI::Equip::Info>&)>;

    // The feature of the context, null without one.
    static WarBase* get();
    // The context makes this class for slot 18 from now on; called by the
    // game root at start-up, undone with false.
    static void registerFeature(bool registered = true);

    WarBase();
    ~WarBase() override;

    Type getType() const override { return Type::WarBase; }
    int getLoadPriority() const override { return 1; }
    proto_vantor::FeatureEnum getPartialUpdateFeature() const override { return proto_vantor::WAR_BASE; }
    void _onContextLoadFinished() override;

    // Lookups.
    const std::vector<Building*>& getAllBuildings() const { return mBuildings; }
    std::vector<Building*> getBuildings(Building::Type type) const;
    Building* getBuilding(unsigned int id) const;
    Building* getHQ() const;
    uint32_t getHQLevel() const override;
    BuildingFacts describeBuilding(const Building* building) const override;
    uint32_t getMaxBuildingLevel(Building::Type type) const;
    uint32_t getMaxBuildingLevel(uint32_t buildingType) const override {
        return getMaxBuildingLevel(static_cast<Building::Type>(buildingType));
    }
    uint32_t getBusyBuildersCount() const;
    uint32_t getBuildersCount() const { return mBuildersCount; }
    uint32_t getPower() const override { return mPower; }
    bool isUnlocked() const { return mIsUnlocked; }

    uint64_t getStorageCapacity(gameAPI::resource::Type type) const;
    uint64_t getFreeStorage(gameAPI::resource::Type type) const;
    uint64_t getProductionPerHour(gameAPI::resource::Type type) const;
    uint64_t getNominalProductionPerHour(gameAPI::resource::Type type) const;
    uint64_t getStorageCapacity(int type) const override {
        return getStorageCapacity(static_cast<gameAPI::resource::Type>(type));
    }
    uint64_t getProductionPerHour(int type) const override {
        return getProductionPerHour(static_cast<gameAPI::resource::Type>(type));
    }
    uint64_t getNominalProductionPerHour(int type) const override {
        return getNominalProductionPerHour(static_cast<gameAPI::resource::Type>(type));
    }
    std::vector<UpgradableType> getUpgradableBuildingTypes(unsigned int hqLevel) const override;

    // 0 not begun, 1 under construction, 2 built.
    uint32_t getBuildState() const;
    int64_t getBuildEndTime() const;
    int64_t getNextCollectTime() const;
    bool hasShowcaseBuildings() const { return !mShowcaseIds.empty(); }
    std::vector<uint32_t> takeShowcaseBuildings();

    FastRewardsLogic* getFastRewardsLogic() const { return mFastRewardsLogic.get(); }
    BuildersLogic* getBuildersLogic() const { return mBuildersLogic.get(); }
    DisableAdsLogic* getDisableAdsLogic() const { return mDisableAdsLogic.get(); }
    const PlacesClusterLogic* getPlacesClusterLogic() const { return mPlacesClusterLogic.get(); }
    // The lowest place of an unlocked cluster that no building takes;
    // PlacesClusterLogic::kNoPlace when every such place is taken.
    unsigned int getFreePlace() const;

    // Changes.
    Building::ReturnInfo canCreateBuilding(Building::Type type, unsigned int place, bool instantly) const;
    Building* createBuilding(Building::Type type, unsigned int place, bool instantly);
    BuyBuilderReturnCode canBuyBuilder() const;
    uint32_t getMaxBuildersCount() const;
    uint32_t getBuildersLeftToBuy() const;
    gameAPI::Resources getBuilderPrice() const;
    bool buyBuilder();
    void addBuilder() override;
    void notifyServerAboutResourcesCollected(const std::vector<CollectedResource>& collected);
    void collectResources();
    void notifyServerAboutEquipmentsCollected(EquipmentCallback callback);
    void startBuild();
    void applyPartialUpdate(const proto_vantor::PartialUpdateResponse& response) override;
    void _recalculateResources();
    void _recalculatePower();

    // The id the next new building takes, counted on.
    static uint32_t _takeNextBuildingId();

protected:
    bool _load(const proto_vantor::OwnerEnterResponse& response) override;

private:
    static constexpr size_t kNumKinds = static_cast<size_t>(gameAPI::resource::Type::Num);

    // The factory; null after a report for a kind outside 0..10.
    Building* _createBuilding(Building::Type type);
    // A building made from a server entry: loaded and appended, null for an
    // unknown kind.
    Building* _addLoadedBuilding(const proto_vantor::Building& entry);
    bool _isValidKind(gameAPI::resource::Type type) const;
    void _clearBuildings();

    // Kept masked in memory against memory editing; read and written as plain
    // numbers.
    class MaskedTable {
    public:
        MaskedTable();
        uint64_t get(size_t index) const { return mValues[index] ^ mMask; }
        void set(size_t index, uint64_t value) { mValues[index] = value ^ mMask; }
        void clear() { mValues.fill(mMask); }

    private:
        uint64_t mMask;
        std::array<uint64_t, kNumKinds> mValues;
    };

    MaskedTable mCapacity;
    MaskedTable mProduction;
    mutable MaskedTable mNominalProduction;
    std::vector<Building*> mBuildings;
    uint32_t mPower = 0;
    uint32_t mBuildersCount = 0;
    std::unique_ptr<FastRewardsLogic> mFastRewardsLogic;
    std::unique_ptr<PlacesClusterLogic> mPlacesClusterLogic;
    std::unique_ptr<BuildersLogic> mBuildersLogic;
    std::unique_ptr<DisableAdsLogic> mDisableAdsLogic;
    gameAPI::protocol::Handle mEquipmentRequest;
    Building* mHQ = nullptr;
    std::vector<uint32_t> mShowcaseIds;
    // The last collect's server time, saved once the server accepts it.
    int64_t mUnconfirmedCollect = 0;
    bool mIsUnlocked = false;
};

} // namespace war_base::api
